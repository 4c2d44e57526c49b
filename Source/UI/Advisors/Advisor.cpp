#include "UI/Advisors/Advisor.h"
#include <CEGUI/CEGUI.h>
#include "Core/InfoMessages/InfoMessage.h"
#include "Core/Messages/InfoMessageEvent.h"
#include "Core/Messages/MessageIds.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Messenger.h"
#include "Serializer.h"
#include "UI/Interface/InfoMessageWindow.h"

namespace Build {

namespace {
// The prefix of the advisors' message windows.
constexpr const char* MessagePrefix = "InfoMessage";
// A message's saved form holds at least its ids, state and marks.
constexpr uint64_t SavedMessageBytes = 24;
} // namespace

Advisor::Advisor(AdvisorType type) : m_type(type) {
    const std::string prefix = "Advisor" + std::to_string(int(type));
    if (CEGUI::Window* extra =
            Tarnwick::GUIWidgetHandler::GetInstance().LoadLayout(InfoMessageWindow::ExtraLayout, prefix))
        m_extraWindow = Tarnwick::GUIWidgetHandler::FullName(extra);
}

Advisor::~Advisor() {
    m_messages.clear();
    if (!m_extraWindow.empty() && CEGUI::WindowManager::getSingletonPtr() &&
        Tarnwick::GUIWidgetHandler::GetInstance().HasWidget(m_extraWindow))
        Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidgetNamed(m_extraWindow, true);
}

long Advisor::Find(const std::shared_ptr<InfoMessage>& message) const {
    for (size_t i = 0; i < m_messages.size(); ++i)
        if (m_messages[i].message == message) return long(i);
    return -1;
}

InfoMessageWindow* Advisor::FindInfoMessageWindow(const std::shared_ptr<InfoMessage>& message) const {
    const long at = Find(message);
    return at < 0 ? nullptr : m_messages[size_t(at)].window.get();
}

bool Advisor::ShowInfoMessage(const std::shared_ptr<InfoMessage>& message) {
    if (!message || Find(message) >= 0) return false;
    Entry entry{message, std::make_unique<InfoMessageWindow>(message, MessagePrefix, m_extraWindow)};
    m_messages.push_back(std::move(entry));
    m_messages.back().window->Show();
    InfoMessageEvent opened(MSG_OPEN_INFO_MESSAGE, message);
    Tarnwick::Messenger::GetInstance().Post(opened);
    return true;
}

void Advisor::Drop(size_t index) {
    const std::shared_ptr<InfoMessage> message = m_messages[index].message;
    if (message->HasChoices()) {
        InfoMessageEvent answered(MSG_INFO_MESSAGE_ANSWERED, message);
        Tarnwick::Messenger::GetInstance().Post(answered);
    }
    message->SetState(InfoMessage::Closed);
    m_messages.erase(m_messages.begin() + long(index));
}

void Advisor::RemoveInfoMessages(int32_t id) {
    for (size_t i = m_messages.size(); i-- > 0;)
        if (id == -1 || m_messages[i].message->GetId() == id) Drop(i);
}

void Advisor::HandleInfoMessageWindow(CEGUI::Window* window) {
    for (size_t i = 0; i < m_messages.size(); ++i)
        if (m_messages[i].window->Contains(window)) {
            Drop(i);
            return;
        }
}

void Advisor::ArchiveInfoMessage(const std::shared_ptr<InfoMessage>& message) {
    const long at = Find(message);
    if (at < 0) return;
    message->SetState(0);
    m_messages[size_t(at)].window->Hide();
}

void Advisor::OpenInfoMessage(const std::shared_ptr<InfoMessage>& message, bool onlyWhenListed) {
    const long at = Find(message);
    if (at < 0) {
        if (!onlyWhenListed) ShowInfoMessage(message);
        return;
    }
    m_messages[size_t(at)].window->Show();
}

bool Advisor::IsInfoMessageListed(const std::shared_ptr<InfoMessage>& message) const {
    const long at = Find(message);
    return at >= 0 && message->GetState() != 0;
}

bool Advisor::IsInfoMessageArchived(const std::shared_ptr<InfoMessage>& message) const {
    const long at = Find(message);
    return at >= 0 && message->GetState() == 0;
}

bool Advisor::HasPreviousInfoMessage(const std::shared_ptr<InfoMessage>& message) const { return Find(message) > 0; }

bool Advisor::HasNextInfoMessage(const std::shared_ptr<InfoMessage>& message) const {
    const long at = Find(message);
    return at >= 0 && size_t(at) + 1 < m_messages.size();
}

void Advisor::ShowPreviousInfoMessage(const std::shared_ptr<InfoMessage>& message) {
    const long at = Find(message);
    if (at > 0) m_messages[size_t(at) - 1].window->Show();
}

void Advisor::ShowNextInfoMessage(const std::shared_ptr<InfoMessage>& message) {
    const long at = Find(message);
    if (at >= 0 && size_t(at) + 1 < m_messages.size()) m_messages[size_t(at) + 1].window->Show();
}

void Advisor::Serialize(Tarnwick::Serializer& s) {
    s.Mark("SerializeInfoMessages_Begin");
    uint32_t count = uint32_t(m_messages.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        s.RequireCount(count, SavedMessageBytes, "info messages");
        m_messages.clear();
        for (uint32_t i = 0; i < count; ++i) {
            Entry entry{std::make_shared<InfoMessage>(), std::make_unique<InfoMessageWindow>()};
            entry.message->Serialize(s);
            entry.window->Serialize(s);
            entry.window->SetMessage(entry.message);
            m_messages.push_back(std::move(entry));
        }
        // The windows are made again hidden once the save is read; the messages
        // not read yet show again, as they did when they came.
        s.ConnectPostLoad([this](Tarnwick::Serializer&) {
            for (Entry& entry : m_messages)
                if (entry.message->GetState() == InfoMessage::Open) entry.window->Show();
        });
    } else {
        for (Entry& entry : m_messages) {
            entry.message->Serialize(s);
            entry.window->Serialize(s);
        }
    }
    s.Mark("SerializeInfoMessages_End");
}

} // namespace Build
