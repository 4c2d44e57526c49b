#pragma once
#include <string>
#include "Core/Save/SaveHeader.h"
#include "Entities/Scene/SceneActorMaker.h"

namespace Tarnwick {
class BaseActor;
}

namespace Build {

class GameEngine;
class GameSerializer;

// The game engine's saved games, quick saves, replays and profile files:
// what they hold (the save order of the running level), how they are written
// (whole or not at all) and how a load is refused or undone when its file is
// damaged.
class GameSaves {
public:
    static constexpr const char* ProfileError = "Exception when trying to load the savegame, probably corrupted one";
    static constexpr const char* ErrorCaption = "Error";
    // The level as it was before a load into it, kept while the load runs:
    // hidden, and no save name of the player's (SaveNames) can name it.
    static constexpr const char* BeforeLoadFile = "Data/Savegame/.before_load.tmp";

    // Installs the scene's actor classes in the actor factory while it lives.
    explicit GameSaves(GameEngine& engine);
    ~GameSaves();
    GameSaves(const GameSaves&) = delete;
    GameSaves& operator=(const GameSaves&) = delete;

    bool SaveGame(const std::string& name, const std::string& picture);
    // Reads a saved game into the running level (the quick-load keys). Once
    // a body was read, whole or refused and the level put back, message 2
    // ends the load that message 47 began.
    bool LoadGame(const std::string& name);
    // The load of a level start: the same, but message 2 is left to the level
    // start, which posts it once the engine listens.
    bool LoadGameAtLevelStart(const std::string& name);
    void Serialize(GameSerializer& serializer);
    SaveHeader ReadSaveHeader(const std::string& name);
    bool SaveProfile(const std::string& name);
    bool LoadProfile(const std::string& name);
    void EndGame();
    void PostLoad();

private:
    bool Load(const std::string& name, bool announce);
    // Writes the running level to the file; throws on any failure, leaving the old file.
    void Write(const std::string& path);
    // Reads a game save into the running level; throws when the file is damaged.
    void Read(const std::string& path);
    // The header of a game save of the running level, or an InvalidStream naming the fault.
    SaveHeader CheckHeader(const std::string& path);
    static void ShowError(const std::string& text);

    GameEngine& m_engine;
    SceneActorMaker m_actorMaker;
    ActorExFactory::IMaker* m_previousMaker;
};

} // namespace Build
