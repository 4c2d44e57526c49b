/*
 * Writes the running level or the player's profile to a file and reads it back. Saving and loading
 * a level both pass through Serialize, which gives the engine's parts to one save order, so the
 * two directions cannot drift apart. The engine's flags for the kind of save are set from the file
 * name before that, because the save order receives them. A load checks the header, writes the
 * level to a temporary save, then replaces the level; if that fails, the temporary save is read
 * back by the same path. Failures travel as exceptions up to the public methods, which turn them
 * into a message.
 */
#include "Core/Shell/GameSaves.h"
#include "Entities/BrainFactory.h"
#include "Entities/Brains/BrainAnimation.h"
#include <filesystem>
#include <memory>
#include "BaseActor.h"
#include "Construction/BuildingSite.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Input/IInputManager.h"
#include "Core/Messages/EmptyMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Profile/PlayerProfile.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveBlocks.h"
#include "Core/Save/SaveNames.h"
#include "Core/Save/SaveOrder.h"
#include "Core/Scene/GameScene.h"
#include "Core/Scene/SelectionMark.h"
#include "Core/Scene/WeatherEffects.h"
#include "Core/Shell/GameEngine.h"
#include "Core/Shell/LevelSaveOrder.h"
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreSceneManager.h>
#include "Graphics/TarnOgreSceneManager_Base.h"
#include "Entities/ActorExFactory.h"
#include "Graphics/Actor.h"
#include "Graphics/Engine.h"
#include "MessageBox.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Weather/WeatherGenerator.h"
#include "Mechanics/Logistics/TrafficManager.h"
#include "Messenger.h"
#include "SequenceManager.h"
#include "Settings.h"
#include "Text/TextResourceReader.h"
#include "Tools/AtomicFile.h"
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Stream.h"
#include "UI/Interface/GameUI.h"

namespace Build {

namespace {

constexpr const char* LastSaveKey = "/SETTINGS/GAME/LASTSAVE";

void Post(unsigned id) {
    EmptyMessage message(id);
    Tarnwick::Messenger::GetInstance().Post(message);
}

// The text on the interface's info line for a moment, and in the trace.
void ShowInfo(GameUI* ui, uint32_t textId) {
    std::string text;
    try {
        text = Tarnwick::TextResourceReader::GetInstance().GetText(textId).GetUtf8();
    } catch (const Tarnwick::TextResourceReader::BadID&) {
        // An id without a text is shown as its number, so a missing text 281 reads "281" and does
        // not turn a finished save into an error.
        text = std::to_string(textId);
    }
    Tarnwick::ExceptionLog::GetInstance().Trace("Info: " + text);
    // The text is UTF-8. The cast picks the CEGUI::String constructor that decodes it; the one for
    // plain char would take each byte as a character and garble letters outside ASCII.
    if (ui) ui->ShowInfoText(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.c_str())));
}

// The version is read, then the serializer knows it.
void OpenForReading(GameSerializer& s, const std::string& path) {
    uint32_t version = 0;
    s.Open(path, Tarnwick::Stream::ReadMode, version);
}

// Closes a read that failed without resolving what it queued.
void Abandon(GameSerializer& s) {
    s.SetFailed();
    // This also runs inside catch handlers that go on to report or rethrow the first error, so an
    // exception from Close is dropped here and cannot take its place.
    try {
        s.Close();
    } catch (...) {}
}

// What went wrong, without the introduction and the shutdown line of a fatal error.
std::string Reason(std::exception_ptr error) {
    // Rethrowing lets the handlers sort the error by type. They are tried from the top, so the one
    // for std::exception has to stay below the specific ones: placed first, it would take any of
    // them that derive from it and lose their own text.
    try {
        std::rethrow_exception(error);
    } catch (const Tarnwick::Error& e) {
        return e.GetMessage();
    } catch (const Tarnwick::Stream::StreamError& e) {
        return e.GetText();
    } catch (const Tarnwick::Serializer::InvalidStream& e) {
        return e.GetText().empty() ? "the save stream is invalid" : e.GetText();
    } catch (const Tarnwick::Serializer::DataNotYetAvailable& e) {
        return e.GetText().empty() ? "a saved object is missing" : e.GetText();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of an unknown kind";
    }
}

// The project's own name (its key), not its title in the player's language:
// it names the replay file and the project of a save.
std::string CurrentProjectName() {
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    return project ? project->GetKey() : std::string();
}

} // namespace

