/*
 * Builds a table of steps, one for each slot of SaveOrder, and runs it over the serializer.
 * Nothing is transferred while the steps are being set; that happens in the Run call at the end.
 * The same steps serve saving and loading, and those that differ ask the serializer for its
 * direction. They work on the engine's own values through m_parts, so what is read lands there
 * directly, and some steps depend on what an earlier one left behind.
 */
#include "Core/Shell/LevelSaveOrder.h"
#include <memory>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Architect.h"
#include "Construction/BuildingSite.h"
#include "Construction/Decorations/DecorableManager.h"
#include "Construction/Landscaping/LandscapingFactory.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Camera/GameCamera.h"
#include "Core/GameClock.h"
#include "Core/Profile/PlayerProfile.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveBlocks.h"
#include "Core/Save/SaveOrder.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/GameScene.h"
#include "Core/Scene/SelectionMark.h"
#include "Core/Scene/WeatherEffects.h"
#include "Core/Shell/GameEngine.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Logistics/TrafficManager.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Workforce/AdvisorManager.h"
#include "Mechanics/Workforce/BonusCatalog.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "Mechanics/Weather/WeatherGenerator.h"
#include "UI/Interface/GameUI.h"

namespace Build {

void LevelSaveOrder::Serialize(GameSerializer& s) {
    Parts& e = m_parts;
    SaveOrder order;
    order.Set(SaveOrder::EngineState, [](GameSerializer& s) { s.SerializeEngineState(); });
    // One function serves both slots, so the projects' block has the same content in either place.
    auto projects = [](GameSerializer& s) { ProjectManager::GetInstance().Serialize(s); };
    order.Set(SaveOrder::ProjectManagerAfterEngine, projects);
    order.Set(SaveOrder::ProjectManagerBeforeVersion53, projects);
    order.Set(SaveOrder::ActorList, [&](GameSerializer& s) { SaveBlocks::ActorList(s, e.graphics); });
    order.Set(SaveOrder::ActorBrains, [&](GameSerializer& s) { SaveBlocks::ActorBrains(s, e.graphics); });
    order.Set(SaveOrder::NamedActors, [&](GameSerializer& s) { SaveBlocks::NamedActors(s, e.namedActors); });
    order.Set(SaveOrder::Camera, [&](GameSerializer& s) {
        // A missing camera ends the save or load with an exception, as do a missing architect and
        // missing logistics. The optional parts further down are passed over instead.
        if (!e.camera) throw Tarnwick::Serializer::InvalidStream("No camera to save");
        e.camera->Serialize(s);
    });
    order.Set(SaveOrder::SelectionMarks, [&](GameSerializer& s) {
        // marks is a reference to the owner's pointer, so a mark made here stays with the owner
        // after the run.
        if (!e.marks) e.marks = std::make_unique<SelectionMark>();
        e.marks->Serialize(s);
    });
    order.Set(SaveOrder::Scene, [](GameSerializer& s) {
        GameScene& scene = GameScene::GetInstance();
        if (s.IsWriting()) return scene.Serialize(s);
        // On reading, the weather generator is given to the scene before the scene reads its
        // block. The plain pointer is taken first because the move hands the effects over to the
        // generator. The node is hung on the ground floor only after the scene was read, so that
        // the floor asked for is the loaded scene's.
        auto effects = std::make_unique<WeatherEffects>();
        WeatherEffects* node = effects.get();
        scene.SetWeather(std::make_shared<WeatherGenerator>(std::move(effects)));
        scene.Serialize(s);
        BuildingSiteScene::GetInstance().GetFloor(scene.GetGroundFloor()).AddChild(node);
    });
    order.Set(SaveOrder::Architect, [&](GameSerializer& s) {
        if (!e.architect) throw Tarnwick::Serializer::InvalidStream("No architect in the level");
        e.architect->Serialize(s);
    });
    order.Set(SaveOrder::Logistics, [&](GameSerializer& s) {
        if (!e.logistics) throw Tarnwick::Serializer::InvalidStream("No logistics in the level");
        e.logistics->Serialize(s);
    });
    // A manager that is null gets no step at all. The pointers are copied into the steps, so these
    // do not go back to the parts when they run.
    if (e.taskMaster) {
        TaskMaster* master = e.taskMaster;
        order.Set(SaveOrder::TaskMasterPendingReset, [master](GameSerializer&) { master->Reset(); });
        order.Set(SaveOrder::TaskMaster, [master](GameSerializer& s) { master->Serialize(s); });
    }
    if (HumanResource* workers = e.humanResource)
        order.Set(SaveOrder::HumanResource, [workers](GameSerializer& s) { workers->Serialize(s); });
    if (CrewManagement* crews = e.crewManagement)
        order.Set(SaveOrder::CrewManagement, [crews](GameSerializer& s) { crews->Serialize(s); });
    // The catalogue is program-wide, yet its step is set only together with the workers' one.
    if (e.humanResource)
        order.Set(SaveOrder::BonusCatalogue, [](GameSerializer& s) { BonusCatalog::GetInstance().Serialize(s); });
    if (AdvisorManager* advisors = e.advisors)
        order.Set(SaveOrder::HiredAdvisors, [advisors](GameSerializer& s) { advisors->Serialize(s); });
    if (BuildingSite* site = e.buildingSite)
        order.Set(SaveOrder::BuildingSite, [site](GameSerializer& s) { site->Serialize(s); });
    if (DecorableManager* decorations = e.decorableManager)
        order.Set(SaveOrder::Decorables, [decorations](GameSerializer& s) { decorations->Serialize(s); });
    order.Set(SaveOrder::LandscapingMarks, [](GameSerializer& s) { LandscapingFactory::GetInstance().Serialize(s); });
    order.Set(SaveOrder::Profile, [&](GameSerializer& s) {
        const uint32_t version = s.GetVersion();
        // The profile block goes one of three ways. A tut file, or an old version that is not a
        // sav, passes it through a scratch profile, which leaves the player's own untouched. A sav
        // uses the real profile, and a newer file of neither kind has no block here. With both
        // flags set, tut wins.
        if (e.savedAsTut || (version < SaveVersion::ReplayWithoutProfile && !e.savedAsSav)) {
            PlayerProfile scratch;
            scratch.Serialize(s);
        } else if (e.savedAsSav) {
            e.profile.Serialize(s);
        }
    });
    order.Set(SaveOrder::PinnedWidgetsReset, [&](GameSerializer&) {
        if (e.ui) e.ui->ClearAttachedWidgets();
    });
    order.Set(SaveOrder::BuildingManager,
              [](GameSerializer& s) { BuildingConstruction::BuildingManager::GetInstance().Serialize(s); });
    order.Set(SaveOrder::Budget, [](GameSerializer& s) { Budget::GetInstance().Serialize(s); });
    order.Set(SaveOrder::CurrentInputMode, [&](GameSerializer& s) {
        // The camera's floor is noted before the input modes are read; the CameraFloor step puts
        // it back, so it has to run after this one.
        if (s.IsReading()) m_floorBeforeModes = e.camera ? e.camera->GetCurrentFloor() : 0;
        int32_t mode = e.currentInputMode;
        s.SerializeInt(mode);
        if (s.IsReading()) {
            // The value is checked in the local copy before the engine's mode is set. Valid modes
            // run from 0 to MenuSlot - 1, so both -1 and MenuSlot itself are refused.
            if (mode < 0 || mode >= GameEngine::MenuSlot) {
                s.Refuse("The input mode " + std::to_string(mode) + ", which is no mode,");
            }
            e.currentInputMode = mode;
        }
    });
    order.Set(SaveOrder::InputModes, [&](GameSerializer& s) {
        if (e.serializeInputModes) e.serializeInputModes(s);
    });
    order.Set(SaveOrder::ConnectPostLoad, [&](GameSerializer& s) {
        // The callback is copied into the connected function, so that it does not depend on this
        // object or its parts when it is called later.
        if (e.postLoad) s.ConnectPostLoad([postLoad = e.postLoad](Tarnwick::Serializer&) { postLoad(); });
    });
    order.Set(SaveOrder::ExcavationArea, [](GameSerializer& s) { SaveBlocks::ExcavationArea(s); });
    order.Set(SaveOrder::GameTime, [&](GameSerializer& s) {
        // Both times go through local copies, and the clock is set only on reading, so a save
        // leaves it unchanged.
        GameTime time = e.clock.GetTime();
        GameTime hourMark = e.clock.GetHourMark();
        time.Serialize(s);
        hourMark.Serialize(s);
        if (s.IsReading()) {
            e.clock.SetTime(time);
            e.clock.SetHourMark(hourMark);
            if (e.ui) e.ui->SetClockTime(time.GetSeconds());
        }
    });
    order.Set(SaveOrder::CameraFloor, [&](GameSerializer&) {
        if (e.camera) e.camera->SetCurrentFloor(m_floorBeforeModes);
    });
    order.Set(SaveOrder::DeliveryArea, [&](GameSerializer& s) {
        // The step leaves no sign of a missing area in the stream, so a level has to be read with
        // or without one just as it was written.
        if (e.deliveryArea) e.deliveryArea->Serialize(s);
    });
    order.Set(SaveOrder::Interface, [&](GameSerializer& s) {
        // A level without an interface (a headless run) saves none.
        if (!e.ui) return;
        e.ui->Serialize(s);
        // Tests the mode that the CurrentInputMode step sets on reading, so that step has to come
        // first.
        if (s.IsReading() && e.currentInputMode == GameEngine::ModeNormal) e.ui->HideTraceToolsWindow();
    });
    // The three flag steps below hold this local function by reference, which is sound because
    // they run before Serialize returns.
    auto flag = [](GameSerializer& s, bool& value) { s.SerializeByte(value); };
    order.Set(SaveOrder::LandscapingFlag, [&](GameSerializer& s) { flag(s, e.landscapingPhase); });
    order.Set(SaveOrder::LockFlag, [&](GameSerializer& s) { flag(s, e.locked); });
    order.Set(SaveOrder::ReplayFlag, [&](GameSerializer& s) { flag(s, e.replay); });
    // The landscaping phase read is the engine's flag: its mode switch comes with the input modes.
    order.Set(SaveOrder::DisplayedLayer, [&](GameSerializer& s) {
        int32_t layer = e.displayedLayer;
        s.SerializeInt(layer);
        if (!s.IsReading()) return;
        // Blueprint, building or future.
        if (layer < RoomLayer::Blueprint || layer > RoomLayer::Future)
            s.Refuse("The displayed layer " + std::to_string(layer) + ", which is no layer that shows,");
        // With a callback set, displayedLayer is not written here; storing the value is then up to
        // the callback.
        if (e.setDisplayedLayer)
            e.setDisplayedLayer(layer);
        else
            e.displayedLayer = layer;
    });
    if (VehiclePark* park = e.vehiclePark)
        order.Set(SaveOrder::VehiclePark, [park](GameSerializer& s) { park->Serialize(s); });
    order.Set(SaveOrder::TrafficManager, [](GameSerializer& s) { Traffic::TrafficManager::GetInstance().Serialize(s); });
    // Has to stay the last statement: a step set after it would not run, and the steps refer to
    // locals that end with this method.
    order.Run(s);
}

} // namespace Build
