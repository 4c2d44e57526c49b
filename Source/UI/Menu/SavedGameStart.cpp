/*
 * Turns the name of a save file picked in a menu into engine requests. Start and StartReplay both
 * go through ReadHeader first, so no level, save or state is requested until the head has passed
 * its checks; a failed check ends in Refuse. What follows depends on the head: a profile is
 * loaded, a save of the running level and project is loaded in place, and other saves leave a
 * requested level, save and next state with the engine.
 */
#include "UI/Menu/SavedGameStart.h"
#include <CEGUI/String.h>
#include "Core/Save/SaveNames.h"
#include "Core/Shell/GameEngine.h"
#include "Mechanics/Projects/LevelMetrics.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Core/Shell/ErrorText.h"
#include "Tools/ExceptionLog.h"
#include "UI/Interface/InfoBox.h"
#include "UI/Menu/Menu.h"

namespace Build::Menu {

namespace {
// An empty level name matches nothing, even where an entry's own name is empty.
bool NamesLevel(const LevelMetrics& metrics, const std::string& level) {
    for (size_t estate = 0; estate < metrics.GetSize(); ++estate)
        if (!level.empty() && metrics.GetEntry(int32_t(estate)).name == level) return true;
    return false;
}
} // namespace

bool SavedGameStart::ReadHeader(const std::string& name, const LevelMetrics& metrics, SaveHeader& header,
                                std::string& reason) {
    if (!SaveNames::IsValidFileName(name)) {
        reason = "\"" + name + "\" is not a save name";
        return false;
    }
    // Whatever the read throws becomes a reason text, so callers meet one kind of failure.
    try {
        header = GameEngine::GetInstance().ReadSaveHeader(name);
    } catch (...) {
        reason = "the file " + name + " does not read: " + ErrorText::Of(std::current_exception());
        return false;
    }
    // Project and level are checked for game saves only; other kinds pass here, and callers look
    // at the kind themselves.
    if (header.kind != SaveHeader::GameSave) return true;
    ProjectManager& projects = ProjectManager::GetInstance();
    if (projects.GetProjects().find(header.project) == projects.GetProjects().end()) {
        reason = "the file " + name + " is of a project the game does not hold";
        return false;
    }
    if (!NamesLevel(metrics, header.level)) {
        reason = "the file " + name + " is of a level no estate names";
        return false;
    }
    return true;
}

bool SavedGameStart::Start(Menu& menu, const std::string& name, int profileState, bool closeMenu) {
    SaveHeader header;
    std::string reason;
    if (!ReadHeader(name, menu.GetLevelMetrics(), header, reason)) {
        Refuse("The game was not loaded: " + reason + ".");
        return false;
    }
    GameEngine& engine = GameEngine::GetInstance();
    if (header.kind != SaveHeader::GameSave) {
        // This branch returns before closeMenu is looked at, so it never closes the menu.
        if (!engine.LoadProfile(name)) return false;
        engine.SetNextState(profileState);
        return true;
    }
    ProjectManager& projects = ProjectManager::GetInstance();
    const std::string& level = engine.GetCurrentLevelName();
    // Level and project must both match; an empty current level name sends the save through the
    // else branch.
    if (!level.empty() && header.level == level && header.project == projects.GetCurrentName()) {
        engine.LoadGame(name);
    } else {
        projects.SetCurrentProject(header.project);
        engine.SetRequestedLevel(header.level);
        engine.SetRequestedSave(name);
        engine.SetNextState(GameEngine::StateLevelWithSave);
    }
    if (closeMenu) menu.Close();
    return true;
}

bool SavedGameStart::StartReplay(Menu& menu, const std::string& name) {
    SaveHeader header;
    std::string reason;
    if (!ReadHeader(name, menu.GetLevelMetrics(), header, reason) || header.kind != SaveHeader::GameSave) {
        // The reason is empty when the head read well but is not of a game save, hence the second
        // wording.
        Refuse("The replay was not started: " + (reason.empty() ? name + " is no replay" : reason) + ".");
        return false;
    }
    GameEngine& engine = GameEngine::GetInstance();
    engine.SetRequestedLevel(header.level);
    engine.SetRequestedSave(name);
    engine.SetNextState(GameEngine::StateLevelWithSave);
    return true;
}

void SavedGameStart::Refuse(const std::string& text) {
    Tarnwick::ExceptionLog::GetInstance().Trace(text);
    new InfoBox(InfoBox::Notice, "", CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.c_str())));
}

} // namespace Build::Menu
