// The game engine's input modes: which one is active, how each is entered
// and left, and what entering one does to the level.
#include "Core/Shell/GameEngine.h"
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <OGRE/OgreFrustum.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreRenderWindow.h>
#include "Construction/BuildingSite.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Landscaping/LandscapingFactory.h"
#include <cstdio>
#include "Core/Shell/ErrorText.h"
#include "Core/Messages/ObjectMessage.h"
#include <map>
#include <optional>
#include "Graphics/Engine.h"
#include "Graphics/InputListener.h"
#include "Core/Input/InputManagerModeNormal.h"
#include "Core/Input/InputManagerModeSector.h"
#include "Core/Input/InputManagerModePlaceCrane.h"
#include "Core/Input/InputManagerModePlaceFacility.h"
#include "Core/Input/InputManagerModePlaceLandscaping.h"
#include "Core/Input/InputManagerModePlaceHanging.h"
#include "Core/Input/InputManagerModePlaceLinking.h"
#include "Core/Input/InputManagerModeScouring.h"
#include "Core/Input/InputManagerModeSpecialArea.h"
#include "Construction/Sectors/SpecialAreaCatalog.h"
#include "Construction/Building/NothingConstructible.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "UI/Interface/GameUI.h"
#include "Entities/Crane.h"
#include "Core/Scene/GameScene.h"
#include "Construction/Building/BuildingManager.h"
#include "IBrain.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Messenger.h"
#include "Tools/ExceptionLog.h"

