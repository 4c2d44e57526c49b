// The level's build and tear-down: its managers, its interface and input
// modes, made in the order the tear-down deletes them backwards.
#include "Core/Shell/GameEngine.h"
#include "Core/Save/SaveNames.h"
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <OGRE/OgreFrustum.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreParticleSystem.h>
#include <OGRE/OgreRenderWindow.h>
#include "ActorModelManager.h"
#include "Construction/Architect.h"
#include "Construction/Building/SiteServices.h"
#include "Construction/BuildingSite.h"
#include "Construction/Decorations/DecorableManager.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Landscaping/LandscapingFactory.h"
#include "Construction/Sectors/SectorBlueprintCatalog.h"
#include "Core/GameTimeSource.h"
#include "Core/InfoMessages/InfoMessageManager.h"
#include "Entities/ActorExFactory.h"
#include "Entities/ActorServices.h"
#include "Entities/Scene/ActorEx.h"
#include "Entities/Scene/AnimationActor.h"
#include "Entities/Scene/FireworksNode.h"
#include "Core/ParseVector3.h"
#include "Core/Shell/GameArchitectServices.h"
#include "Entities/Brains/BrainAnimation.h"
#include "Graphics/Actor.h"
#include "Graphics/FrustumNode.h"
#include "Graphics/ParticleSystemNode.h"
#include "Construction/Needs/VehicleNeed.h"
#include "Construction/Needs/WorkerNeed.h"
#include "Mechanics/Logistics/AvailabilityRegistry.h"
#include "Mechanics/Logistics/DeliveryArea.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/TrafficManager.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "UI/Advisors/Advisor.h"
#include "Mechanics/Workforce/BonusCatalog.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "PathFinding/PathFinder.h"
#include "SequenceManager.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Input/KeyTextSource.h"
#include "Core/Keys/KeyShortcuts.h"
#include "Core/LevelConfiguration/LevelConfigurationReader.h"
#include "Construction/Sectors/SpecialAreaCatalog.h"
#include "Core/LocaleFolders.h"
#include "Core/RunReceivers.h"
#include "Core/Shell/ErrorText.h"
#include "Core/Shell/GameSaves.h"
#include "Core/Scene/SelectionMark.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/ReferenceLookups.h"
#include "Core/Messages/ObjectMessage.h"
#include "Core/GameTime.h"
#include "Construction/Landscaping/LandscapingInfo.h"
#include <map>
#include <optional>
#include "Construction/Sectors/Sector.h"
#include "Core/Shell/SingleInstanceGuard.h"
#include "Core/StartUpValues.h"
#include "Graphics/Engine.h"
#include "Graphics/InputListener.h"
#include "Core/Input/IInputManager.h"
#include "Core/Input/InputManagerModeNormal.h"
#include "Core/Input/InputManagerModeSector.h"
#include "Core/Input/InputManagerModePlaceCrane.h"
#include "Core/Input/InputManagerModePlaceFacility.h"
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Facilities/ToolFacility.h"
#include "Construction/Facilities/WorkFacility.h"
#include "Core/Input/InputManagerModePlaceLandscaping.h"
#include "Core/Input/InputManagerModePlaceHanging.h"
#include "Core/Input/InputManagerModePlaceLinking.h"
#include "Construction/Placeables/IPlacable.h"
#include "Core/Input/InputManagerModeScouring.h"
#include "Core/Input/InputManagerModeSpecialArea.h"
#include "Construction/Sectors/SpecialArea.h"
#include "Construction/Choices/ChoiceSet.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Sectors/SpecialAreaCatalog.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Shell/GameSectorServices.h"
#include "Construction/Building/NothingConstructible.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/ISectorServices.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "UI/Interface/SectorView.h"
#include "Core/Input/InputManagerModeSelect.h"
#include "UI/Interface/GameUI.h"
#include "Core/Level/DemoBuilding.h"
#include "Core/Level/DemoSiteEnd.h"
#include "Core/Messages/CrewMessage.h"
#include "UI/Interface/AttachedWidget.h"
#include "UI/Items/ItemManager.h"
#include "Core/Scene/GameScene.h"
#include "Core/Scene/GameSiteScene.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Sectors/SectorGrid.h"
#include "Graphics/SceneFileNode.h"
#include "Core/Scene/WeatherEffects.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Graphics/CorventOcclusionSceneManager.h"
#include "UI/Menu/LoadScreen.h"
#include "UI/Menu/MainMenu.h"
#include "Core/Messages/EmptyMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TimeMessage.h"
#include "Mechanics/Logistics/Handlers/ActorModelExRegistry.h"
#include "Mechanics/Logistics/LogisticsServices.h"
#include "Mechanics/Logistics/Storage/StorageFacility.h"
#include "Mechanics/Weather/WeatherGenerator.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Projects/ProjectServices.h"
#include "Messenger.h"
#include "Core/Messages/PaymentMessage.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Settings.h"
#include "Sound/SoundManager.h"
#include "TerminationRequest.h"
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Stream.h"
#include "Tools/Zobrel.h"
#include "Tools/ZobrelError.h"
#include "Tools/ZobrelItem.h"
#include "TLSoundification.h"

