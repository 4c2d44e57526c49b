// The in-game interface's life, its windows, advisors, attached widgets and
// saved form; the HUD buttons and the how-to-play window are in files of
// their own.
#include "UI/Interface/GameUI.h"
#include "UI/Menu/InGameMenu.h"
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/BuildingServices.h"
#include "Construction/CheckLists/ICheckListView.h"
#include "Construction/Sectors/Sector.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Core/InfoMessages/InfoMessage.h"
#include "Core/InfoMessages/InfoMessageManager.h"
#include "Core/InfoMessages/InfoMessageServices.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Projects/ProjectServices.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Messenger.h"
#include "Serializer.h"
#include "Settings.h"
#include "TLMetrics.h"
#include "Tools/ExceptionLog.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/Facility.h"
#include "UI/Advisors/Advisor.h"
#include "UI/Advisors/AdvisorArchitect.h"
#include "UI/Advisors/AdvisorBuildingSite.h"
#include "UI/Advisors/AdvisorHumanResources.h"
#include "UI/Advisors/AdvisorLogistics.h"
#include "UI/Advisors/AdvisorProject.h"
#include "UI/Advisors/AdvisorVehicles.h"
#include "Entities/Vehicle.h"
#include "UI/CheckLists/CheckListWindow.h"
#include "UI/Interface/AttachedWidget.h"
#include "UI/Interface/ControlBar/BuildingControlBar.h"
#include "UI/Interface/ControlBar/BuildingFloorBar.h"
#include "UI/Interface/EndGameWindow.h"
#include "UI/Interface/InfoTextDisplay.h"
#include "UI/Interface/InfoWindow.h"
#include "UI/Interface/MouseTransparency.h"
#include "UI/Organization/OrganizationColumnAdvisor.h"
#include "UI/Organization/OrganizationColumnAdvisorCatalog.h"
#include "UI/Organization/OrganizationColumnBonusCatalog.h"
#include "UI/Organization/OrganizationColumnVehicleCatalog.h"
#include "UI/Organization/OrganizationColumnCV.h"
#include "UI/Organization/OrganizationColumnCareer.h"
#include "UI/Organization/OrganizationColumnCrewCreation.h"
#include "UI/Organization/OrganizationControlBar.h"
#include "UI/Organization/OrganizationWindow.h"
#include "UI/Interface/SiteToolButtons.h"
#include "UI/Interface/StateButtonSuffixes.h"
#include "UI/Interface/TraceToolsWindow.h"
#include "UI/Interface/TutorialArrows.h"
#include "Mechanics/Projects/TutorialHandler.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "UI/Items/ItemManager.h"

