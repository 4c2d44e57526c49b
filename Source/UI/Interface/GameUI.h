#pragma once
#include <CEGUI/EventArgs.h>
#include <CEGUI/String.h>
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>
#include <boost/signals2/signal.hpp>
#include "UI/Organization/OrganizationWindow.h"
#include "Construction/Geometry/GridPosition.h"
#include "Core/InfoMessages/AdvisorType.h"
#include "Graphics/GUIEventSubscriber.h"
#include "IReceiver.h"
#include "Tools/Vector.h"
#include "TreeView.h"
#include "UI/Interface/DebugConsole.h"
#include "UI/Interface/VaderTool.h"
#include "UI/Interface/WindowStacking.h"

namespace CEGUI {
class RadioButtonEx;
class TLClock;
class Window;
} // namespace CEGUI

namespace Tarnwick {
class GUIWidgetHandler;
class Serializer;
} // namespace Tarnwick

namespace Build {

class Advisor;
class SiteToolButtons;
class AttachedWidget;
class EndGameWindow;
class GameEngine;
class InfoMessage;
class ParameterMap;
class InfoTextDisplay;
class InfoWindow;

class TraceToolsWindow;
class TutorialArrows;
namespace Menu {
class InGameMenu;
}
namespace Tutorial {
struct Variable;
}

// An advisor the player hired: its type and its number within the type, from 0.
struct HiredAdvisor {
    AdvisorType type = AdvisorNone;
    int32_t number = 0;
};

// The controller of everything the player sees in a level: the HUD sheet of
// the in-game layout with its speed, clock, camera and display buttons, the
// how-to-play window and the terminate-mission window; the building control
// bar it makes and hands to the building manager; the six advisors, the info
// window, the trace tools window, the site tools' buttons, the organisation
// window, the info text, the debug console and tree tool; and the list of
// world-attached widgets (not owned).
// The game engine makes one per level and for the menu; Init sets it up for a
// level and Shutdown (or the destructor) takes it down.
class GameUI : public Tarnwick::IReceiver, public Tarnwick::GUIEventSubscriber {
public:
    static constexpr const char* LayoutFile = "InGame.layout";
    // Windows of the in-game layout.
    static constexpr const char* RootWindowName = "IHMRoot";
    static constexpr const char* AttachedRootName = "WorldAttachableRoot";
    static constexpr const char* CoordinatesName = "_CoordDebugText";
    static constexpr const char* SectorTracingName = "ArchitectWindow_tracable_sectors";
    static constexpr const char* LandscapingName = "ArchitectWindow_landscaping";
    static constexpr const char* TerminateWindowName = "TerminateMissionWindow";
    static constexpr const char* TerminateButtonName = "TerminateMissionWindowValidationButton";
    static constexpr const char* TerminateTextName = "TerminateMissionWindowInformationText";
    static constexpr const char* ClockName = "Clock";
    static constexpr const char* ClockFormat = "%n, %d, %h%S";
    static constexpr const char* BlueprintSwitchName = "SwitchDisplayBlueprint";
    static constexpr const char* NeedArrowsSwitchName = "SwitchDisplayNeedArrows";
    static constexpr const char* TutorialButtonName = "Show_Tutorial";
    static constexpr const char* TurnLeftName = "Turn_Left";
    static constexpr const char* TurnRightName = "Turn_Right";
    static constexpr const char* ZoomInName = "Zoom_In";
    static constexpr const char* ZoomOutName = "Zoom_Out";
    // Until the in-game menu comes: back to the main menu.
    static constexpr const char* MenuButtonName = "Menu";
    static constexpr const char* TooltipName = "_HalvornDefaultTooltip";
    static constexpr const char* SpeedButtons[5] = {"Pause", "Slow", "Play", "Fast", "Turbo"};
    // By AdvisorType.
    static constexpr const char* AdvisorButtons[AdvisorCount] = {"HumanResourceButton", "VehiclesButton",
                                                                 "ArchitectButton",     "BuildingSiteButton",
                                                                 "ProjectButton",       "LogisticsButton"};
    static constexpr const char* AdvisorImageset = "Advisors";
    // How-to-play.
    static constexpr const char* HowToPlayButtonName = "HTPAccessButton";
    static constexpr const char* HowToPlayWindowName = "HTP_MainWindow";
    static constexpr const char* HowToPlayTreeName = "HTP_MenuTreeview";
    static constexpr const char* HowToPlayPagesName = "HTP_RootContainer";
    static constexpr const char* HowToPlayContentName = "HTP_MainContent";
    static constexpr const char* HowToPlayPageRootName = "HTP_ContentRoot";
    static constexpr const char* HowToPlayPictureName = "HTP_CustomScreenShot";
    static constexpr const char* HowToPlayPictureFolder = "Data/Interface/howtoImages/";
    // The end of a project.
    static constexpr const char* EndScreenLayout = "commonLayouts/constructionEndScreen.layout";
    // Settings.
    static constexpr const char* ShowHighlightKey = "/SETTINGS/GAMEPLAY/HELP/SHOWHIGHLIGHT";
    static constexpr const char* ShowArrowKey = "/SETTINGS/GAMEPLAY/HELP/SHOWARROW";
    // The world offsets of the attached widgets, by kind.
    enum ViewKind { MaterialNeedView, WorkerNeedView, VehicleNeedView, SectorView, ViewKindCount };
    static constexpr const char* ViewOffsetKeys[ViewKindCount] = {
        "/SETTINGS/UI/OFFSET_MATERIAL_NEED_VIEW_IN_CENTIMETER", "/SETTINGS/UI/OFFSET_WORKER_NEED_VIEW_IN_CENTIMETER",
        "/SETTINGS/UI/OFFSET_VEHICLE_NEED_VIEW_IN_CENTIMETER", "/SETTINGS/UI/OFFSET_SECTOR_VIEW_IN_CENTIMETER"};
    using ViewOffset = Tarnwick::Vector3D<float>;

