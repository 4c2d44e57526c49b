/*
 * Drives the info window, which shows a main and a secondary item panel for one kind of thing at a
 * time: crews, floors or the building. Each kind has a pair of navigators, made in Init, that hold
 * the positions and panels; ShowKind swaps the panels of the current pair in the two containers.
 * Page clicks, game messages and ShowAt move the navigators. Hiding the window has a side effect
 * through OnHidden, which deselects the crew, so code that must avoid it mutes the window first.
 */
#include "UI/Interface/InfoWindow.h"
#include <CEGUI/CEGUI.h>
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TaskMessage.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Messenger.h"
#include "Serializer.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Interface/BuildingNavigator.h"
#include "UI/Interface/CrewMemberNavigator.h"
#include "UI/Interface/CrewNavigator.h"
#include "UI/Interface/FacilityNavigator.h"
#include "UI/Interface/FloorNavigator.h"
#include "UI/Interface/SectorNavigator.h"
#include "UI/Items/IItem.h"

namespace Build {

namespace {
// A task message's state when the task is done.
constexpr int32_t TaskDone = 2;
} // namespace

// Indexed by kind, so the order must follow the kinds' values; ShowKind turns away other kinds
// before it reads a title.
const char* const InfoWindow::Titles[] = {"_538", "_539", "_537"};

InfoWindow::InfoWindow(CrewManagement* crews) : m_crews(crews) {
    Tarnwick::Messenger::GetInstance().Subscribe(this);
    Init();
}

InfoWindow::~InfoWindow() {
    if (m_window && CEGUI::WindowManager::getSingletonPtr()) {
        // Muted, the window sends no EventHidden, so OnHidden does not reach the crew management
        // while this object is going.
        m_window->setMutedState(true);
        m_window->setVisible(false);
        m_window->setMutedState(false);
    }
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
    m_navigators.clear();
    // The handlers capture this, and the window outlives this object here, since it is hidden and
    // not destroyed.
    for (auto& connection : m_connections) connection->disconnect();
}

void InfoWindow::Init() {
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    const std::string name = WindowName;
    m_window = widgets.GetWidget(name);
    m_close = widgets.GetWidget(name + "_closeButton");
    const std::string pages = name + "_iteratorButton";
    m_nextMain = widgets.GetWidget(pages + "_nextMain");
    m_previousMain = widgets.GetWidget(pages + "_previousMain");
    m_nextSecondary = widgets.GetWidget(pages + "_nextSecondary");
    m_previousSecondary = widgets.GetWidget(pages + "_previousSecondary");
    m_mainContainer = widgets.GetWidget(name + "_mainItemContainer");
    m_secondaryContainer = widgets.GetWidget(name + "_secondaryItemContainer");
    // The inner lambda copies action, because the parameter is gone by the time a click arrives.
    auto clicked = [this](CEGUI::Window* button, std::function<bool()> action) {
        m_connections.push_back(button->subscribeEvent(CEGUI::PushButton::EventClicked,
                                                       [action](const CEGUI::EventArgs&) { return action(); }));
    };
    m_connections.push_back(
        m_close->subscribeEvent(CEGUI::PushButton::EventClicked, CEGUI::Event::Subscriber(&InfoWindow::OnClose, this)));
    clicked(m_nextMain, [this] { return OnPage(true, true); });
    clicked(m_previousMain, [this] { return OnPage(true, false); });
    clicked(m_nextSecondary, [this] { return OnPage(false, true); });
    clicked(m_previousSecondary, [this] { return OnPage(false, false); });
    m_connections.push_back(
        m_window->subscribeEvent(CEGUI::Window::EventHidden, CEGUI::Event::Subscriber(&InfoWindow::OnHidden, this)));
    const int32_t mode = IItem::ModeInfo;
    auto members = std::make_unique<CrewMemberNavigator>(mode);
    // The crew navigator is given its member navigator, as the floor navigator is given its sector
    // navigator below. Moving the unique_ptrs into the map leaves the navigators where they are,
    // so these references hold.
    auto crews = std::make_unique<CrewNavigator>(mode, *members);
    m_navigators[Crews] = {std::move(crews), std::move(members)};
    auto sectors = std::make_unique<SectorNavigator>(mode);
    auto floors = std::make_unique<FloorNavigator>(mode, *sectors);
    m_navigators[Floors] = {std::move(floors), std::move(sectors)};
    m_navigators[Building] = {std::make_unique<BuildingNavigator>(mode), std::make_unique<FacilityNavigator>(mode)};
}

// Null for a kind without navigators; the map keeps the ownership. Callers that use the result
// unchecked have tested the kind first or name a fixed one.
InfoNavigator* InfoWindow::GetMain(int32_t kind) const {
    const auto found = m_navigators.find(kind);
    return found == m_navigators.end() ? nullptr : found->second.first.get();
}

InfoNavigator* InfoWindow::GetSecondary(int32_t kind) const {
    const auto found = m_navigators.find(kind);
    return found == m_navigators.end() ? nullptr : found->second.second.get();
}

bool InfoWindow::IsShown() const { return m_window && m_window->isVisible(); }

// The secondary buttons are set in both cases, because a main page change can also change what the
// secondary navigator goes through. With main false the main buttons stay as they are.
void InfoWindow::UpdatePageButtons(bool main) {
    if (m_kind >= None) return;
    if (main) {
        m_nextMain->setVisible(GetMain(m_kind)->HasNext());
        m_previousMain->setVisible(GetMain(m_kind)->HasPrevious());
    }
    m_nextSecondary->setVisible(GetSecondary(m_kind)->HasNext());
    m_previousSecondary->setVisible(GetSecondary(m_kind)->HasPrevious());
}

int32_t InfoWindow::ShowKind(int32_t kind) {
    if (kind < Crews || kind >= None) return 0;
    // The old panels must leave the containers while m_kind still names their pair. Showing the
    // same kind again takes its panels out and puts them back in.
    if (m_kind < None) {
        GetMain(m_kind)->DetachPanel(m_mainContainer);
        GetSecondary(m_kind)->DetachPanel(m_secondaryContainer);
    }
    m_kind = kind;
    GetMain(kind)->AttachPanel(m_mainContainer);
    GetSecondary(kind)->AttachPanel(m_secondaryContainer);
    UpdatePageButtons(true);
    m_window->setVisible(true);
    m_window->setText(Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string(Titles[kind])));
    return 0;
}

