// The advisor's info message lists: unread and read, each in the order its
// messages came, with their buttons under the panel's "_rootMessage", the
// messages' windows, paging and the lists' saved form.
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include "ButtonEx.h"
#include "Core/InfoMessages/InfoMessage.h"
#include "Core/Messages/InfoMessageEvent.h"
#include "Core/Messages/MessageIds.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Messenger.h"
#include "NodeItem.h"
#include "Serializer.h"
#include "SmartButtonNodeItem.h"
#include "Sound/SoundManager.h"
#include "UI/Advisors/Advisor.h"
#include "UI/Interface/InfoMessageWindow.h"

namespace Build {

namespace {

Tarnwick::GUIWidgetHandler& Widgets() { return Tarnwick::GUIWidgetHandler::GetInstance(); }

// A message's saved form holds at least its ids, state and marks.
constexpr uint64_t SavedMessageBytes = 24;

// Wraps the message in an event that is handed to the global messenger. Callers in this code post
// after they have finished changing the lists.
void Post(unsigned id, const std::shared_ptr<InfoMessage>& message) {
    InfoMessageEvent event(id, message);
    Tarnwick::Messenger::GetInstance().Post(event);
}

} // namespace

// With no current project the answer is false, so only non-tutorial messages are accepted then.
bool Advisor::TutorialProject() {
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    return project && project->HasTutorial();
}

// Entries match by the identity of the shared message object, not by its id; an absent message
// gives the end of the passed list, which callers must test before dereferencing.
Advisor::MessageList::const_iterator Advisor::FindIn(const MessageList& list,
                                                     const std::shared_ptr<InfoMessage>& message) const {
    return std::find_if(list.begin(), list.end(), [&](const MessageEntry& e) { return e.message == message; });
}

// Loads the button layout under a prefix no live button uses, and returns that prefix through the
// parameter because the entry has to remember it for later checks. The caller stores both in an
// entry; until then the name does not count as used.
CEGUI::Window* Advisor::MakeMessageButton(bool unread, std::string& prefix) {
    const MessageList& list = unread ? m_unread : m_read;
    const std::string base = m_windowName + (unread ? "NotReadMessage_" : "ReadMessage_");
    auto used = [&](const std::string& name) {
        for (const MessageList* l : {&m_unread, &m_read})
            for (const MessageEntry& e : *l)
                if (e.button && e.buttonPrefix == name) return true;
        return false;
    };
    // The list size is only a first guess, since removals leave gaps. With buttons 0 and 1 unread
    // and the first removed, the size is 1, number 1 is still taken, and the new button gets 2.
    size_t number = list.size();
    while (used(base + std::to_string(number))) ++number;
    prefix = base + std::to_string(number);
    CEGUI::Window* root = Widgets().LoadLayout(unread ? NotReadButtonLayout : ReadButtonLayout, prefix);
    // The layout's root is a node item, and the click is subscribed on the button inside it. A
    // root of another kind is still returned, but without a click handler.
    if (auto* node = dynamic_cast<CEGUI::SmartButtonNodeItem*>(root))
        if (CEGUI::ButtonEx* button = node->GetButton())
            m_permanentConnections.push_back(button->subscribeEvent(
                CEGUI::Window::EventMouseClick,
                CEGUI::Event::Subscriber(unread ? &Advisor::OnNotReadMessageClicked : &Advisor::OnReadMessageClicked,
                                         this)));
    return root;
}

// Clearing the pointer and the prefix frees the name for reuse and makes a second call harmless.
// The entry itself stays in its list, so the caller removes or refills it.
void Advisor::GiveBackButton(MessageEntry& entry) {
    if (entry.button) Widgets().DestroyWidget(entry.button, true);
    entry.button = nullptr;
    entry.buttonPrefix.clear();
}

// Rebuilds the whole tree from the two lists, so it has to run after every change to them. Without
// a message root nothing is laid out, though the lists stay valid.
void Advisor::RelayoutMessages() {
    if (!m_messageRoot) return;
    m_messageRoot->RemoveAllNodeItems();
    auto place = [&](MessageList& list, const char* group) {
        CEGUI::NodeItem* parent = m_messageRoot;
        // A group node appears only from two messages up. With one read and three unread, the read
        // button hangs directly under the root and the unread ones under their own group.
        if (list.size() >= 2) {
            auto* node = static_cast<CEGUI::NodeItem*>(GetWidget(group));
            // The group node is reused between layouts, so its former children must go before the
            // current buttons are added.
            node->RemoveAllNodeItems();
            m_messageRoot->AddNode(node);
            parent = node;
        }
        for (MessageEntry& entry : list)
            if (auto* button = dynamic_cast<CEGUI::NodeItem*>(entry.button)) parent->AddNode(button);
    };
    place(m_read, "_rootMessagesRead");
    place(m_unread, "_rootMessagesNotRead");
}

// Lists a message as unread with a fresh button and window, then announces it. A null message, or
// one whose tutorial flag differs from the project's, returns false with nothing changed.
bool Advisor::ShowInfoMessage(const std::shared_ptr<InfoMessage>& given) {
    const std::shared_ptr<InfoMessage> message = given;
    if (!message || message->IsTutorial() != TutorialProject()) return false;
    MessageEntry entry;
    entry.message = message;
    entry.button = MakeMessageButton(true, entry.buttonPrefix);
    entry.window = std::make_shared<InfoMessageWindow>(message, MessagePrefix, m_extraWindow);
    // A message already unread keeps its place and gets the new button and window. Both buttons
    // exist for a moment, so their names must differ: a lone message on number 0 is given 1 before
    // the old button goes.
    auto same = std::find_if(m_unread.begin(), m_unread.end(), [&](const MessageEntry& e) { return e.message == message; });
    if (same != m_unread.end()) {
        GiveBackButton(*same);
        *same = entry;
    } else {
        m_unread.push_back(entry);
    }
    RelayoutMessages();
    if (message->IsTutorial()) entry.window->Show();
    else entry.window->Hide();
    Tarnwick::Sound::SoundManager::GetInstance().PlaySound(MessageSound, Tarnwick::Sound::SoundManager::Effect);
    Post(MSG_OPEN_INFO_MESSAGE, message);
    return true;
}

// Moves an open message from the unread to the read list and hides its window. A message that is
// not open only has the read group deselected and its window hidden, if it is in the read list.
void Advisor::MarkMessageRead(const std::shared_ptr<InfoMessage>& given) {
    // The caller's pointer may be an entry's own, which the move below invalidates.
    const std::shared_ptr<InfoMessage> message = given;
    const char* group = "_rootMessagesRead";
    if (message->GetState() == InfoMessage::Open) {
        auto at = std::find_if(m_unread.begin(), m_unread.end(), [&](const MessageEntry& e) { return e.message == message; });
        if (at != m_unread.end()) {
            MessageEntry entry = *at;
            GiveBackButton(entry);
            // The entry leaves the unread list before its read button is made, so its old button,
            // already destroyed, is no longer found there when names are compared.
            m_unread.erase(at);
            entry.button = MakeMessageButton(false, entry.buttonPrefix);
            // State 0 is the read state: loading a save relies on it to choose the read button.
            message->SetState(0);
            m_read.push_back(entry);
            RelayoutMessages();
        }
        group = "_rootMessagesNotRead";
    }
    static_cast<CEGUI::NodeItem*>(GetWidget(group))->SetSelected(false);
    auto read = FindIn(m_read, message);
    if (read != m_read.end()) read->window->Hide();
}

// The single way out of either list. It takes an index and copies the entry first, because the
// erase would invalidate a reference into the list.
void Advisor::CloseEntry(MessageList& list, size_t index) {
    MessageEntry entry = list[index];
    list.erase(list.begin() + long(index));
    GiveBackButton(entry);
    entry.message->SetState(InfoMessage::Closed);
    entry.window.reset();
    RelayoutMessages();
    // Posted last, when lists and tree no longer hold the message; only messages with choices are
    // reported as answered.
    if (entry.message->HasChoices()) Post(MSG_INFO_MESSAGE_ANSWERED, entry.message);
}

// Searches by id, unread first, and closes at most one entry. It returns at once because the erase
// shifts the entries the loop is walking.
void Advisor::HideInfoMessage(int32_t id) {
    for (MessageList* list : {&m_unread, &m_read})
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].message->GetId() == id) {
                CloseEntry(*list, i);
                return;
            }
}