    // Reads the naming convention, subscribes to the messenger, reads the help settings and view offsets.
    explicit GameUI(GameEngine& engine);
    ~GameUI() override;
    GameUI(const GameUI&) = delete;
    GameUI& operator=(const GameUI&) = delete;

    // ---- lifecycle
    // Builds the interface of a level on the layout (taking down one it set up before).
    void Init(const std::string& layout = LayoutFile);
    void Shutdown();
    bool IsSetUp() const { return m_setUp; }
    void CreateOrganizationWindow();
    // The advisors, the display switches, the item manager, the info and
    // organisation windows, the attached widgets' switch and the
    // terminate-mission window; no marks of its own.
    void Serialize(Tarnwick::Serializer& serializer);
    // Before a save is read.
    void ClearAttachedWidgets() { m_attachedWidgets.clear(); }
    // The interface set up now; null while none is.
    static GameUI* GetCurrent();
    // Raised at the end of Init: what builds a window under "IHMRoot" connects.
    static boost::signals2::signal<void()>& InterfaceReadySignal();

    // ---- windows
    // "IHMRoot" once set up, else CEGUI's current sheet.
    CEGUI::Window* GetRootWindow() const;
    // Behind the root's other children.
    void AddWindowToRoot(CEGUI::Window* window);
    void RemoveWindowFromRoot(CEGUI::Window* window);
    // "debugCoord" shows or hides the coordinates; other names do nothing.
    void ShowDebugCoordinates(const std::string& name, bool shown);
    void EnableSectorTracing(bool enabled);

    // ---- advisors and info messages (6 does nothing, or stands for all six where said)
    void ShowAdvisorWindow(int type);
    void HideAdvisorWindow(int type);
    void UpdateAdvisorMessageRoots();
    // The advisor's last element the criteria match, shown in its window.
    void SelectAdvisorElement(int type, const ParameterMap& criteria);
    // Of one advisor, or all six for type 6; all messages for id -1.
    void HideAdvisorMessages(int type, int32_t id);
    // The displayed floor changed.
    void OnFloorChanged(int16_t floor);
    bool OnInfoMessageWindowEvent(const CEGUI::EventArgs& args);
    // What an info message window asks of its advisor.
    bool OnAdvisorExtraWindowClicked(const CEGUI::EventArgs& args) { return OnInfoMessageWindowEvent(args); }
    bool HasPreviousInfoMessage(const std::shared_ptr<InfoMessage>& message) const;
    bool HasNextInfoMessage(const std::shared_ptr<InfoMessage>& message) const;
    void ShowPreviousInfoMessage(const std::shared_ptr<InfoMessage>& message);
    void ShowNextInfoMessage(const std::shared_ptr<InfoMessage>& message);
    // Marks the message read at its advisor, which hides its window.
    void CloseInfoMessage(const std::shared_ptr<InfoMessage>& message);
    void OpenAdvisorOnCriteria(int type, const ParameterMap& criteria) { SelectAdvisorElement(type, criteria); }
    bool DeliverInfoMessage(const std::shared_ptr<InfoMessage>& message);
    void ArchiveAdvisorInfoMessage(const std::shared_ptr<InfoMessage>& message);
    void OpenAdvisorInfoMessage(const std::shared_ptr<InfoMessage>& message);
    void OpenListedAdvisorInfoMessage(const std::shared_ptr<InfoMessage>& message);
    bool IsAdvisorInfoMessageListed(const std::shared_ptr<InfoMessage>& message) const;
    bool IsAdvisorInfoMessageArchived(const std::shared_ptr<InfoMessage>& message) const;
    void SendInfoMessage(const std::shared_ptr<InfoMessage>& message);
    void ShowInitialInfoMessages();
    void ForwardVehicleToVehiclesAdvisor(void* vehicle, int16_t modelNumber, int32_t value);
    Advisor* GetAdvisor(int type) const;