// Moves both navigators before anything is shown. The secondary index is set last, so that nothing
// the main navigator does to the secondary one can replace the position asked for.
void InfoWindow::ShowAt(const GridPosition& block, int32_t secondary, int32_t kind) {
    if (kind != Floors && kind != Building) return;
    GetMain(kind)->SetIndex(uint16_t(block.floor));
    GetSecondary(kind)->SetIndex(uint16_t(secondary));
    ShowKind(kind);
}

// Hiding is all it takes: the EventHidden that follows runs OnHidden.
bool InfoWindow::OnClose(const CEGUI::EventArgs&) {
    m_window->setVisible(false);
    return true;
}

bool InfoWindow::OnPage(bool main, bool next) {
    if (m_kind >= None) return true;
    // The optional callback runs before the navigator moves, while the old page is still current.
    if (m_pageStarted) m_pageStarted();
    InfoNavigator* navigator = main ? GetMain(m_kind) : GetSecondary(m_kind);
    if (next)
        navigator->Next();
    else
        navigator->Previous();
    UpdatePageButtons(main);
    return true;
}

// Runs whenever the window is hidden unmuted, by the close button as well as by the deletion of a
// crew. m_kind is kept, so the kind last shown still gets its messages while the window is hidden.
bool InfoWindow::OnHidden(const CEGUI::EventArgs&) {
    if (m_kind == Crews && m_crews) m_crews->SelectCrew(false, 0, nullptr);
    return true;
}

bool InfoWindow::IsInterestedIn(unsigned id) const {
    return id == MSG_TASK_STATE_CHANGED || id == MSG_CREW_SELECTED || id == MSG_CREW_DELETING ||
           id == MSG_CREW_DELETED || id == MSG_CREW_MEMBER_REMOVED;
}

