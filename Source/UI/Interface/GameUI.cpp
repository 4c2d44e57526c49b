#include "UI/Interface/GameUI.h"
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include "Core/Shell/GameEngine.h"
#include "Core/GameTime.h"
#include "Construction/CheckLists/ICheckListView.h"
#include "Mechanics/Projects/ProjectServices.h"
#include "UI/CheckLists/CheckListWindow.h"
#include "Text/LocalizedWidgetManager.h"
#include "Tools/ExceptionLog.h"
#include "UI/Interface/ArchitectButton.h"
#include "UI/Interface/ShellLayout.h"
#include "UI/Interface/TraceToolsWindow.h"
#ifdef TERVANE_WITH_WIDGETS
#include "ClassicPushButton.h"
#endif

namespace Build {

namespace {
// The selected speed shows by its label's colour.
void MarkSpeedButton(CEGUI::Window* button, bool selected) {
#ifdef TERVANE_WITH_WIDGETS
    if (auto* classic = dynamic_cast<CEGUI::ClassicPushButton*>(button))
        classic->setNormalTextColour(CEGUI::Colour(selected ? 0xFF3C8C3C : 0xFF000000));
#else
    (void)button;
    (void)selected;
#endif
}
} // namespace

GameUI::GameUI(GameEngine& engine)
    : m_engine(engine), m_attachedWidgets([&engine](int32_t type) { return engine.IsAttachedWidgetShown(type); }) {}

GameUI::~GameUI() {
    CheckListViews::Get().create = nullptr;
    CheckListViews::Get().interfaceDestroyed();
    ProjectServices::Get().showText = nullptr;
    m_architectButton.reset();
    m_traceTools.reset();
}

void GameUI::LoadLayout() {
    m_layout = std::make_unique<ShellLayout>("ShellInGame.layout");
    for (int i = 0; i < 5; ++i) m_layout->OnClicked(SpeedButtons[i], [this, i] { SelectSpeed(i); });
    m_layout->OnClicked("Menu", [this] { m_engine.SetNextState(GameEngine::StateMainMenu); });
    m_traceTools = std::make_unique<TraceToolsWindow>(m_layout->GetRoot());
    m_architectButton = std::make_unique<ArchitectButton>(m_layout->GetRoot());
    m_layout->Show();
    // The budget's texts go to the bar's windows of the same names.
    ProjectServices::Get().showText = [this](const std::string& window, const std::string& text) {
        m_layout->Get(window)->setText(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
    };
    SetClockTime(m_engine.GetGameTime().GetSeconds());
    SelectGameSpeedButton(m_engine.GetGameSpeeds()[2]);
    CheckListViews::Get().create = &CheckListWindow::Create;
    CheckListViews::Get().interfaceCreated();
}

void GameUI::ShowTerminateMission() {
    if (!m_layout) return;
    m_layout->Get("TerminateMissionWindowInformationText")
        ->setText(Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string(TerminateMissionTextId)));
    m_layout->Get("TerminateMissionWindow")->setVisible(true);
}

void GameUI::RefreshAttachedWidgets() { m_attachedWidgets.Refresh(m_engine.GetCurrentFloor()); }

CEGUI::Window* GameUI::GetRootWindow() const { return m_layout ? m_layout->GetRoot() : nullptr; }

void GameUI::AddWindowToRoot(CEGUI::Window* window) {
    CEGUI::Window* root = GetRootWindow();
    if (!root || !window) return;
    root->addChild(window);
    window->moveToBack();
}

void GameUI::ShowTraceToolsWindow(int mode, int flag) {
    if (m_traceTools) m_traceTools->Show(mode, flag);
}

void GameUI::HideTraceToolsWindow() {
    if (m_traceTools) m_traceTools->Hide();
}

void GameUI::SetClockTime(uint32_t seconds) {
    if (!m_layout) return;
    GameTime time(seconds);
    auto number = [](unsigned value, const char* format) {
        char text[16];
        std::snprintf(text, sizeof text, format, value);
        return CEGUI::String(text);
    };
    m_layout->Get("Clock")->setText(Tarnwick::LocalizedWidgetManager::GetInstance().GetTextWithValues(
        ClockText, {{"%day", number(time.GetDayOfMonth(), "%u")},
                    {"%month", number(time.GetMonth(), "%u")},
                    {"%hour", number(time.GetHourOfDay(), "%02u")},
                    {"%minute", number((seconds / GameTime::Minute) % 60, "%02u")}}));
}

void GameUI::InspectBlock(const GridPosition& block) {
    Tarnwick::ExceptionLog::GetInstance().Trace("Block inspected: " + std::to_string(block.x) + " " +
                                                std::to_string(block.floor) + " " + std::to_string(block.z));
}

void GameUI::SelectGameSpeedButton(float factor) {
    int index = m_engine.GetSpeedIndex(factor);
    SelectSpeed(index < 5 ? index : 2);
}

void GameUI::SelectSpeed(int index) {
    m_selectedSpeed = index;
    if (m_layout)
        for (int i = 0; i < 5; ++i) MarkSpeedButton(m_layout->Get(SpeedButtons[i]), i == index);
    m_engine.SetGameSpeed(index);
}

} // namespace Build