    // ---- info text, tools and windows
    void ShowInfoText(const CEGUI::String& text);
    void UpdateInfoText();
    InfoTextDisplay* GetInfoTextDisplay() const { return m_infoText.get(); }
    void ShowTraceToolsWindow(int32_t mode, int32_t flag);
    void HideTraceToolsWindow();
    TraceToolsWindow* GetTraceToolsWindow() const { return m_traceTools.get(); }
    void ShowOrganizationWindow(bool show, int32_t page);
    // The organisation keys: open on the key's page, or close when it shows.
    static constexpr int32_t OrganizationKeyBonus = -2, OrganizationKeyOrder = -3;
    void OnOrganizationKey(int32_t key);
    OrganizationWindow* GetOrganizationWindow() const { return m_organizationWindow.get(); }
    // The normal mode's click on the site: the sector that holds the block on
    // its floor, else the facility that covers it, in the info window; false
    // (and nothing shown) when neither.
    bool ShowInfoAtBlock(const GridPosition& block);
    InfoWindow* GetInfoWindow() const { return m_infoWindow.get(); }
    // ---- in-game menu: made on the first opening of a level, kept until the interface is taken down
    void OpenInGameMenu();
    bool IsInGameMenuOpen() const;
    Menu::InGameMenu* GetInGameMenu() const { return m_inGameMenu.get(); }
    // Only while the help setting allows it.
    void HighlightFloor(int16_t floor);
    void RemoveFloorHighlight();
    void RefreshFloorBar();
    // Only releases the argument.
    void RefreshFloorBarFor(std::shared_ptr<void> released);

    // ---- attached widgets
    // Only while the help setting allows it; a widget is listed once.
    void RegisterAttachedWidget(AttachedWidget* widget);
    void UnregisterAttachedWidget(AttachedWidget* widget);
    // For the floor the scene shows.
    void RefreshAttachedWidgets();
    // Each visible exactly when shown, on the floor and of a type the engine
    // shows now; then LayoutAttachedWidgets.
    void UpdateAttachedWidgets(bool show, int16_t floor);
    // While shown: the visible ones take their screen place, then the list is
    // ordered by screen height, lowest on screen first (stable), each moved to
    // the back in that order, so a widget lower on screen is drawn in front.
    void LayoutAttachedWidgets();
    bool AreAttachedWidgetsShown() const { return m_attachedWidgetsShown; }
    const std::list<AttachedWidget*>& GetAttachedWidgets() const { return m_attachedWidgets; }
    const ViewOffset& GetViewOffset(ViewKind kind) const { return m_viewOffsets[size_t(kind)]; }
    bool IsHighlightShown() const { return m_showHighlight; }
    bool AreArrowsShown() const { return m_showArrows; }
    void SetHighlightShown(bool shown) { m_showHighlight = shown; }
    void SetArrowsShown(bool shown) { m_showArrows = shown; }