void Advisor::HideAllInfoMessages() {
    // Closing index 0 shortens the list by one each time, so the loop ends, and every message
    // still gets its closed state and its answered event.
    for (MessageList* list : {&m_unread, &m_read})
        while (!list->empty()) CloseEntry(*list, 0);
}

void Advisor::HideMessagesOfWindow(CEGUI::Window* clicked) {
    for (MessageList* list : {&m_unread, &m_read})
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].window && (*list)[i].window->Contains(clicked)) {
                CloseEntry(*list, i);
                return;
            }
}

// Shows the window of a message in either list. An unlisted one is added first unless the flag
// forbids it; the lookup afterwards relies on success meaning that it is now unread.
void Advisor::OpenInfoMessage(const std::shared_ptr<InfoMessage>& message, bool onlyWhenListed) {
    for (const MessageList* list : {&m_unread, &m_read}) {
        auto at = FindIn(*list, message);
        if (at != list->end()) {
            at->window->Show();
            return;
        }
    }
    if (!onlyWhenListed && ShowInfoMessage(message)) FindIn(m_unread, message)->window->Show();
}

bool Advisor::IsInfoMessageListed(const std::shared_ptr<InfoMessage>& message) const {
    return FindIn(m_unread, message) != m_unread.end();
}

bool Advisor::IsInfoMessageArchived(const std::shared_ptr<InfoMessage>& message) const {
    return FindIn(m_read, message) != m_read.end();
}