GameSaves::GameSaves(GameEngine& engine) : m_engine(engine), m_previousMaker(ActorExFactory::GetMaker()) {
    // The initializer list has already read the earlier maker, which this line replaces. The
    // factory now points into this object, so the destructor has to undo it.
    ActorExFactory::Install(&m_actorMaker);
}

GameSaves::~GameSaves() {
    // The earlier maker returns only if this object's maker is still installed; one that was
    // installed later is left in place.
    if (ActorExFactory::GetMaker() == &m_actorMaker) ActorExFactory::Install(m_previousMaker);
}

// The box writes its text to the log as well (the engine's log sink).
void GameSaves::ShowError(const std::string& text) {
    Platform::MessageBox::Show(ErrorCaption, text, Platform::MessageBox::Kind::Error);
}

bool GameSaves::SaveGame(const std::string& name, const std::string& picture) {
    if (!m_engine.m_saveAllowed) return false;
    if (!SaveNames::IsValidFileName(name)) {
        ShowError("The game was not saved: \"" + name +
                  "\" is not a save name (at most 20 letters, digits, '_', '+' "
                  "or ',')");
        return false;
    }
    // Serialize passes this flag and the next to the save order, so they must match the name
    // before Write runs.
    m_engine.m_savedAsSav = SaveNames::EndsWith(name, ".sav");
    // A ".tut" is read with a profile of its own: it is written with one too,
    // or the start state made by the game could not be loaded.
    m_engine.m_savedAsTut = SaveNames::EndsWith(name, ".tut");
    Tarnwick::Stream::CreateDirectories(SaveNames::Folder);
    const std::string path = SaveNames::PathOf(name);
    const std::string thumbnail = SaveNames::ThumbnailOf(path);
    if (picture.empty())
        m_engine.m_engine->SaveScreenshot(thumbnail);
    else
        Tarnwick::Stream::CopyFile(picture, thumbnail);
    Post(MSG_SAVEGAME_SAVING);
    try {
        Write(path);
    } catch (...) {
        ShowError("The game could not be saved in " + path + ": " + Reason(std::current_exception()));
        return false;
    }
    ShowInfo(m_engine.m_gameUI.get(), 281);
    // Only a ".sav" is remembered as the last save; writing a replay or a ".tut" leaves the
    // setting as it was.
    if (m_engine.m_savedAsSav) {
        Tarnwick::Settings& settings = Tarnwick::Settings::GetInstance();
        settings.SetString(LastSaveKey, name);
        settings.Save();
    }
    return true;
}

void GameSaves::Write(const std::string& path) {
    Tarnwick::AtomicFile file(path);
    GameSerializer s;
    uint32_t version = SaveHeader::Version;
    s.Open(file.GetTemporaryName(), Tarnwick::Stream::WriteMode, version);
    SaveHeader header;
    header.kind = SaveHeader::GameSave;
    header.level = m_engine.m_currentLevel;
    header.project = CurrentProjectName();
    header.Write(s, true);
    Serialize(s);
    // Everything before this went to the temporary name. The commit comes last, so an exception on
    // the way leaves the file at the path untouched.
    file.Commit(s);
}

SaveHeader GameSaves::CheckHeader(const std::string& path) {
    GameSerializer s;
    OpenForReading(s, path);
    SaveHeader header;
    header.Read(s);
    if (header.kind != SaveHeader::GameSave) s.Refuse("No saved game");
    if (header.level != m_engine.m_currentLevel)
        s.Refuse("A game saved on the level " + header.level + ", not on this one,");
    // Only the header was read, so the stream is given up and not closed normally, which would try
    // to resolve what was queued.
    Abandon(s);
    return header;
}

void GameSaves::Read(const std::string& path) {
    // Nothing keeps an actor deleted here, also when the read fails before the actors.
    Traffic::TrafficManager::ForgetActors();
    if (m_engine.m_buildingSite) m_engine.m_buildingSite->ReleaseActors();
    m_engine.m_engine->UnregisterAllActors();
    m_engine.m_selectionMark = std::make_unique<SelectionMark>();
    GameSerializer s;
    try {
        OpenForReading(s, path);
        SaveHeader header;
        header.Read(s);
        Serialize(s);
        // Bytes left over mean that the file does not match the save order, even though each block
        // could be read. The level counts as damaged then.
        if (s.HasMoreData()) s.Refuse("More bytes after the saved game");
    } catch (...) {
        Abandon(s);
        throw;
    }
    // A normal Close resolves what the blocks queued, so it is reached only after the whole body
    // was read.
    s.Close();
}