    // ---- speeds, clock and HUD buttons
    // Null for an index other than 0 to 4.
    CEGUI::RadioButtonEx* GetSpeedButton(int index) const;
    // The button of the first speed equal to the factor ("Play" when none);
    // a newly selected button sets its speed.
    void SelectGameSpeedButton(float factor);
    void EnableSpeedButtons(bool enabled);
    // Paused while on; landscaping offered while on and allowed.
    void SetLandscapingPhase(bool on, bool allow);
    // A working day is 8 hours from 9 to 16 o'clock, a month 20 days, a year 12 months.
    void SetClockTime(uint32_t seconds);
    // The localised name of a floor; a floor without a name in the texts by its
    // number above the ground floor.
    static CEGUI::String GetFloorName(int16_t floor);
    void ShowTerminateMissionWindow();
    // The end-of-project window, which lives until the interface is taken down.
    void OpenEndGameWindow();
    EndGameWindow* GetEndGameWindow() const { return m_endGameWindow.get(); }
    // The hired advisor's images on its HUD button; missing images leave the old ones.
    void SetAdvisorButtonImages(const HiredAdvisor& advisor);

    // ---- debugging aids and the tutorial
    GameEngine& GetEngine() const { return m_engine; }
    DebugConsole& GetDebugConsole() { return m_debugConsole; }
    void ToggleDebugConsole();
    VaderTool& GetVaderTool() { return m_vaderTool; }
    // Shows the tree tool with the task master's work, or hides it.
    void ToggleVaderTool();
    TutorialArrows* GetTutorialArrows() const { return m_tutorialArrows.get(); }

    // ---- how-to-play
    void ToggleHowToPlayWindow();
    // The page window shown now.
    CEGUI::Window* GetHowToPlayPage() const;
    // "Page_<topic>_<n>" windows, the whole name.
    static bool IsHowToPlayPageName(const std::string& name);

    // Messages 47, 53 and 108.
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

private:
    CEGUI::Window* Widget(const char* name) const;
    void CreateDefaultTooltip();
    void DestroyDefaultTooltip();
    void OnPostLoad();
    void CreateOrganizationColumns();
    OrganizationWindow::Services OrganizationServices() const;
    void ConnectServices();
    void DisconnectServices();
    void ConnectTutorialServices();
    // The test variables of the interface and the engine; 0 for the others.
    int32_t TutorialValue(const Tutorial::Variable& variable) const;
    // The HUD buttons.
    void InitCameraButtons();
    void InitSpeedButtons();
    void InitDisplaySwitches();
    void InitTerminateWindow();
    void InitClock();
    void SerializeDisplaySwitches(Tarnwick::Serializer& serializer);
    bool OnSpeedButtonChanged(const CEGUI::EventArgs& args);
    bool OnBlueprintSwitchChanged(const CEGUI::EventArgs& args);
    bool OnNeedArrowsSwitchChanged(const CEGUI::EventArgs& args);
    bool OnTerminateMissionValidated(const CEGUI::EventArgs& args);
    // The how-to-play window.
    void InitHowToPlay();
    void BuildHowToPlayTree(CEGUI::Window* window, CEGUI::TreeView::Node* node);
    bool OnHowToPlayPageSelected(const CEGUI::EventArgs& args);

    GameEngine& m_engine;
    Tarnwick::GUIWidgetHandler* m_widgets;
    std::shared_ptr<InfoTextDisplay> m_infoText;
    DebugConsole m_debugConsole;
    bool m_showHighlight = true;
    bool m_showArrows = true;
    std::array<std::unique_ptr<Advisor>, AdvisorCount> m_advisors;
    std::unique_ptr<InfoWindow> m_infoWindow;
    bool m_setUp = false;
    CEGUI::TLClock* m_clock = nullptr;
    CEGUI::Window* m_sheet = nullptr;
    std::array<ViewOffset, ViewKindCount> m_viewOffsets{};
    CEGUI::Window* m_coordinates = nullptr;
    VaderTool m_vaderTool;
    std::shared_ptr<OrganizationWindow> m_organizationWindow;
    int32_t m_organizationKey = -1;
    std::list<AttachedWidget*> m_attachedWidgets;
    // The layout's working lists, kept from one camera move to the next.
    struct LayoutKey {
        float y;
        size_t order;
        AttachedWidget* widget;
    };
    std::vector<LayoutKey> m_layoutKeys;
    std::vector<CEGUI::Window*> m_layoutWindows;
    WindowStacking m_stacking;
    bool m_attachedWidgetsShown = true;
    std::shared_ptr<TraceToolsWindow> m_traceTools;
    std::unique_ptr<EndGameWindow> m_endGameWindow;
    std::unique_ptr<SiteToolButtons> m_siteToolButtons;
    std::unique_ptr<Menu::InGameMenu> m_inGameMenu;
    std::unique_ptr<TutorialArrows> m_tutorialArrows;
};

} // namespace Build