namespace Build {

// Builds and clears what a playable level runs on, and joins the parts with callbacks so that
// input modes, logistics and actors reach the engine without owning it. CreateLevelObjects makes
// the interface and the input modes, and with menuOnly stops after the select, normal and sector
// modes; CreateLevelManagers makes the managers and fills the shared service objects. Most
// callbacks capture the engine and read its members when called, so they follow whatever the
// member holds at that moment, null included. PurchaseIntoDeliveryArea is reached through one of
// these callbacks. DestroyLevelObjects undoes only CreateLevelObjects and leaves the managers
// standing.
void GameEngine::CreateLevelObjects(bool menuOnly) {
    // A level without a window has no interface: its model runs alone.
    if (!m_withoutWindow) m_gameUI = std::make_shared<GameUI>(*this);
    m_inputModes[ModeSelect] = std::make_unique<InputManagerModeSelect>();
    auto normal = std::make_unique<InputManagerModeNormal>();
    normal->SetBlockInspector([this](const GridPosition& block) {
        // The log names each clicked block, for whoever follows a player's clicks.
        Tarnwick::ExceptionLog::GetInstance().Trace("Block inspected: " + std::to_string(block.x) + " " +
                                                    std::to_string(block.floor) + " " + std::to_string(block.z));
        // The interface is tested on each click because a level without a window never makes one;
        // the trace above is still written then.
        if (m_gameUI) m_gameUI->ShowInfoAtBlock(block);
    });
    // The null test comes first, so without a delivery area the answer is false for any block and
    // IsInAisle is not called.
    normal->SetDeliveryAreaTest(
        [this](const GridPosition& block) { return m_deliveryArea && m_deliveryArea->IsInAisle(block); });
    m_inputModes[ModeNormal] = std::move(normal);
    auto sector = std::make_unique<InputManagerModeSector>();
    InputManagerModeSector::Hooks hooks;
    hooks.floorUp = [this] { FloorUp(); };
    // Leaving the mode goes through the engine, so the mode itself never changes which slot of
    // m_inputModes is current.
    hooks.quitMode = [this] { OnQuitMode(); };
    hooks.showLayer = [this](int32_t layer) { SetDisplayedLayer(layer); };
    hooks.hideTraceTools = [this] {
        if (m_gameUI) m_gameUI->HideTraceToolsWindow();
    };
    sector->SetHooks(std::move(hooks));
    m_inputModes[ModeSector] = std::move(sector);
    // The other modes come with their own work.
    if (menuOnly) return;
    // Beyond this point a menu-only build has empty placement slots, no availability registry and
    // no selection mark, so code that runs in both cases must test them for null.
    CreatePlacementModes();
    m_availabilityRegistry = std::make_unique<AvailabilityRegistry>();
    m_selectionMark = std::make_unique<SelectionMark>();
    BindKeys();
}

// Makes the modes that place things or mark areas and stores each in its own slot. The modes keep
// no pointer to the building site, logistics or architect from here; their hooks fetch it from the
// engine at each call, so these modes can be made before those managers exist. A hook that hands
// out such a pointer gives null while the manager is absent.
void GameEngine::CreatePlacementModes() {
    // Kept as a named lambda because two modes take a copy, scouring and linking; moving it into
    // the first would leave the second without a usable one.
    auto hideTraceTools = [this] {
        if (m_gameUI) m_gameUI->HideTraceToolsWindow();
    };
    auto scouring = std::make_unique<InputManagerModeScouring>();
    InputManagerModeScouring::Hooks scouringHooks;
    scouringHooks.showFloor = [this](int16_t floor) { SetCurrentFloor(floor); };
    scouringHooks.quitMode = [this] { OnQuitMode(); };
    scouringHooks.hideTraceTools = hideTraceTools;
    scouringHooks.lockFoundation = [this] {
        // Locking goes through the architect at the time of the call; with no architect the hook
        // does nothing and the scouring mode carries on.
        if (m_architect) m_architect->GetChoiceSet(NameRegistry::FoundationSet).Lock();
    };
    scouring->SetHooks(std::move(scouringHooks));
    m_inputModes[ModeScouring] = std::move(scouring);

    auto special = std::make_unique<InputManagerModeSpecialArea>();
    InputManagerModeSpecialArea::Hooks specialHooks;
    specialHooks.showFloor = [this](int16_t floor) { SetCurrentFloor(floor); };
    // This mode takes no closePanel argument and so passes false each time, while the placement
    // modes below hand their own choice through to SetNormalMode.
    specialHooks.normalMode = [this] { SetNormalMode(false); };
    specialHooks.buildingSite = [this] { return m_buildingSite.get(); };
    specialHooks.logistics = [this] { return m_logistics.get(); };
    specialHooks.landscapingPhase = [this] { return m_landscapingPhase; };
    // The mode asks the engine whether it is current instead of keeping a flag of its own, so the
    // two cannot disagree after a mode switch made elsewhere.
    specialHooks.isCurrentMode = [this] { return m_currentInputMode == ModeSpecialArea; };
    special->SetHooks(std::move(specialHooks));
    m_inputModes[ModeSpecialArea] = std::move(special);

    auto crane = std::make_unique<InputManagerModePlaceCrane>();
    // Shared by the crane, facility and hanging modes, so it is passed by copy at each SetHooks.
    // Do not turn the first use into a move: the later modes would then receive hooks whose
    // normalMode may be empty.
    InputManagerPlaceFixedSizeItem::Hooks placementHooks;
    placementHooks.normalMode = [this](bool closePanel) { SetNormalMode(closePanel); };
    crane->SetHooks(placementHooks);
    InputManagerModePlaceCrane::CraneHooks craneHooks;
    craneHooks.buildingSite = [this] { return m_buildingSite.get(); };
    // The rented crane joins the vehicles advisor's list; leaving the mode closes the advisor.
    craneHooks.showItemPanel = [this](Vehicle* vehicle, int32_t elementIndex) {
        // Both tests matter: there may be no interface, and the vehicle is dereferenced for its
        // number in the call below.
        if (m_gameUI && vehicle)
            m_gameUI->ForwardVehicleToVehiclesAdvisor(vehicle, int16_t(vehicle->GetNumber()), elementIndex);
    };
    craneHooks.closeVehiclesAdvisor = [this] {
        if (m_gameUI)
            if (Advisor* vehicles = m_gameUI->GetAdvisor(AdvisorVehicles)) vehicles->Open(false);
    };
    crane->SetCraneHooks(std::move(craneHooks));
    m_inputModes[ModePlaceCrane] = std::move(crane);

    auto facility = std::make_unique<InputManagerModePlaceFacility>();
    facility->SetHooks(placementHooks);
    facility->SetBuildingSite([this] { return m_buildingSite.get(); });
    m_inputModes[ModePlaceFacility] = std::move(facility);
    auto landscaping = std::make_unique<InputManagerModePlaceLandscaping>();
    // A set of its own, used once, which is why it can be moved where placementHooks above has to
    // be copied.
    InputManagerPlaceFixedSizeItem::Hooks landscapingPlacement;
    landscapingPlacement.normalMode = [this](bool closePanel) { SetNormalMode(closePanel); };
    landscaping->SetHooks(std::move(landscapingPlacement));
    InputManagerModePlaceLandscaping::LandscapingHooks landscapingHooks;
    landscapingHooks.buildingSite = [this] { return m_buildingSite.get(); };
    landscapingHooks.isCurrentMode = [this] { return m_currentInputMode == ModePlaceLandscaping; };
    landscaping->SetLandscapingHooks(std::move(landscapingHooks));
    m_inputModes[ModePlaceLandscaping] = std::move(landscaping);
    auto linking = std::make_unique<InputManagerModePlaceLinking>();
    InputManagerPlaceFixedSizeItem::Hooks linkingHooks;
    linkingHooks.normalMode = [this](bool closePanel) { SetNormalMode(closePanel); };
    linking->SetHooks(std::move(linkingHooks));
    InputManagerModePlaceLinking::LinkingHooks linkingOwnHooks;
    linkingOwnHooks.hideTraceTools = hideTraceTools;
    linking->SetLinkingHooks(std::move(linkingOwnHooks));
    m_inputModes[ModePlaceLinking] = std::move(linking);
    auto hanging = std::make_unique<InputManagerModePlaceHanging>();
    hanging->SetHooks(placementHooks);
    hanging->SetBuildingSite([this] { return m_buildingSite.get(); });
    m_inputModes[ModePlaceHanging] = std::move(hanging);
}

// Takes apart what CreateLevelObjects made, whether it ran in full or menu-only, since resetting
// an empty pointer or slot does nothing. The managers of CreateLevelManagers are not touched here,
// so hooks that still reach them stay usable after this call.
void GameEngine::DestroyLevelObjects() {
    // The connections are cut before the interface and the modes go, so that a key pressed during
    // the tear-down finds no handler that would reach for them. Clearing the list comes second, as
    // the handles are needed to disconnect.
    for (auto& connection : m_keyConnections) connection.disconnect();
    m_keyConnections.clear();
    // The interface goes before the modes. Their hooks test m_gameUI, so a mode that calls one
    // while it is being destroyed skips the interface instead of using a dead one. The pointer is
    // shared: this drops only the engine's hold, and the object lives on while anyone else keeps a
    // share.
    m_gameUI.reset();
    m_availabilityRegistry.reset();
    m_selectionMark.reset();
    m_namedActors.clear();
    // The loop stops short of MenuSlot, so whatever sits in that slot survives the level.
    for (int slot = 0; slot < MenuSlot; ++slot) m_inputModes[slot].reset();
    // The next level or menu reads the catalogue again, its cost factor back at 1.0.
    FacilityCatalog::DeleteInstance();
    ToolFacility::Reset();
}

// In the order the level's tear-down deletes them backwards.
void GameEngine::CreateLevelManagers() {
    // The workers read what the career kept of them as they are made.
    PlayerProfile::SetCurrent(&m_profile);
    m_humanResource = std::make_unique<HumanResource>();
    // The four progress steps in this method add 0.04 together; a step added or removed here
    // shifts the total the rest of the loading builds on.
    AddLoadProgress(0.01f);
    m_taskMaster = std::make_unique<TaskMaster>();
    // The services take a plain pointer to the task master and the architect takes a reference to
    // the services. The three must therefore be made in this order and destroyed in the reverse
    // one.
    m_architectServices = std::make_unique<GameArchitectServices>(m_taskMaster.get());
    m_architect = std::make_unique<Architect>(*m_architectServices);
    AddLoadProgress(0.01f);
    m_vehiclePark = std::make_unique<VehiclePark>();
    m_logistics = std::make_unique<Logistics>();
    // A borrowed pointer, unlike the hooks below that look the manager up through the engine. It
    // is valid only while m_logistics holds this same object, so replacing that object means
    // setting this again.
    LogisticsServices::Get().logistics = m_logistics.get();
    AddLoadProgress(0.01f);
    LogisticsServices::Get().addHandling = [this](const std::shared_ptr<HandlingTask>& task) {
        // A task that arrives while there is no task master is dropped without a word, so the
        // caller cannot tell from here that nobody took it.
        if (m_taskMaster) m_taskMaster->AddHandling(task);
    };
    LogisticsServices::Get().purchaseIntoDeliveryArea = [this](int32_t material, int32_t quantity) {
        return PurchaseIntoDeliveryArea(material, quantity);
    };
    // The site keeps the earth its slopes take back; more than that asks for a removal.
    LogisticsServices::Get().earthLimit = [] {
        using BuildingConstruction::BuildingManager;
        // HasInstance is asked first so that GetInstance is not called when there is no building
        // manager. The limit never falls below zero: a talus quantity of 12 gives 12, while -5 or
        // a missing manager gives 0.
        return BuildingManager::HasInstance() ? std::max(0, BuildingManager::GetInstance().GetTalusQuantity()) : 0;
    };
    m_crewManagement = std::make_unique<CrewManagement>();
    // The crew management is made after the human resource and the task master, so both get it
    // through a setter. Until these two calls are done, neither should be asked for work that
    // involves crews.
    m_humanResource->SetCrewManagement(m_crewManagement.get());
    m_taskMaster->SetWorkforce(m_humanResource.get(), m_crewManagement.get());
    // The project files make available the landscaping types the site's check list offers.
    ProjectManager::GetInstance();
    m_buildingSite = std::make_unique<BuildingSite>();
    m_buildingSite->SetWorkforce(m_humanResource.get(), m_crewManagement.get());
    m_buildingSite->SetViewedFloor([this] { return GetCurrentFloor(); });
    // The removal trucks empty the site's dumpsters.
    LogisticsServices::Get().dumpsters = [this] {
        // The list is gathered anew at each call, so dumpsters placed or removed since the last
        // one are taken into account. Without a site it is empty.
        return m_buildingSite ? StorageFacility::FindDumpsters(m_buildingSite->GetFacilities())
                              : std::vector<IMaterialStorage*>();
    };
    AddLoadProgress(0.01f);
    m_decorableManager = std::make_unique<DecorableManager>();
    // One shared object that outlives the level. Its plain pointers and hooks are assigned again
    // each time this method runs, which replaces those of the level before; between levels they
    // must not be used once the managers are gone.
    ActorServices& actors = ActorServices::Get();
    actors.crews = m_crewManagement.get();
    actors.taskMaster = m_taskMaster.get();
    actors.cameraFloor = [] { return GameScene::GetInstance().GetCurrentFloor(); };
    actors.floorMorale = [](const Tarnwick::Vector3D<float>& position) {
        using BuildingConstruction::BuildingManager;
        // The world position is turned into a grid block first, as the building manager looks its
        // floor materials up by block. With no manager the amount is 0.
        return BuildingManager::HasInstance() ? BuildingManager::GetInstance().GetFloorMaterialAmount(
                                                    GameScene::GetInstance().WorldToBlock(position))
                                              : 0.0f;
    };
    actors.weatherKind = [] {
        // The local shared pointer keeps the generator alive while its weather is read. The answer
        // -1 stands for no generator, so callers must handle it apart from the real weather
        // values.
        const std::shared_ptr<WeatherGenerator> weather = GameScene::GetInstance().GetWeather();
        return weather ? int32_t(weather->GetCurrentWeather()) : int32_t(-1);
    };
    // A machine's dust and smoke hang on its body, their speed the game's.
    actors.attachParticles = [](Tarnwick::BaseActor& body, const std::string& particle) -> void* {
        // Only a body that is also a scene graph node can carry particles. For any other body, or
        // when the particle system cannot be created, the result is null and nothing is left
        // behind, as the unique pointer frees the unfinished node.
        auto* node = dynamic_cast<Tarnwick::Graphics::SceneGraphNode*>(&body);
        if (!node) return nullptr;
        auto particles = std::make_unique<Tarnwick::Graphics::ParticleSystemNode>();
        if (!particles->CreateParticleSystem(particle)) return nullptr;
        // The node starts silent; nothing is emitted until switchParticles turns it on.
        particles->SetEmittersEnabled(false);
        node->AddChild(particles.get());
        // Ownership passes to the caller as an untyped handle, which has to come back through
        // detachParticles to be freed. The pointer is released as a ParticleSystemNode, and the
        // two hooks below cast it back to exactly that type; handing out a base class pointer here
        // would break those casts.
        return particles.release();
    };
    actors.switchParticles = [](void* handle, bool on) {
        // The handle is used without a null test, so callers must keep back the null that
        // attachParticles returns on failure.
        auto* particles = static_cast<Tarnwick::Graphics::ParticleSystemNode*>(handle);
        particles->SetEmittersEnabled(on);
        // The speed is read at the moment of switching, on or off. A change of game speed
        // afterwards does not reach these particles through this hook until the next switch.
        if (Ogre::ParticleSystem* system = particles->GetParticleSystem())
            system->setSpeedFactor(Tarnwick::Graphics::Engine::GetInstance().GetSpeedFactor());
    };
    actors.detachParticles = [](void* handle) {
        auto* particles = static_cast<Tarnwick::Graphics::ParticleSystemNode*>(handle);
        // The parent must let go of the node before it is deleted, or it would keep a pointer to
        // freed memory among its children. After this call the handle is dead and must not be used
        // again.
        if (Tarnwick::Graphics::SceneGraphNode* parent = particles->GetParent()) parent->RemoveChild(particles);
        delete particles;
    };
    actors.onVehicleWay = [this](const Tarnwick::Vector3D<float>& point) {
        // The cast gives null when the slot is empty, as after a menu-only build, and then no
        // point counts as lying on a vehicle way.
        auto* special = dynamic_cast<InputManagerModeSpecialArea*>(GetInputMode(ModeSpecialArea));
        if (!special) return false;
        const auto ways = special->GetPlacedAreas().find(InputManagerModeSpecialArea::Vehicle);
        if (ways == special->GetPlacedAreas().end()) return false;
        // Zones are compared by grid cell, so the point is converted once before the loop, and any
        // point within the same cell gets the same answer.
        const GridPosition cell = GameScene::GetInstance().WorldToBlock(point);
        for (const std::shared_ptr<SpecialArea>& way : ways->second)
            if (way->GetZone().ContainsPosition(cell)) return true;
        return false;
    };
    actors.windowVoice = [this](const std::string& event, const WorkerInfo* worker) { PlayWindowVoice(event, worker); };
    actors.entryPoint = [] {
        // The entry lies on the site's edge, which the walkers' grid does not
        // hold: people come in on the first cell inside.
        const GameScene& scene = GameScene::GetInstance();
        const GameScene::Point &entry = scene.GetEntryPoint(), &low = scene.GetSiteOrigin(),
                               &high = scene.GetSiteMaximum();
        // Half a cell inside the edge is the middle of the outermost cell. With cells of 2 and a
        // site from 0 to 40, an entry at 0 becomes 1, one at 40 becomes 39, and one at 17 stays.
        // The inner std::max guards a site narrower than a cell: from 0 to 1 the bounds would be 1
        // and 0, and std::clamp is undefined when the lower bound exceeds the upper, so both
        // become 1.
        const float half = scene.GetCellSize() / 2;
        return Tarnwick::Vector3D<float>(std::clamp(entry.x, low.x + half, std::max(low.x + half, high.x - half)),
                                         entry.y,
                                         std::clamp(entry.z, low.z + half, std::max(low.z + half, high.z - half)));
    };
    // The jobs of a save name their sectors by the building manager's keys.
    ReferenceLookups& lookups = ReferenceLookups::Get();
    // This hook and the next are a pair, one turning a sector into its key for the save and the
    // other finding it again on loading. Neither checks for a building manager, so it has to exist
    // before jobs are saved or read.
    lookups.sectorKey = [](const Sector& sector) {
        return BuildingConstruction::BuildingManager::GetInstance().GetSectorKey(sector);
    };
    lookups.sectorByKey = [](uint32_t key) {
        return BuildingConstruction::BuildingManager::GetInstance().GetSectorByKey(key);
    };
    // A facility is saved as its index on the site. The index finds the same facility again only
    // if the site holds its facilities in the order they had when saved, and they must be back in
    // place before the jobs look them up.
    lookups.facilityPosition = [this](const WorkFacility& facility) {
        return uint32_t(m_buildingSite->GetFacilityIndex(facility));
    };
    lookups.facilityAt = [this](uint32_t index) {
        // The result is null when the facility at that index is not a work facility, so the reader
        // of a save must expect that.
        return std::dynamic_pointer_cast<WorkFacility>(m_buildingSite->GetFacility(index));
    };
}

// Buys material straight into the delivery area and returns how much was really stored, which may
// be less than asked. Goods are stored first, then charged, then handed to the task master, so
// only what found room is paid for. Nothing is bought without a delivery area or logistics, or for
// a quantity of zero or less.
int32_t GameEngine::PurchaseIntoDeliveryArea(int32_t material, int32_t quantity) {
    if (!m_deliveryArea || !m_logistics || quantity <= 0) return 0;
    // DeliverInstantly returns the part that was not stored. Asked for 10 with 4 left over, the
    // area took 6, and 6 is what gets charged, handled and returned.
    const int32_t stored = quantity - m_deliveryArea->DeliverInstantly(material, quantity);
    if (stored <= 0) return 0;
    const std::shared_ptr<Material> record = m_logistics->GetMaterial(material);
    // Worked out in float because the price factor can be a fraction: 6 units at 25 with a factor
    // of 1.5 cost 225. The record is used without a null test, so the material must be one that
    // logistics knows.
    const float amount = float(stored) * float(record->GetInputPrice()) * record->GetPriceFactor();
    if (amount > 0.0f) {
        constexpr int32_t PurchasesRow = 3;
        PaymentMessage payment(MSG_PAY_ONCE, PurchasesRow, material, uint32_t(std::lround(amount)));
        // Posted only for an amount above zero, which also keeps a negative one from turning into
        // a huge number in the unsigned field. std::lround rounds halves away from zero, so 2.5 is
        // charged as 3.
        Tarnwick::PostMessage(payment);
    }
    // The task covers the stored quantity, not the one asked for, and is made even when the goods
    // cost nothing. Without a task master the purchase still stands and its quantity is returned.
    if (m_taskMaster)
        m_taskMaster->AddHandling(std::make_shared<HandlingTask>(*m_logistics, material, stored,
                                                                 HandlingTask::KindBought, m_deliveryArea.get(),
                                                                 nullptr));
    return stored;
}

} // namespace Build