bool GameSaves::LoadGame(const std::string& name) { return Load(name, true); }

bool GameSaves::LoadGameAtLevelStart(const std::string& name) { return Load(name, false); }

bool GameSaves::Load(const std::string& name, bool announce) {
    // A ".tut" loads even where saving is not allowed; other names are turned away without a
    // message.
    const bool tutorial = Tarnwick::Stream::GetExtension(name) == "tut";
    if (!m_engine.m_saveAllowed && !tutorial) return false;
    if (!SaveNames::IsValidFileName(name)) {
        ShowError("No game was loaded: \"" + name + "\" is not a save name");
        return false;
    }
    m_engine.m_savedAsSav = SaveNames::EndsWith(name, ".sav");
    m_engine.m_replay = SaveNames::EndsWith(name, ".replay");
    m_engine.m_savedAsTut = SaveNames::EndsWith(name, ".tut");
    const std::string path = SaveNames::PathOf(name);
    if (!Tarnwick::Stream::FileExists(path)) return false;

    // The file is read into the running level only once its head holds; the
    // level as it was is kept aside first, and put back when the body fails.
    try {
        // The order matters: a header of the wrong kind or level is refused before anything in the
        // running level is touched, and the copy must be complete before Read clears the actors.
        // If either step fails, no loading message has been posted and the level goes on.
        CheckHeader(path);
        Write(BeforeLoadFile);
    } catch (...) {
        ShowError("The saved game " + name + " was not loaded: " + Reason(std::current_exception()));
        return false;
    }
    // One load, 47 to 2, also when the level is put back.
    Post(MSG_SAVEGAME_LOADING);
    bool loaded = true;
    try {
        Read(path);
    } catch (...) {
        loaded = false;
        // Kept as text now, because inside the inner handler current_exception names the second
        // failure, and that message reports both.
        std::string reason = Reason(std::current_exception());
        try {
            Read(BeforeLoadFile);
            ShowError("The saved game " + name + " is damaged and was not loaded: " + reason);
        } catch (...) {
            ShowError("The saved game " + name + " is damaged (" + reason + ") and the level could not be put back (" +
                      Reason(std::current_exception()) + "): the level ends");
            m_engine.SetNextState(GameEngine::StateMainMenu);
        }
    }
    // The overload with an error code does not throw, so a temporary save that cannot be removed
    // does not spoil the load.
    std::error_code ignored;
    std::filesystem::remove(BeforeLoadFile, ignored);
    if (announce) Post(MSG_SAVEGAME_LOADED);
    if (!loaded) return false;
    m_engine.SetGameSpeed(0);
    if (m_engine.m_gameUI) m_engine.m_gameUI->SelectGameSpeedButton(m_engine.m_gameSpeeds[0]);
    ShowInfo(m_engine.m_gameUI.get(), 280);
    return true;
}

void GameSaves::Serialize(GameSerializer& s) {
    GameEngine& e = m_engine;
    // The list is filled by position, so its order must follow the members of Parts. PostLoad and
    // the setter for the layer go in as callbacks, to be called by the save order.
    LevelSaveOrder::Parts parts{*e.m_engine, e.m_namedActors, e.m_camera.get(), e.m_selectionMark, e.m_clock,
                                e.m_profile, e.m_gameUI.get(), e.m_architect.get(), e.m_logistics.get(), e.m_savedAsSav,
                                e.m_savedAsTut, e.m_currentInputMode, e.m_landscapingPhase, e.m_locked, e.m_replay,
                                e.m_displayedLayer, [this] { PostLoad(); },
                                [&e](int layer) { e.SetDisplayedLayer(layer); },
                                // The modes not built yet have no block.
                                [&e](GameSerializer& serializer) {
                                    // The blocks follow the slot order, and an empty slot writes
                                    // nothing, not even a mark. A read therefore lines up only if
                                    // the same slots are filled as when the save was written.
                                    for (int slot = 0; slot < GameEngine::MenuSlot; ++slot)
                                        if (e.m_inputModes[size_t(slot)])
                                            e.m_inputModes[size_t(slot)]->Serialize(serializer);
                                },
                                e.m_deliveryArea.get(),
                                e.m_taskMaster.get(),
                                e.m_humanResource.get(),
                                e.m_crewManagement.get(),
                                &e.m_advisors,
                                e.m_buildingSite.get(),
                                e.m_decorableManager.get(),
                                e.m_vehiclePark.get()};
    LevelSaveOrder(parts).Serialize(s);
}