void InfoWindow::HandleMessage(const Tarnwick::Message& message) {
    switch (message.GetId()) {
    case MSG_TASK_STATE_CHANGED:
        // Just a finished task changes the page, and just when floors are the current kind.
        if (m_kind == Floors && static_cast<const TaskMessage&>(message).first == TaskDone) GetMain(Floors)->Refresh();
        break;
    case MSG_CREW_SELECTED: {
        const auto& crew = static_cast<const CrewMessage&>(message);
        // An unknown crew, or no crew management, gives -1 and leaves the crew page where it is.
        const int position = m_crews ? m_crews->GetCrewPosition(crew.crew) : -1;
        if (position >= 0) GetMain(Crews)->SetIndex(uint16_t(position));
        // A selection that names one of the crew's members shows it; the first otherwise.
        const Crew* selected = m_crews ? m_crews->FindCrew(crew.crew) : nullptr;
        const auto* member = static_cast<const CrewMember*>(crew.object);
        const bool named = selected && member && selected->HasMember(member);
        // Set after the crew, so that the member's position counts within the newly selected crew.
        GetSecondary(Crews)->SetIndex(named ? uint16_t(selected->GetMemberIndex(member)) : 0);
        ShowKind(Crews);
        break;
    }
    // A count of two means the reserve and one other crew, so the window closes; with more crews
    // it steps back one page instead.
    case MSG_CREW_DELETING:
        if (m_kind != Crews) break;
        // The crews' navigator never shows the reserve crew at place 0.
        if (m_crews && m_crews->GetCrewCount() == 2)
            m_window->setVisible(false);
        else
            GetMain(Crews)->Previous();
        break;
    case MSG_CREW_DELETED:
        // The place can now hold another crew, so the panel is read again at the same position.
        if (m_kind == Crews) GetMain(Crews)->Refresh();
        break;
    case MSG_CREW_MEMBER_REMOVED: {
        if (m_kind != Crews || !m_crews) break;
        const auto& crew = static_cast<const CrewMessage&>(message);
        // A removal in a crew other than the shown one does not matter here.
        const Crew* shown = m_crews->GetCrewAt(GetMain(Crews)->GetPosition());
        if (!shown || shown->GetId() != crew.crew) break;
        const size_t members = shown->GetMembers().size();
        // Positions count from 0: with the third member shown at position 2 and two members left,
        // 2 >= 2 goes back to the first. A position still in range is kept, without a Refresh.
        if (GetSecondary(Crews)->GetPosition() >= members) GetSecondary(Crews)->SetIndex(0);
        break;
    }
    default: break;
    }
}

// The visible flag, the kind and the two positions are passed in this order even for a hidden
// window, so the save has the same shape in both cases. Navigators are not saved; their positions
// are enough to rebuild the pages.
void InfoWindow::Serialize(Tarnwick::Serializer& s) {
    uint8_t visible = IsShown() ? 1 : 0;
    s.SerializeByte(visible);
    // The current values are taken just for a window in view; otherwise the saved fields go out as
    // they last were.
    if (s.IsWriting() && visible && m_kind < None) {
        m_savedKind = m_kind;
        m_savedMain = GetMain(m_kind)->GetPosition();
        m_savedSecondary = GetSecondary(m_kind)->GetPosition();
    }
    s.SerializeInt(m_savedKind);
    s.ReadWrite16(m_savedMain);
    s.ReadWrite16(m_savedSecondary);
    if (!s.IsReading()) return;
    if (visible && (m_savedKind < Crews || m_savedKind >= None))
        s.Refuse("The info window shows the kind " + std::to_string(m_savedKind) + ", which does not exist");
    // Hidden by the load, it deselects no crew.
    m_window->setMutedState(true);
    m_window->setVisible(visible != 0);
    m_window->setMutedState(false);
    // The pages wait until after the load, since SetIndex and ShowKind build panels from game
    // objects that the save may not have restored yet.
    if (visible)
        s.ConnectPostLoad([this](Tarnwick::Serializer&) {
            // Main before secondary, the same order as in ShowAt.
            GetMain(m_savedKind)->SetIndex(m_savedMain);
            GetSecondary(m_savedKind)->SetIndex(m_savedSecondary);
            ShowKind(m_savedKind);
        });
}

} // namespace Build