// Unread messages come before read ones. The pointers refer into the lists, so they hold only
// until a list changes; callers build the order anew each time.
std::vector<const Advisor::MessageEntry*> Advisor::PagingOrder() const {
    std::vector<const MessageEntry*> order;
    for (const MessageEntry& e : m_unread) order.push_back(&e);
    for (const MessageEntry& e : m_read) order.push_back(&e);
    return order;
}

long Advisor::PagingIndex(const std::shared_ptr<InfoMessage>& message) const {
    const std::vector<const MessageEntry*> order = PagingOrder();
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i]->message == message) return long(i);
    return -1;
}

bool Advisor::HasPreviousMessage(const std::shared_ptr<InfoMessage>& message) const {
    return PagingIndex(message) > 0;
}

bool Advisor::HasNextMessage(const std::shared_ptr<InfoMessage>& message) const {
    const long at = PagingIndex(message);
    // The test for -1 must come first: converted to size_t and increased by one it would wrap to 0
    // and pass as a valid position.
    return at >= 0 && size_t(at) + 1 < GetInfoMessageCount();
}

void Advisor::ShowPreviousMessage(const std::shared_ptr<InfoMessage>& message) {
    const long at = PagingIndex(message);
    if (at > 0) PagingOrder()[size_t(at) - 1]->window->Show();
}

void Advisor::ShowNextMessage(const std::shared_ptr<InfoMessage>& message) {
    const long at = PagingIndex(message);
    if (at >= 0 && size_t(at) + 1 < GetInfoMessageCount()) PagingOrder()[size_t(at) + 1]->window->Show();
}