namespace Build {

namespace TL = CEGUI::TLMetrics;
using BuildingConstruction::BuildingControlBar;
using BuildingConstruction::BuildingManager;

namespace {
// How long a line of info text stays.
constexpr float InfoTextSeconds = 2.0f;
// The single-click timeout while a level runs.
constexpr double ClickTimeout = 20.0;

CEGUI::GUIContext& Context() { return CEGUI::System::getSingleton().getDefaultGUIContext(); }

// Null without a building manager, and also when the manager's floor bar is missing or of another
// class, so callers have one pointer to test.
BuildingControlBar* ControlBar() {
    if (!BuildingManager::HasInstance()) return nullptr;
    return dynamic_cast<BuildingControlBar*>(BuildingManager::GetInstance().GetFloorBar());
}
} // namespace

namespace {
// Holds the interface that GetCurrent returns: set by Init, cleared by Shutdown, null in between.
GameUI*& CurrentInterface() {
    static GameUI* current = nullptr;
    return current;
}
} // namespace

GameUI* GameUI::GetCurrent() { return CurrentInterface(); }

// One signal shared by all interfaces and made on first use, so a listener can connect before any
// interface exists. Init fires it.
boost::signals2::signal<void()>& GameUI::InterfaceReadySignal() {
    static boost::signals2::signal<void()> signal;
    return signal;
}

// Does only what does not depend on a level's layout: messages, settings and view offsets. The
// windows come with Init, so an interface may exist without being set up, and m_setUp tells the
// two states apart.
GameUI::GameUI(GameEngine& engine)
    : m_engine(engine), m_widgets(&Tarnwick::GUIWidgetHandler::GetInstance()), m_debugConsole(*this),
      m_vaderTool(Tarnwick::GUIWidgetHandler::GetInstance()) {
    StateButtonSuffixes::Read(StateButtonSuffixes::FileName);
    Tarnwick::Messenger::GetInstance().Subscribe(this);
    Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
    m_showHighlight = settings.GetBool(ShowHighlightKey, true);
    m_showArrows = settings.GetBool(ShowArrowKey, true);
    for (int kind = 0; kind < ViewKindCount; ++kind) {
        const std::string key = ViewOffsetKeys[kind];
        // The settings hold tenths: a stored 25 becomes an offset of 2.5. A missing key counts as
        // 0.
        m_viewOffsets[size_t(kind)] =
            ViewOffset(settings.GetFloat(key + "/X", 0) / 10.0f, settings.GetFloat(key + "/Y", 0) / 10.0f,
                       settings.GetFloat(key + "/Z", 0) / 10.0f);
    }
}

// Shutdown returns at once if Init has not run, so what can exist without a layout is released
// here as well.
GameUI::~GameUI() {
    Shutdown();
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
    m_traceTools.reset();
    m_attachedWidgets.clear();
    m_organizationWindow.reset();
    m_infoText.reset();
    DisconnectAll();
}

CEGUI::Window* GameUI::Widget(const char* name) const { return m_widgets->GetWidget(name); }

// ---- lifecycle

void GameUI::Init(const std::string& layout) {
    // Whatever an earlier Init made is given back first, so Init can be called again for the next
    // level.
    Shutdown();
    // Set before anything below asks for the root window: GetRootWindow looks up the layout's root
    // only while this is true and otherwise returns the context's root, where the new windows
    // would then hang.
    m_setUp = true;
    CurrentInterface() = this;
    m_sheet = m_widgets->LoadLayout(layout, "");
    Tarnwick::Graphics::Engine::GetInstance().SetGUISheet(m_sheet);
    SetMouseTransparent(Widget(AttachedRootName), true);
    SetMouseTransparent(Widget(RootWindowName), true);
    CreateDefaultTooltip();
    m_infoText = std::make_shared<InfoTextDisplay>(GetRootWindow());
    m_coordinates = Widget(CoordinatesName);
    m_vaderTool.Init();

    BuildingManager& manager = BuildingManager::GetInstance();
    // The game engine makes the level's floor states first; they keep what its start gave them.
    if (manager.GetFloorStates().empty())
        manager.InitializeFloors();
    else
        manager.Subscribe();
    const GameScene& scene = GameScene::GetInstance();
    manager.SetFloorBar(
        std::make_unique<BuildingControlBar>(scene.GetBottomFloor(), scene.GetTopFloor(), scene.GetGroundFloor()));

    m_traceTools = std::make_shared<TraceToolsWindow>();
    m_siteToolButtons = std::make_unique<SiteToolButtons>(GetRootWindow());
    // In the order of their types, human resources first. Each class shares its
    // name with its type's enumerator, hence the elaborated names.
    m_advisors[AdvisorHumanResources] = std::make_unique<class AdvisorHumanResources>();
    m_advisors[AdvisorVehicles] = std::make_unique<class AdvisorVehicles>();
    m_advisors[AdvisorArchitect] = std::make_unique<class AdvisorArchitect>();
    m_advisors[AdvisorBuildingSite] = std::make_unique<class AdvisorBuildingSite>();
    m_advisors[AdvisorProject] = std::make_unique<class AdvisorProject>();
    m_advisors[AdvisorLogistics] = std::make_unique<class AdvisorLogistics>();
    m_infoWindow = std::make_unique<InfoWindow>(m_engine.GetCrewManagement());
    // Starting a page of the info window leaves the engine's sector mode.
    m_infoWindow->SetPageStarted([this] { m_engine.CancelSectorMode(); });

    InitCameraButtons();
    InitSpeedButtons();
    InitHowToPlay();
    InitDisplaySwitches();
    InitTerminateWindow();
    InitClock();
    Context().setMouseButtonClickTimeout(ClickTimeout);
    m_tutorialArrows = std::make_unique<TutorialArrows>();
    m_debugConsole.Init(GetRootWindow());
    // Comes after the arrows are made, because the tutorial callbacks use m_tutorialArrows without
    // testing it.
    ConnectServices();
    ShowInitialInfoMessages();
    // Listeners run with the windows and callbacks in place. The tutorial button, the sector
    // tracing and the clock are set after them, so these lines have the last word over what a
    // listener did there.
    InterfaceReadySignal()();
    CEGUI::Window* tutorial = Widget(TutorialButtonName);
    tutorial->setEnabled(false);
    tutorial->setVisible(false);
    EnableSectorTracing(true);
    // Sets the clock to the engine's present time at once, without waiting for the next change.
    SetClockTime(m_engine.GetGameTime().GetSeconds());
    CheckListViews::Get().interfaceCreated();
}

// Takes back what Init made. It returns at once when nothing is set up, so Init and the destructor
// can both call it without a test, and a second call does nothing.
void GameUI::Shutdown() {
    if (!m_setUp) return;
    m_inGameMenu.reset();
    // The check lists' windows hang under the sheet.
    CheckListViews::Get().interfaceDestroyed();
    m_endGameWindow.reset();
    // Their windows hang under the sheet.
    m_siteToolButtons.reset();
    // Its buttons go back to the widget handler while the sheet's panels hold them.
    m_traceTools.reset();
    // The callbacks capture this and reach for widgets by name, so they are cut before the sheet
    // is destroyed.
    DisconnectServices();
    DisconnectAll();
    // Goes before the sheet, while the GUI context still points to a living tooltip.
    DestroyDefaultTooltip();
    if (m_sheet) m_widgets->DestroyWidgetNamed(Tarnwick::GUIWidgetHandler::FullName(m_sheet), true);
    m_sheet = nullptr;
    m_clock = nullptr;
    SetMouseTransparent(Widget(AttachedRootName), false);
    SetMouseTransparent(Widget(RootWindowName), false);
    // The engine was given the sheet in Init and must not keep the pointer to it.
    Tarnwick::Graphics::Engine::GetInstance().SetGUISheet(nullptr);
    for (std::unique_ptr<Advisor>& advisor : m_advisors) advisor.reset();
    m_infoWindow.reset();
    if (BuildingManager::HasInstance()) BuildingManager::GetInstance().Unsubscribe();
    m_debugConsole.Shutdown();
    m_vaderTool.Shutdown();
    m_tutorialArrows.reset();
    // Cleared only if it still points here: if another interface has been set up since, that one
    // stays the current one.
    if (CurrentInterface() == this) CurrentInterface() = nullptr;
    m_setUp = false;
}

// The lambdas set here and in ConnectTutorialServices capture this. A new one must also be taken
// back in DisconnectServices, or it would be called on an interface that is gone.
void GameUI::ConnectServices() {
    // The budget's texts go to the bar's windows of the same names.
    ProjectServices::Get().showText = [this](const std::string& window, const std::string& text) {
        // A text for a window the layout does not have is dropped.
        if (m_widgets->HasWidget(window))
            m_widgets->GetWidget(window)->setText(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
    };
    InfoMessageServices& messages = InfoMessageServices::Get();
    messages.deliver = [this](const std::shared_ptr<InfoMessage>& message) { return DeliverInfoMessage(message); };
    messages.hideAdvisorMessages = [this](int32_t advisor, int32_t id) { HideAdvisorMessages(advisor, id); };
    BuildingConstruction::BuildingServices& building = BuildingConstruction::BuildingServices::Get();
    building.showTerminateMissionWindow = [this] {
        Widget(LandscapingName)->setEnabled(false);
        ShowTerminateMissionWindow();
    };
    building.enableSectorTracing = [this](bool enabled) { EnableSectorTracing(enabled); };
    CheckListViews::Get().create = &CheckListWindow::Create;
    ConnectTutorialServices();
}

void GameUI::DisconnectServices() {
    ProjectServices::Get().showText = nullptr;
    InfoMessageServices::Get().deliver = nullptr;
    InfoMessageServices::Get().hideAdvisorMessages = nullptr;
    BuildingConstruction::BuildingServices::Get().showTerminateMissionWindow = nullptr;
    BuildingConstruction::BuildingServices::Get().enableSectorTracing = nullptr;
    CheckListViews::Get().create = nullptr;
    // Assigning a fresh object drops all the tutorial callbacks in one step, so one added to these
    // structures needs no line of its own here.
    Tutorial::Services::Get() = Tutorial::Services();
    Tutorial::VariableServices::Get() = Tutorial::VariableServices();
    ProjectServices::Get().resetTutorialInterface = nullptr;
}

// Gives the tutorial its way into the interface: arrows and widget properties go through
// m_tutorialArrows, values through TutorialValue, and the end of the tutorial sends the engine to
// the city map.
void GameUI::ConnectTutorialServices() {
    Tutorial::Services& tutorial = Tutorial::Services::Get();
    tutorial.showArrow = [this](const std::string& widget, const std::string& layout) {
        m_tutorialArrows->Show(widget, layout);
    };
    tutorial.hideArrow = [this](const std::string& widget) { m_tutorialArrows->Hide(widget); };
    tutorial.setWidgetProperty = [this](const std::string& widget, const std::string& property,
                                        const std::string& value) {
        m_tutorialArrows->SetProperty(widget, property, value);
    };
    tutorial.endTutorial = [this] { m_engine.SetNextState(GameEngine::StateCityMap); };
    ProjectServices::Get().resetTutorialInterface = [this] { m_tutorialArrows->Reset(); };
    Tutorial::VariableServices& variables = Tutorial::VariableServices::Get();
    variables.value = [this](const Tutorial::Variable& variable) { return TutorialValue(variable); };
    // Calls the given function at each click on the named widget and returns the function that
    // ends the watch. For a widget that does not exist the result is empty, so it must be tested
    // before it is called.
    variables.watchClicks = [this](const std::string& widget,
                                   std::function<void()> clicked) -> Tutorial::VariableServices::Cut {
        const CEGUI::String name(reinterpret_cast<const CEGUI::utf8*>(widget.c_str()));
        if (!m_widgets->HasWidget(name)) return nullptr;
        CEGUI::Event::Connection connection = m_widgets->GetWidget(name)->subscribeEvent(
            CEGUI::Window::EventMouseClick, [clicked](const CEGUI::EventArgs&) {
                // Returning false tells CEGUI that the click was not handled here, so watching a
                // widget does not swallow its clicks.
                clicked();
                return false;
            });
        // The returned function carries its own copy of the connection. It has to be called to end
        // the watch: letting it go leaves the subscription in place.
        return [connection]() mutable { connection->disconnect(); };
    };
}

// Reads the present value of a tutorial variable from the engine, the scene or the interface.
// Kinds without a case of their own read 0, so a condition on one of them compares with 0.
int32_t GameUI::TutorialValue(const Tutorial::Variable& variable) const {
    using namespace Tutorial;
    const CrewManagement* crews = m_engine.GetCrewManagement();
    switch (variable.kind) {
    case AmountOfTeam: return crews ? crews->GetCrewCount() : 0;
    // Crews have no members yet: the counts in a crew read 0 like the kinds without their model.
    case FloorCurrentlyDisplayed: return GameScene::GetInstance().GetCurrentFloor();
    case NeedArrowDisplayed: return m_attachedWidgetsShown ? 1 : 0;
    case BlueprintDisplayed: return m_engine.GetCurrentInputMode() == GameEngine::ModeSector ? 1 : 0;
    case CurrentGameSpeed: {
        const int index = m_engine.GetSpeedIndex(Tarnwick::Graphics::Engine::GetInstance().GetSpeedFactor());
        // Indexes 0 to 4 pass as they are; anything else reads as 5. A speed that gives -1 and one
        // that gives 7 therefore look the same to the tutorial.
        return index >= 0 && index < 5 ? index : 5;
    }
    default: return 0;
    }
}

void GameUI::CreateDefaultTooltip() {
    CEGUI::GUIContext& context = Context();
    // A tooltip already in place is kept, so Init and OnPostLoad can both call this.
    if (context.getDefaultTooltipObject()) return;
    // Without the look's tooltip type there is nothing to create, and the interface goes on
    // without a default tooltip.
    if (!CEGUI::WindowFactoryManager::getSingleton().isFactoryPresent("TambleLook/Tooltip")) return;
    auto* tooltip = static_cast<CEGUI::Tooltip*>(m_widgets->CreateWidget("TambleLook/Tooltip", TooltipName));
    tooltip->setMaxSize(TL::AbsoluteSize(450, 5000));
    context.setDefaultTooltipObject(tooltip);
}

void GameUI::DestroyDefaultTooltip() {
    CEGUI::GUIContext& context = Context();
    CEGUI::Tooltip* tooltip = context.getDefaultTooltipObject();
    if (!tooltip) return;
    // The name tells whether CreateDefaultTooltip made the tooltip. If it did, the context lets go
    // of it first, since it would otherwise keep a pointer to a destroyed window.
    if (tooltip->getName() == TooltipName) {
        context.setDefaultTooltipObject(nullptr);
        m_widgets->DestroyWidget(tooltip, true);
    } else {
        // A tooltip of another name is not destroyed from here; clearing the type makes the
        // context drop it.
        context.setDefaultTooltipType("");
    }
}

// Makes the tooltip again that HandleMessage destroyed when the loading began.
void GameUI::OnPostLoad() {
    if (m_setUp) CreateDefaultTooltip();
}

// Collects what the organisation window needs from the engine. The workers, crews, site and
// vehicles are those of this moment, so a window built before they change has to be built anew,
// while the callbacks ask again at each call.
OrganizationWindow::Services GameUI::OrganizationServices() const {
    OrganizationWindow::Services services;
    services.workers = m_engine.GetHumanResource();
    services.crews = m_engine.GetCrewManagement();
    services.site = m_engine.GetBuildingSite();
    services.advisors = &m_engine.GetAdvisorManager();
    services.profile = &m_engine.GetPlayerProfile();
    services.vehicles = m_engine.GetVehiclePark();
    services.pause = [this] { m_engine.Pause(); };
    services.resume = [this] { m_engine.Resume(); };
    services.voice = [this](const std::string& event, const WorkerInfo* worker) {
        m_engine.PlayWindowVoice(event, worker);
    };
    // A position of -1 stands for no current project.
    services.campaignPosition = [] {
        const ProjectManager& projects = ProjectManager::GetInstance();
        return projects.GetCurrentProject() ? projects.GetCurrentProject()->GetPosition() : -1;
    };
    return services;
}

void GameUI::CreateOrganizationWindow() {
    // Its widgets are cached by name: the old window gives them back first.
    m_organizationWindow.reset();
    // Without an interface the old window is still released, but no new one is made.
    if (!m_setUp) return;
    m_organizationWindow = std::make_shared<OrganizationWindow>("", OrganizationServices());
    CreateOrganizationColumns();
}

// One career column per career, the CVs, the advisors, the catalogues of advisors, vehicles and bonuses
// (the CVs and the catalogues fixed) and the crews to create.
void GameUI::CreateOrganizationColumns() {
    if (!m_organizationWindow) return;
    OrganizationWindow& window = *m_organizationWindow;
    // Without workers there are no career columns; the other columns are added all the same.
    if (HumanResource* workers = m_engine.GetHumanResource()) {
        std::vector<std::pair<std::string, std::string>> careers;
        workers->GetCareers(careers);
        for (const auto& [name, text] : careers)
            window.AddColumn(std::make_shared<OrganizationColumnCareer>(window, name, text));
    }
    auto cvs = std::make_shared<OrganizationColumnCV>(window, "OrganizationColumnCV_");
    cvs->SetFixed(true);
    window.AddColumn(cvs);
    window.AddColumn(std::make_shared<OrganizationColumnAdvisor>(window, "OrganizationColumnAdvisor_"));
    auto advisors = std::make_shared<OrganizationColumnAdvisorCatalog>(window, "OrganizationColumnAdvisorCatalog_");
    advisors->SetFixed(true);
    window.AddColumn(advisors);
    auto vehicles = std::make_shared<OrganizationColumnVehicleCatalog>(window, "OrganizationColumnVehicleCatalog_");
    vehicles->SetFixed(true);
    window.AddColumn(vehicles);
    auto bonuses = std::make_shared<OrganizationColumnBonusCatalog>(window, "OrganizationColumnBonusCatalog_");
    bonuses->SetFixed(true);
    window.AddColumn(bonuses);
    window.AddColumn(std::make_shared<OrganizationColumnCrewCreation>(window, "OrganizationColumnCrewCreation_"));
}

// ---- windows

CEGUI::Window* GameUI::GetRootWindow() const {
    // Before Init and after Shutdown the layout's root is not available, and the root of the GUI
    // context takes its place.
    if (m_setUp && m_widgets->HasWidget(RootWindowName)) return Widget(RootWindowName);
    return Context().getRootWindow();
}

void GameUI::AddWindowToRoot(CEGUI::Window* window) {
    CEGUI::Window* root = GetRootWindow();
    if (!root || !window) return;
    root->addChild(window);
    // Sent to the back so that a window added later does not cover its siblings.
    window->moveToBack();
}

void GameUI::RemoveWindowFromRoot(CEGUI::Window* window) {
    CEGUI::Window* root = GetRootWindow();
    // Only a direct child of the root is taken out; a window that hangs elsewhere, or nowhere, is
    // left as it is.
    if (root && window && window->getParent() == root) root->removeChild(window);
}

void GameUI::ShowDebugCoordinates(const std::string& name, bool shown) {
    if (name == "debugCoord" && m_coordinates) m_coordinates->setVisible(shown);
}

void GameUI::EnableSectorTracing(bool enabled) {
    if (m_setUp) Widget(SectorTracingName)->setEnabled(enabled);
}

// ---- advisors and info messages

Advisor* GameUI::GetAdvisor(int type) const {
    // A number out of range and an advisor not yet made both give null. The methods below rely on
    // this and test nothing but the pointer.
    return type >= 0 && type < AdvisorCount ? m_advisors[size_t(type)].get() : nullptr;
}

void GameUI::ShowAdvisorWindow(int type) {
    if (Advisor* advisor = GetAdvisor(type)) advisor->SetVisible(true);
}

void GameUI::HideAdvisorWindow(int type) {
    if (Advisor* advisor = GetAdvisor(type)) advisor->SetVisible(false);
}

// Takes two passes, because one open advisor decides for all of them: first look for an open one,
// then give every advisor the same value, 0 if one was found and 1 if none was.
void GameUI::UpdateAdvisorMessageRoots() {
    bool open = false;
    for (const std::unique_ptr<Advisor>& advisor : m_advisors)
        if (advisor && advisor->IsOpen()) open = true;
    for (const std::unique_ptr<Advisor>& advisor : m_advisors)
        if (advisor) advisor->SetMessageRootVisible(open ? 0 : 1);
}

void GameUI::SelectAdvisorElement(int type, const ParameterMap& criteria) {
    if (Advisor* advisor = GetAdvisor(type)) advisor->SelectElementMatching(criteria);
}

// AdvisorNone addresses every advisor and the id -1 every message. AdvisorNone with -1 thus clears
// everything, while AdvisorVehicles with 7 hides message 7 of that advisor alone.
void GameUI::HideAdvisorMessages(int type, int32_t id) {
    for (int t = 0; t < AdvisorCount; ++t)
        if (type == AdvisorNone || type == t)
            if (Advisor* advisor = GetAdvisor(t)) {
                if (id == -1) advisor->HideAllInfoMessages();
                else advisor->HideInfoMessage(id);
            }
}

void GameUI::OnFloorChanged(int16_t floor) {
    LayoutAttachedWidgets();
    // Uses the floor given by the caller, not the scene's current floor, to decide which widgets
    // show.
    UpdateAttachedWidgets(m_attachedWidgetsShown, floor);
}

// The event names only a window, not its advisor, so each advisor is asked to hide the messages
// that belong to it.
bool GameUI::OnInfoMessageWindowEvent(const CEGUI::EventArgs& args) {
    CEGUI::Window* window = static_cast<const CEGUI::WindowEventArgs&>(args).window;
    for (const std::unique_ptr<Advisor>& advisor : m_advisors)
        if (advisor) advisor->HideMessagesOfWindow(window);
    return true;
}

// False tells the sender that nothing was shown: the message is null, its advisor does not exist,
// or the advisor itself declined.
bool GameUI::DeliverInfoMessage(const std::shared_ptr<InfoMessage>& message) {
    Advisor* advisor = message ? GetAdvisor(message->GetAdvisor()) : nullptr;
    return advisor && advisor->ShowInfoMessage(message);
}

// Like the other methods here that pass a message to its advisor, this does nothing for a null
// message or a missing advisor; those with an answer return false.
void GameUI::ArchiveAdvisorInfoMessage(const std::shared_ptr<InfoMessage>& message) {
    if (Advisor* advisor = message ? GetAdvisor(message->GetAdvisor()) : nullptr) advisor->MarkMessageRead(message);
}

void GameUI::OpenAdvisorInfoMessage(const std::shared_ptr<InfoMessage>& message) {
    if (Advisor* advisor = message ? GetAdvisor(message->GetAdvisor()) : nullptr)
        advisor->OpenInfoMessage(message, false);
}

// Differs from OpenAdvisorInfoMessage only in the flag passed on, which is true here.
void GameUI::OpenListedAdvisorInfoMessage(const std::shared_ptr<InfoMessage>& message) {
    if (Advisor* advisor = message ? GetAdvisor(message->GetAdvisor()) : nullptr)
        advisor->OpenInfoMessage(message, true);
}

bool GameUI::IsAdvisorInfoMessageListed(const std::shared_ptr<InfoMessage>& message) const {
    Advisor* advisor = message ? GetAdvisor(message->GetAdvisor()) : nullptr;
    return advisor && advisor->IsInfoMessageListed(message);
}

bool GameUI::IsAdvisorInfoMessageArchived(const std::shared_ptr<InfoMessage>& message) const {
    Advisor* advisor = message ? GetAdvisor(message->GetAdvisor()) : nullptr;
    return advisor && advisor->IsInfoMessageArchived(message);
}

bool GameUI::HasPreviousInfoMessage(const std::shared_ptr<InfoMessage>& message) const {
    Advisor* advisor = message ? GetAdvisor(message->GetAdvisor()) : nullptr;
    return advisor && advisor->HasPreviousMessage(message);
}

bool GameUI::HasNextInfoMessage(const std::shared_ptr<InfoMessage>& message) const {
    Advisor* advisor = message ? GetAdvisor(message->GetAdvisor()) : nullptr;
    return advisor && advisor->HasNextMessage(message);
}

void GameUI::ShowPreviousInfoMessage(const std::shared_ptr<InfoMessage>& message) {
    if (Advisor* advisor = message ? GetAdvisor(message->GetAdvisor()) : nullptr)
        advisor->ShowPreviousMessage(message);
}

void GameUI::ShowNextInfoMessage(const std::shared_ptr<InfoMessage>& message) {
    if (Advisor* advisor = message ? GetAdvisor(message->GetAdvisor()) : nullptr) advisor->ShowNextMessage(message);
}

// Closing a message counts as reading it.
void GameUI::CloseInfoMessage(const std::shared_ptr<InfoMessage>& message) { ArchiveAdvisorInfoMessage(message); }

void GameUI::SendInfoMessage(const std::shared_ptr<InfoMessage>& message) {
    if (message) InfoMessageManager::GetInstance().Send(message, message->IsTutorial());
}

// Shows the initial messages the manager already holds for each advisor and passes over the rest.
// The advisors are used without a test, so Init must have made every one of them before.
void GameUI::ShowInitialInfoMessages() {
    for (int type = 0; type < AdvisorCount; ++type) {
        std::vector<std::shared_ptr<InfoMessage>> messages;
        InfoMessageManager::GetInstance().GetAdvisorMessages(AdvisorType(type), messages);
        for (const std::shared_ptr<InfoMessage>& message : messages)
            if (message->IsInitial()) m_advisors[size_t(type)]->ShowInfoMessage(message);
    }
}

// The pointer must have been a Vehicle pointer before it became void, since the cast back cannot
// check it. A negative value counts as 0: -3 is passed on as 0, 4 as 4.
void GameUI::ForwardVehicleToVehiclesAdvisor(void* vehicle, int16_t modelNumber, int32_t value) {
    if (auto* vehicles = dynamic_cast<class AdvisorVehicles*>(GetAdvisor(AdvisorVehicles)))
        vehicles->AddRentedCrane(uint16_t(modelNumber), static_cast<Vehicle*>(vehicle), size_t(value < 0 ? 0 : value));
}

// ---- info text, tools and windows

void GameUI::ShowInfoText(const CEGUI::String& text) {
    if (m_infoText) m_infoText->AddText(text, InfoTextSeconds);
}

void GameUI::UpdateInfoText() {
    if (m_infoText) m_infoText->Update();
}

void GameUI::ShowTraceToolsWindow(int32_t mode, int32_t flag) {
    if (m_traceTools) m_traceTools->Show(mode, flag);
}

void GameUI::HideTraceToolsWindow() {
    if (m_traceTools) m_traceTools->Hide();
}

// The page matters only when showing; hiding ignores it. Nothing happens until an organisation
// window has been created.
void GameUI::ShowOrganizationWindow(bool show, int32_t page) {
    if (!m_organizationWindow) return;
    if (show) {
        m_organizationWindow->Show();
        m_organizationWindow->ShowPage(page);
    } else {
        m_organizationWindow->Hide();
    }
}

void GameUI::OnOrganizationKey(int32_t key) {
    if (!m_organizationWindow || key == OrganizationKeyOrder) return;
    // The key of the page shown closes the window.
    if (m_organizationWindow->IsVisible() && key == m_organizationKey) {
        ShowOrganizationWindow(false, 0);
        return;
    }
    m_organizationKey = key;
    // The bonuses have no page number of their own: page 1 is opened and its bonus filter clicked.
    // For the remaining keys the key itself is the page number.
    if (key == OrganizationKeyBonus) {
        ShowOrganizationWindow(true, 1);
        m_organizationWindow->GetControlBar().ClickFilter(OrganizationWindow::Bonuses, false);
        return;
    }
    ShowOrganizationWindow(true, key);
}

// Looks for a sector at the block first and for a facility second, so a sector wins where both are
// found. With neither, the window is still placed at the block, without a navigator, and the
// result is false.
bool GameUI::ShowInfoAtBlock(const GridPosition& block) {
    if (!m_infoWindow) return false;
    if (BuildingManager::HasInstance()) {
        BuildingManager& manager = BuildingManager::GetInstance();
        std::shared_ptr<Sector> sector;
        if (manager.IsPositionInSector(block, sector)) {
            m_infoWindow->ShowAt(block, manager.GetSectorGrid(block.floor)->GetSectorIndex(sector), InfoWindow::Floors);
            return true;
        }
    }
    const BuildingSite* site = m_engine.GetBuildingSite();
    if (const std::shared_ptr<Facility> facility = site ? site->GetFacilityAt(block) : nullptr) {
        m_infoWindow->ShowAt(block, int32_t(site->GetFacilityIndex(*facility)), InfoWindow::Building);
        return true;
    }
    m_infoWindow->ShowAt(block, 0, InfoWindow::None);
    return false;
}

void GameUI::HighlightFloor(int16_t floor) {
    // The switch comes from the settings when the interface is constructed; while it is off, both
    // highlight methods do nothing.
    if (!m_showHighlight) return;
    if (BuildingControlBar* bar = ControlBar()) bar->GetFloorBar().ShowHighlighter(floor);
}

void GameUI::RemoveFloorHighlight() {
    if (!m_showHighlight) return;
    if (BuildingControlBar* bar = ControlBar()) bar->GetFloorBar().HideHighlighter();
}

void GameUI::RefreshFloorBar() {
    if (BuildingManager::HasInstance()) BuildingManager::GetInstance().RefreshFloorBar(false);
}

// Takes its own share of an object and lets go of it before the refresh. If the caller moved in
// the last share, the object is gone by the time the bar is drawn again.
void GameUI::RefreshFloorBarFor(std::shared_ptr<void> released) {
    released.reset();
    RefreshFloorBar();
}

void GameUI::OpenEndGameWindow() {
    if (!m_setUp) return;
    // The old window goes before the new one is made. If it were replaced by the assignment below,
    // its destructor would run last and allow saving again while the new window is open.
    m_endGameWindow.reset();
    // Its buttons go back to the widget handler while the sheet's panels hold them.
    m_traceTools.reset();
    m_endGameWindow = std::make_unique<EndGameWindow>(GetRootWindow());
}

// ---- attached widgets

void GameUI::RegisterAttachedWidget(AttachedWidget* widget) {
    // With the arrows switched off in the settings nothing enters the list, so the methods that
    // walk it find nothing to do.
    if (!m_showArrows || !widget) return;
    // A widget registered twice is kept once; the update below runs either way.
    if (std::find(m_attachedWidgets.begin(), m_attachedWidgets.end(), widget) == m_attachedWidgets.end())
        m_attachedWidgets.push_back(widget);
    UpdateAttachedWidgets(m_attachedWidgetsShown, m_engine.GetCurrentFloor());
}

// The list holds plain pointers it does not own, so a widget has to be taken out before it is
// destroyed. One that is not in the list is ignored.
void GameUI::UnregisterAttachedWidget(AttachedWidget* widget) { m_attachedWidgets.remove(widget); }

void GameUI::RefreshAttachedWidgets() {
    UpdateAttachedWidgets(m_attachedWidgetsShown, GameScene::GetInstance().GetCurrentFloor());
}

// A widget shows when the switch is on, it stands on the given floor and the engine lets its type
// show. Each widget is set in both directions, so turning the switch off hides all of them.
void GameUI::UpdateAttachedWidgets(bool show, int16_t floor) {
    for (AttachedWidget* widget : m_attachedWidgets)
        widget->SetVisible(show && widget->GetFloor() == floor && m_engine.IsAttachedWidgetShown(widget->GetTypeId()));
    LayoutAttachedWidgets();
}

// Moves the visible widgets to their places on the screen, sorts the whole list by height and
// restacks the windows in that order.
void GameUI::LayoutAttachedWidgets() {
    if (!m_attachedWidgetsShown) return;
    // The places are brought up to date first, because the sort keys below are read from them.
    for (AttachedWidget* widget : m_attachedWidgets)
        if (widget->IsVisible()) widget->UpdateScreenPosition();
    // The key is read once per widget: a window's pixel place is worked out on
    // request. The place in the list breaks ties, as a stable sort keeps them.
    m_layoutKeys.clear();
    for (AttachedWidget* widget : m_attachedWidgets) {
        CEGUI::Window* window = widget->GetWindow();
        // The size before the insertion is the widget's place in the list: 0 for the first, 1 for
        // the second. A widget without a window sorts as if its top were at 0.
        m_layoutKeys.push_back(
            {window ? window->getUnclippedOuterRect().get().top() : 0.0f, m_layoutKeys.size(), widget});
    }
    // Larger tops, lower on the screen, come first. Tops of 40, 90 and 40 give the second widget,
    // then the first, then the third.
    std::sort(m_layoutKeys.begin(), m_layoutKeys.end(),
              [](const LayoutKey& a, const LayoutKey& b) { return a.y != b.y ? a.y > b.y : a.order < b.order; });
    m_layoutWindows.clear();
    auto key = m_layoutKeys.begin();
    // Writes the sorted order back into the list, so ties keep their order from one layout to the
    // next. There is exactly one key for each widget, so the key iterator cannot run past its end.
    for (AttachedWidget*& widget : m_attachedWidgets) {
        widget = (key++)->widget;
        if (CEGUI::Window* window = widget->GetWindow()) m_layoutWindows.push_back(window);
    }
    m_stacking.MoveToBackInTurn(m_layoutWindows);
}

// ---- debugging aids

void GameUI::ToggleDebugConsole() {
    if (m_setUp) m_debugConsole.Toggle();
}

void GameUI::ToggleVaderTool() {
    if (!m_setUp) return;
    // Handed over at each toggle, so that the tool works with the task master the engine has now.
    m_vaderTool.SetTaskMaster(m_engine.GetTaskMaster());
    m_vaderTool.Toggle();
}

// ---- messages

bool GameUI::IsInterestedIn(unsigned id) const {
    // Must name the same messages as the cases of HandleMessage: a case added there needs its id
    // here.
    return id == MSG_SAVEGAME_LOADING || id == MSG_CONSTRUCTION_STAGE_CHANGED || id == MSG_ADVISOR_HIRED;
}

void GameUI::HandleMessage(const Tarnwick::Message& message) {
    switch (message.GetId()) {
    case MSG_SAVEGAME_LOADING:
        // The tooltip stays away while a saved game is read; OnPostLoad brings it back.
        if (m_setUp) DestroyDefaultTooltip();
        break;
    case MSG_CONSTRUCTION_STAGE_CHANGED:
        // The id vouches for the class of the message, so the cast needs no check. Only an x of 2
        // has an effect, and it switches the tracing off; switching it on again is left to Init
        // and the building service.
        if (static_cast<const BlockMessage&>(message).x == 2) EnableSectorTracing(false);
        break;
    case MSG_ADVISOR_HIRED:
        // A message without an advisor in it is ignored.
        if (const auto* hired = static_cast<const PointerMessage&>(message).GetValueAs<HiredAdvisor>())
            SetAdvisorButtonImages(*hired);
        break;
    default: break;
    }
}

// ---- saved form

void GameUI::Serialize(Tarnwick::Serializer& s) {
    // Reading and writing share this method, so the order of the steps is the format of the save.
    // An absent advisor writes nothing, hence a save has to be read with the same advisors present
    // as when it was written. A new field needs a version test like those below.
    for (const std::unique_ptr<Advisor>& advisor : m_advisors)
        if (advisor) advisor->Serialize(s);
    if (m_traceTools) m_traceTools->Serialize(s);
    if (s.GetVersion() >= SaveVersion::InterfaceDisplaySwitches) SerializeDisplaySwitches(s);
    // The items read replace the ones the organisation columns show.
    if (s.IsReading() && m_organizationWindow) m_organizationWindow->ReleaseItems();
    ItemManager::GetInstance().Serialize(s);
    if (m_infoWindow) m_infoWindow->Serialize(s);
    if (s.IsReading()) {
        // This byte tells whether an organisation window follows. Saves from before the columns
        // have no such byte, so the value stays 0 and the present window is kept.
        uint8_t present = 0;
        if (s.GetVersion() >= SaveVersion::OrganizationWindowColumns) s.SerializeByte(present);
        if (present) {
            if (!m_setUp) s.Refuse("An organisation window read without an interface");
            // Released before the new one is made, since both would use the same cached widgets.
            m_organizationWindow.reset();
            m_organizationWindow = std::make_shared<OrganizationWindow>("", OrganizationServices());
            m_organizationWindow->Serialize(s);
        }
        // The tooltip is made only after the whole load is done, not while the rest is still being
        // read.
        s.ConnectPostLoad([this](Tarnwick::Serializer&) { OnPostLoad(); });
    } else if (s.GetVersion() >= SaveVersion::OrganizationWindowColumns) {
        // Stands at the same place in the stream as the byte read above.
        uint8_t present = m_organizationWindow ? 1 : 0;
        s.SerializeByte(present);
        if (m_organizationWindow) m_organizationWindow->Serialize(s);
    }
    if (s.GetVersion() >= SaveVersion::InterfaceAttachedWidgetsShown) {
        // Writing stores the value prepared here, and reading overwrites it. After a read it is
        // applied at once to the widgets of the scene's current floor.
        uint8_t shown = m_attachedWidgetsShown ? 1 : 0;
        s.SerializeByte(shown);
        if (s.IsReading()) {
            m_attachedWidgetsShown = shown != 0;
            UpdateAttachedWidgets(m_attachedWidgetsShown, GameScene::GetInstance().GetCurrentFloor());
        }
    }
    // A window read as visible is hidden and shown once more, so that Show runs with the items and
    // its own state already read.
    if (s.IsReading() && m_organizationWindow && m_organizationWindow->IsVisible()) {
        m_organizationWindow->Hide();
        m_organizationWindow->Show();
    }
    if (s.GetVersion() >= SaveVersion::InterfaceTerminateWindow) {
        // Without the terminate window a 0 is written. When reading, the byte is taken from the
        // stream even if there is no window to apply it to, so that whatever is read next starts
        // at the right place.
        const bool exists = m_setUp && m_widgets->HasWidget(TerminateWindowName);
        uint8_t visible = exists && Widget(TerminateWindowName)->isVisible() ? 1 : 0;
        s.SerializeByte(visible);
        if (s.IsReading() && exists) Widget(TerminateWindowName)->setVisible(visible != 0);
    }
}

} // namespace Build