namespace Build {

// Null stands for an index outside the slots as well as for a slot without a mode. Since
// dynamic_cast turns null into null, callers can cast the result directly and need one test to
// cover a bad index, an empty slot and a mode of another class.
IInputManager* GameEngine::GetInputMode(int index) const {
    return index >= 0 && index < MenuSlot ? m_inputModes[size_t(index)].get() : nullptr;
}

void GameEngine::SetNormalModeOption(bool manualMove) {
    if (auto* normal = dynamic_cast<InputManagerModeNormal*>(GetInputMode(ModeNormal)))
        normal->SetManualMove(manualMove);
}

bool GameEngine::ForwardLeftDrag(IInputManager& mode, const IInputManager::MousePosition& position,
                                 const IInputManager::MouseMotion& motion) {
    // The tracing modes answer whether the hovered block changed; the input
    // listener would read false as motion used up and hold the cursor, which
    // could then never leave the block.
    mode.OnLeftDrag(position, motion);
    return true;
}

void GameEngine::ConnectInputListeners() {
    std::shared_ptr<Tarnwick::Graphics::InputListener> input = m_engine->GetInputListener();
    // The connections are all made in one assignment below, so the first stands for the rest: a
    // second call while it is live ends here, and no event reaches a mode twice.
    if (!input || m_inputConnections[0].connected()) return;
    // Each event goes to the mode current at that moment; a failure is logged
    // where it happened and the input goes on.
    auto guarded = [this](auto call) {
        // Without a mode in the current slot, or after an exception, the answer is true, which
        // leaves the motion unused. Both returns must deduce the same type, so a call passed in
        // has to answer bool; press therefore adds a true to its void handlers.
        try {
            if (IInputManager* mode = GetInputMode(m_currentInputMode)) return call(*mode);
        } catch (...) {
            Tarnwick::ExceptionLog::GetInstance().Trace("An input mode failed: " +
                                                        ErrorText::Of(std::current_exception()));
        }
        return true;
    };
    using Position = IInputManager::MousePosition;
    using Motion = IInputManager::MouseMotion;
    auto press = [guarded](void (IInputManager::*handler)()) {
        return [guarded, handler](const OIS::MouseEvent&) {
            guarded([handler](IInputManager& mode) {
                (mode.*handler)();
                return true;
            });
        };
    };
    // std::invoke takes member function pointers and plain functions alike, with the mode as first
    // argument, so the static ForwardLeftDrag can stand beside OnRightDrag and OnMouseMove.
    // Capturing by reference is enough in the inner lambda, because guarded runs it before the
    // outer one returns.
    auto move = [guarded](auto handler) {
        return [guarded, handler](const Position& position, const Motion& motion) {
            return guarded([&](IInputManager& mode) { return std::invoke(handler, mode, position, motion); });
        };
    };
    m_inputConnections = {
        input->MousePressed[0].connect(press(&IInputManager::OnLeftButtonDown)),
        input->MousePressed[1].connect(press(&IInputManager::OnRightButtonDown)),
        input->MouseReleased[0].connect(press(&IInputManager::OnLeftButtonUp)),
        input->MouseReleased[1].connect(press(&IInputManager::OnRightButtonUp)),
        input->MouseDragged[0].connect(move(&GameEngine::ForwardLeftDrag)),
        input->MouseDragged[1].connect(move(&IInputManager::OnRightDrag)),
        input->MouseMoved.connect(move(&IInputManager::OnMouseMove)),
    };
}

// A mode that accepts Cancel is left first, and the menu opens only when nothing was left. From
// such a mode the first call leads to normal mode and the second to the menu; in normal mode the
// first call already opens it.
void GameEngine::OnQuitMode() {
    // The open in-game menu takes the key itself.
    if (m_gameUI && m_gameUI->IsInGameMenuOpen()) return;
    if (!LeaveInputMode()) OpenInGameMenu();
}

bool GameEngine::LeaveInputMode() {
    IInputManager* mode = GetInputMode(m_currentInputMode);
    // The tests run left to right, so Cancel is not called on the normal mode or on an empty slot.
    // A mode that answers false stays current; one that answers true also gets Leave, through
    // SetInputMode.
    if (m_currentInputMode == ModeNormal || !mode || !mode->Cancel()) return false;
    SetInputMode(ModeNormal, GetCurrentFloor(), false);
    if (m_gameUI) m_gameUI->HideTraceToolsWindow();
    EmptyMessage cancelled(MSG_MODE_CANCELLED);
    Tarnwick::Messenger::GetInstance().Post(cancelled);
    return true;
}

void GameEngine::OpenInGameMenu() {
    if (m_gameUI && m_gameUI->IsInGameMenuOpen()) return;
    // A pause already on keeps the speed it will go back to.
    if (!m_paused) Pause();
    // Taken before the menu opens, so that the picture shows the level without the menu over it.
    m_engine->SaveScreenshot(ThumbnailFile);
    if (m_gameUI && m_gameUI->IsSetUp()) m_gameUI->OpenInGameMenu();
}

// Setting the mode that is already current skips Leave but still renews its floor and refreshes
// the widgets. An index outside the slots changes nothing, while an empty slot does become current
// and then ignores input.
void GameEngine::SetInputMode(int index, int16_t floor, bool closePanel) {
    // The interface has no panels of the modes yet: there is none to close.
    (void)closePanel;
    if (index < 0 || index >= MenuSlot) return;
    // Leave has to come before the index changes, because the old mode is looked up through
    // m_currentInputMode.
    if (index != m_currentInputMode)
        if (IInputManager* left = GetInputMode(m_currentInputMode)) left->Leave();
    m_currentInputMode = index;
    if (IInputManager* mode = GetInputMode(index)) mode->SetFloor(floor);
    if (floor != GetCurrentFloor()) SetCurrentFloor(floor);
    if (m_gameUI) m_gameUI->RefreshAttachedWidgets();
}

void GameEngine::CancelSectorMode() {
    if (m_currentInputMode == ModeSector) OnQuitMode();
}

void GameEngine::EnterSectorMode(void* sectorType) {
    using BuildingConstruction::BuildingManager;
    auto* mode = dynamic_cast<InputManagerModeSector*>(GetInputMode(ModeSector));
    if (!mode) return;
    BuildingManager& manager = BuildingManager::GetInstance();
    int16_t floor = 0;
    try {
        // The new sector goes on the floor above the highest active one: with floor 2 highest,
        // floor 3 is used. If nothing can be built, the return comes before SetInputMode and the
        // current mode stays as it was.
        floor = int16_t(manager.GetHighestActiveFloor() + 1);
    } catch (const BuildingConstruction::NothingConstructible&) {
        return;
    }
    SetInputMode(ModeSector, floor, true);
    // The cast checks nothing: sectorType must be null or come from an ISectorInfo pointer, not
    // from a pointer to a derived class, whose address may differ.
    auto* type = static_cast<ISectorInfo*>(sectorType);
    // A null type, or one whose floor selection rules out this floor, gives way to the floor's
    // default. The code below allows for that default being null too.
    if (!type || !manager.MatchesFloorSelection(floor, type->GetDefinition().affectFloor))
        type = InputManagerModeSector::FindDefaultSectorType(floor);
    mode->SetSectorType(type, true);
    const bool fixed = type && type->GetDefinition().IsFixedSize();
    if (m_gameUI) m_gameUI->ShowTraceToolsWindow(ModeSector, fixed ? 1 : 0);
    mode->SetTool(fixed ? InputManagerModeSector::PlaceFixed : InputManagerModeSector::TraceArea, false);
    SetDisplayedLayer(RoomLayer::Blueprint);
}

void GameEngine::EnterScouringMode(const std::string& diggingType, int16_t depth, int32_t tool) {
    auto* mode = dynamic_cast<InputManagerModeScouring*>(GetInputMode(ModeScouring));
    if (!mode) return;
    SetInputMode(ModeScouring, GetCurrentFloor(), true);
    mode->SetScouring(diggingType, depth, tool);
    if (m_gameUI) m_gameUI->ShowTraceToolsWindow(ModeScouring, 0);
}

void GameEngine::EnterZoneMode(void* zoneKind) {
    auto* mode = dynamic_cast<InputManagerModeSpecialArea*>(GetInputMode(ModeSpecialArea));
    if (!mode) return;
    SetInputMode(ModeSpecialArea, GetCurrentFloor(), false);
    if (m_gameUI) m_gameUI->HideTraceToolsWindow();
    SetCurrentFloor(GameScene::GetInstance().GetGroundFloor());
    // zoneKind must be null or point to an int32_t; the number is read here and the pointer is not
    // kept. Null selects the stock area.
    mode->SetAreaType(zoneKind ? *static_cast<const int32_t*>(zoneKind) : int32_t(InputManagerModeSpecialArea::Stock));
}

void GameEngine::EnterFacilityPlacement(int32_t type) {
    auto* mode = dynamic_cast<InputManagerModePlaceFacility*>(GetInputMode(ModePlaceFacility));
    // A request that comes while facility placement is current is dropped whole: the type set
    // first stays until the mode is left, whatever the second one asks for.
    if (!mode || m_currentInputMode == ModePlaceFacility) return;
    // The floor changes first, so that GetCurrentFloor on the next line already hands the ground
    // floor to the mode.
    SetCurrentFloor(GameScene::GetInstance().GetGroundFloor());
    SetInputMode(ModePlaceFacility, GetCurrentFloor(), false);
    mode->SetFacility(type);
    if (m_gameUI) m_gameUI->HideTraceToolsWindow();
}

void GameEngine::EnterCranePlacement(const std::string& model, const std::string& name, int32_t panelValue) {
    auto* mode = dynamic_cast<InputManagerModePlaceCrane*>(GetInputMode(ModePlaceCrane));
    if (!mode) return;
    SetCurrentFloor(GameScene::GetInstance().GetGroundFloor());
    // The crane is set before the mode is entered, so the widget refresh that ends SetInputMode
    // finds it in place. Unlike a facility, a crane can be exchanged by a second request while the
    // mode is current.
    mode->SetCrane(model, name, panelValue);
    SetInputMode(ModePlaceCrane, GetCurrentFloor(), false);
    if (m_gameUI) m_gameUI->HideTraceToolsWindow();
}

void GameEngine::EnterLinkingPlacement(int32_t type, int16_t width) {
    auto* mode = dynamic_cast<InputManagerModePlaceLinking*>(GetInputMode(ModePlaceLinking));
    if (!mode) return;
    SetCurrentFloor(GameScene::GetInstance().GetGroundFloor());
    mode->SetLinking(type, width);
    if (IPlacable* item = mode->GetItem().get()) item->ShowPlanGraphics();
    SetInputMode(ModePlaceLinking, GetCurrentFloor(), false);
}

void GameEngine::StartItemPlacement(const std::string& itemName) {
    auto* mode = dynamic_cast<InputManagerModePlaceHanging*>(GetInputMode(ModePlaceHanging));
    if (!mode) return;
    mode->SetHangingType(itemName);
    SetInputMode(ModePlaceHanging, GetCurrentFloor(), false);
}

// The crane stands on the block and its base is marked taken.
void GameEngine::OnMoveCrane(Tarnwick::BaseActor* actor, const Tarnwick::Vector3D<short>& block) {
    // The base is marked before the actor is tested, so the block is marked even when no actor is
    // given. The crane mode does this whether or not it is the current one.
    if (auto* mode = dynamic_cast<InputManagerModePlaceCrane*>(GetInputMode(ModePlaceCrane)))
        mode->MarkCraneBase(GridPosition(block.x, block.y, block.z));
    if (!actor) return;
    PlaceCrane(actor, GridPosition(block.x, block.y, block.z));
}

void GameEngine::PlaceCrane(Tarnwick::BaseActor* actor, const GridPosition& block) {
    auto* crane = dynamic_cast<Crane*>(actor);
    if (!crane) return;
    GameScene& scene = GameScene::GetInstance();
    auto centre = scene.GetBlockCentre(block, false);
    centre.y = 0;
    crane->SetVisible(true);
    crane->SetHeading(Tarnwick::Graphics::Point3(1, 0, 0));
    crane->SetPosition(Tarnwick::Graphics::Point3(centre.x, centre.y, centre.z));
    crane->SetCell(Vehicle::Block{block.x, block.floor, block.z});
    // The brain starts last, once heading, position and cell are set, so that it does not begin
    // from the crane's old place.
    if (Tarnwick::IBrain* brain = crane->GetBrain()) brain->Start();
}

void GameEngine::EnterLandscapingZoneMode(const LandscapingInfo* type, int32_t flag) {
    SetCurrentFloor(GameScene::GetInstance().GetGroundFloor());
    // A null type goes to placement, where a remembered element is taken up again. A type with a
    // nonzero flag is traced with the eraser. With flag 0, a zone that is no element is traced and
    // anything else is placed. So an element with flag 1 ends in ModeSpecialArea, and the same
    // element with flag 0 in ModePlaceLandscaping.
    const bool traced = type && (flag != 0 || (!type->IsElement() && type->IsZone()));
    const int mode = traced ? ModeSpecialArea : ModePlaceLandscaping;
    SetInputMode(mode, GetCurrentFloor(), true);
    if (!type) {
        if (auto* place = dynamic_cast<InputManagerModePlaceLandscaping*>(GetInputMode(mode)))
            if (m_landscapingZone && m_landscapingZone->IsElement()) place->SetLandscapingType(m_landscapingZone);
    } else if (flag != 0) {
        // The bare pointer is kept for a later request with a null type, so the type has to
        // outlive this call.
        m_landscapingZone = type;
        if (auto* special = dynamic_cast<InputManagerModeSpecialArea*>(GetInputMode(mode)))
            special->SetAreaType(InputManagerModeSpecialArea::Erasor);
    } else {
        m_landscapingZone = type;
        if (auto* place = dynamic_cast<InputManagerModePlaceLandscaping*>(GetInputMode(mode)))
            place->SetLandscapingType(type);
        else if (auto* special = dynamic_cast<InputManagerModeSpecialArea*>(GetInputMode(mode)))
            special->SetAreaType(SpecialAreaCatalog::GetTypeNumber(type->GetName()));
        if (m_gameUI) {
            m_gameUI->HideTraceToolsWindow();
            m_gameUI->ShowTraceToolsWindow(mode, 0);
        }
    }
    if (m_buildingSite) {
        m_buildingSite->GetLandscapingCheckList().Update();
        m_buildingSite->GetLandscapingCheckList().SetVisible(true);
    }
}

void GameEngine::AddGameHours(int32_t hours) {
    // Hours may be negative, and the clock wraps within one year. The signed 64-bit sum can go
    // below zero, which the unsigned clock value could not hold. The remainder keeps the sign in
    // C++, so a year is added and the remainder taken again: one hour back from second 0 gives
    // -Hour, then Year - Hour.
    const int64_t seconds = int64_t(m_clock.GetTime().GetSeconds()) + int64_t(hours) * GameTime::Hour;
    const int64_t year = GameTime::Year;
    m_clock.SetTime(GameTime(uint32_t(((seconds % year) + year) % year)));
    if (m_gameUI) m_gameUI->SetClockTime(m_clock.GetTime().GetSeconds());
}

void GameEngine::ApplySpecialModeToLevel() {
    auto* mode = dynamic_cast<InputManagerModeSpecialArea*>(GetInputMode(ModeSpecialArea));
    if (!mode) return;
    const GameScene& scene = GameScene::GetInstance();
    // ApplyZone gets just the rectangle of the whole level, starting at 0, 0. What it applies
    // there rests on the state the mode already holds, and the mode need not be current.
    mode->ApplyZone(RectZone(Rectangle(0, 0, int16_t(scene.GetWidthInBlocks()), int16_t(scene.GetDepthInBlocks()))));
}

void GameEngine::SetLandscapingPhase(bool phase) {
    m_landscapingPhase = phase;
    SetGameSpeed(phase ? 0 : 2);
    // Stock areas are traced while the site is prepared, vehicle ways after.
    const int32_t kind = phase ? InputManagerModeSpecialArea::Stock : InputManagerModeSpecialArea::Vehicle;
    if (auto* mode = dynamic_cast<InputManagerModeSpecialArea*>(GetInputMode(ModeSpecialArea)))
        if (SpecialAreaCatalog::GetInstance().GetDefinitions().count(kind)) mode->SetAreaType(kind);
    GameScene& scene = GameScene::GetInstance();
    if (phase) {
        scene.RevertMeshChanges();
    } else {
        scene.ApplyMeshChanges();
        if (m_buildingSite) m_buildingSite->GetLandscapingCheckList().SetVisible(false);
        // The two landscaping modes do not outlast the phase. m_landscapingPhase is already false
        // here, so code that OnQuitMode sets off sees the phase as ended.
        if (m_currentInputMode == ModeSpecialArea || m_currentInputMode == ModePlaceLandscaping) OnQuitMode();
    }
    BuildingSiteScene& site = BuildingSiteScene::GetInstance();
    for (int32_t layer : {RoomLayer::Actor, RoomLayer::Markers, RoomLayer::Material})
        site.SetRoomVisible(layer, !phase);
    if (m_gameUI) m_gameUI->SetLandscapingPhase(phase, !m_locked && !m_replay);
    const LandscapingFactory& landscaping = LandscapingFactory::GetInstance();
    // In a locked level or a replay no first type is chosen for the player. The test for an empty
    // list protects the access to type 0 below.
    if (phase && !m_locked && !m_replay && !landscaping.GetAllTypes().empty()) {
        ObjectMessage first(MSG_MODE_LANDSCAPING, landscaping.GetTypeAt(0).get(), 0);
        Tarnwick::Messenger::GetInstance().Post(first);
    }
}

} // namespace Build