// Uses the paging order: with two unread messages, index 2 is the first read one. An index past
// both lists makes at() throw.
const std::shared_ptr<InfoMessage>& Advisor::GetInfoMessageAt(size_t index) const {
    return index < m_unread.size() ? m_unread.at(index).message : m_read.at(index - m_unread.size()).message;
}

InfoMessageWindow* Advisor::FindInfoMessageWindow(const std::shared_ptr<InfoMessage>& message) const {
    for (const MessageList* list : {&m_unread, &m_read}) {
        auto at = FindIn(*list, message);
        if (at != list->end()) return at->window.get();
    }
    return nullptr;
}

// Null means either that the message is unlisted or that its entry has no button, as can happen
// after loading.
CEGUI::Window* Advisor::FindMessageButton(const std::shared_ptr<InfoMessage>& message) const {
    for (const MessageList* list : {&m_unread, &m_read}) {
        auto at = FindIn(*list, message);
        if (at != list->end()) return at->button;
    }
    return nullptr;
}

bool Advisor::OnNotReadMessageClicked(const CEGUI::EventArgs& args) {
    const CEGUI::Window* clicked = static_cast<const CEGUI::WindowEventArgs&>(args).window;
    for (const MessageEntry& e : m_unread)
        if (e.button && (e.button == clicked || clicked->isAncestor(e.button))) {
            // The event may come from the button inside the layout, so an entry also matches when
            // its root is an ancestor of the clicked window.
            e.window->Show();
            break;
        }
    return true;
}

bool Advisor::OnReadMessageClicked(const CEGUI::EventArgs& args) {
    const CEGUI::Window* clicked = static_cast<const CEGUI::WindowEventArgs&>(args).window;
    for (const MessageEntry& e : m_read)
        if (e.button && (e.button == clicked || clicked->isAncestor(e.button))) {
            e.window->Show();
            break;
        }
    return true;
}

// The count comes first, then each message followed by its window; both directions must keep this
// order.
void Advisor::SerializeMessageList(Tarnwick::Serializer& s, MessageList& list) {
    uint32_t count = uint32_t(list.size());
    s.SerializeInt(count);
    if (!s.IsReading()) {
        for (MessageEntry& entry : list) {
            entry.message->Serialize(s);
            entry.window->Serialize(s);
        }
        return;
    }
    // The count comes from the save, so it is checked against the minimum size per message before
    // it drives the loop.
    s.RequireCount(count, SavedMessageBytes, "info messages");
    // This drops entries without destroying their buttons, so the caller has to give those back
    // beforehand.
    list.clear();
    for (uint32_t i = 0; i < count; ++i) {
        MessageEntry entry;
        entry.message = std::make_shared<InfoMessage>();
        entry.message->Serialize(s);
        entry.window = std::make_shared<InfoMessageWindow>();
        entry.window->Serialize(s);
        const int32_t state = entry.message->GetState();
        // The button follows the saved state, not the list; any other state leaves the entry
        // listed without one.
        if (state == InfoMessage::Open || state == 0)
            entry.button = MakeMessageButton(state == InfoMessage::Open, entry.buttonPrefix);
        // The loaded window is tied to its message only here, after both have been read.
        entry.window->SetMessage(entry.message);
        list.push_back(entry);
    }
}

void Advisor::SerializeInfoMessages(Tarnwick::Serializer& s) {
    s.Mark("SerializeInfoMessages_Begin");
    if (s.IsReading()) {
        // The buttons of both lists go before either is read, so the new ones number from 0.
        for (MessageList* list : {&m_unread, &m_read})
            for (MessageEntry& entry : *list) GiveBackButton(entry);
        m_unread.clear();
        m_read.clear();
    }
    SerializeMessageList(s, m_unread);
    SerializeMessageList(s, m_read);
    // One layout is enough, once both lists are complete.
    if (s.IsReading()) RelayoutMessages();
    s.Mark("SerializeInfoMessages_End");
}

} // namespace Build