void GameSaves::PostLoad() {
    // The camera may have been loaded on another floor than the mode last had, so the mode is
    // given the camera's floor.
    if (IInputManager* mode = m_engine.m_inputModes[size_t(m_engine.m_currentInputMode)].get())
        if (m_engine.m_camera) mode->SetFloor(m_engine.m_camera->GetCurrentFloor());
    if (m_engine.m_gameUI) m_engine.m_gameUI->RefreshAttachedWidgets();
    // The save's actors were made without a place in the scene: named ones
    // stand on their floors, any other under the scene's root.
    m_engine.AttachNamedActorsToFloors();
    Tarnwick::Graphics::Engine& graphics = Tarnwick::Graphics::Engine::GetInstance();
    // This must follow the attaching of the named actors: they have a parent by now and are
    // skipped. The parent test is needed because Ogre throws when a node that already has a parent
    // is added to another.
    if (Ogre::SceneManager* scene = graphics.GetSceneManager())
        for (Tarnwick::BaseActor* actor : graphics.GetActors())
            if (auto* node = dynamic_cast<Tarnwick::Graphics::Actor*>(actor); node && !node->getParent())
                scene->getRootSceneNode()->addChild(node);
}

// Unlike CheckHeader, this compares neither kind nor level, so it can describe a save of any
// level. Errors go to the caller.
SaveHeader GameSaves::ReadSaveHeader(const std::string& name) {
    GameSerializer s;
    OpenForReading(s, SaveNames::PathOf(name));
    SaveHeader header;
    header.Read(s);
    Abandon(s);
    return header;
}

bool GameSaves::SaveProfile(const std::string& name) {
    try {
        Tarnwick::Stream::CreateDirectories(SaveNames::Folder);
        Tarnwick::AtomicFile file(SaveNames::PathOf(name));
        GameSerializer s;
        uint32_t version = SaveHeader::Version;
        s.Open(file.GetTemporaryName(), Tarnwick::Stream::WriteMode, version);
        SaveHeader header;
        header.kind = SaveHeader::ProfileFile;
        header.Write(s, false);
        m_engine.m_profile.Serialize(s);
        file.Commit(s);
    } catch (...) {
        ShowError("The profile could not be saved: " + Reason(std::current_exception()));
    }
    return true;
}

bool GameSaves::LoadProfile(const std::string& name) {
    // Read whole into a profile of its own: a damaged file changes nothing.
    PlayerProfile read;
    GameSerializer s;
    try {
        OpenForReading(s, SaveNames::PathOf(name));
        SaveHeader header;
        header.Read(s);
        read.Serialize(s);
        // Close belongs inside the try block: a fault found while it resolves the data still
        // counts as a damaged file, and the engine's profile is replaced only after it succeeds.
        s.Close();
    } catch (...) {
        // The exact reason goes to the log, while the player sees the fixed text.
        Tarnwick::ExceptionLog::GetInstance().Trace("Profile " + name + ": " + Reason(std::current_exception()));
        Abandon(s);
        Platform::MessageBox::Show(ErrorCaption, ProfileError, Platform::MessageBox::Kind::Error);
        return false;
    }
    m_engine.m_profile = read;
    return true;
}

void GameSaves::EndGame() {
    m_engine.m_locked = false;
    m_engine.m_menuEntryMode = ProjectManager::GetInstance().GetMode();
    if (!m_engine.m_saveAllowed) {
        Tarnwick::ExceptionLog::GetInstance().LogWarning("No replay of the project is written: saving is not allowed",
                                                         __FILE__, TARNWICK_STAMP, __LINE__);
    } else {
        // The flag is up only around the save, because Serialize passes it to the save order.
        // SaveGame catches a failed write itself, so after one the flag is still lowered and the
        // end window still opens.
        m_engine.m_replay = true;
        SaveGame(GameEngine::GetReplayFileName(CurrentProjectName()), "");
        m_engine.m_replay = false;
    }
    Tarnwick::SequenceManager::GetInstance().Clear();
    if (m_engine.m_gameUI) m_engine.m_gameUI->OpenEndGameWindow();
}

} // namespace Build
