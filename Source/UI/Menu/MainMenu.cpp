#include "UI/Menu/MainMenu.h"
#include "Core/Shell/GameEngine.h"
#include "Mechanics/Projects/LevelMetrics.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "UI/Interface/ShellLayout.h"

namespace Build {

MainMenu::MainMenu(GameEngine& engine)
    : m_engine(engine), m_layout(std::make_unique<ShellLayout>("ShellMenu.layout")),
      m_metrics(std::make_unique<LevelMetrics>()) {
    // Play starts the current project on the level of its estate.
    m_level = m_metrics->GetEntry(ProjectManager::GetInstance().RequireCurrentProject().GetEstate()).name;
    m_layout->OnClicked(PlayButton, [this] {
        m_engine.SetRequestedLevel(m_level);
        m_engine.SetNextState(GameEngine::StateLevel);
    });
    m_layout->OnClicked(QuitButton, [this] { m_engine.SetNextState(GameEngine::StateQuit); });
}

MainMenu::~MainMenu() = default;

void MainMenu::ShowScreen(int screen) {
    m_screen = screen;
    m_layout->Show();
}

} // namespace Build
