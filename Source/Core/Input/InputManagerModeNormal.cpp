/*
 * Follows the mouse over the scene and turns clicks into a selection, a block inspection, a walk
 * or a message for a crew. Each Update picks the actor under the mouse, and OnLeftClick uses that
 * stored actor instead of picking again. Blocks are picked at the click itself, and a pick that
 * throws drops the click. HandleMessage lets go of removed actors, as both actor pointers are
 * plain ones.
 */
#include "Core/Input/InputManagerModeNormal.h"
#include "ActorMessage.h"
#include "BaseActor.h"
#include "Core/Input/IInputSurface.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Scene/GameScene.h"
#include "IBrain.h"
#include "Messenger.h"
#include "Serializer.h"

namespace Build {

namespace {

// The flag and the delay are shared by all instances, so a second one uses the value that the
// first one read. Clearing the flag makes the next UpdateTooltip read the delay again.
bool g_delayKnown = false;
float g_defaultDelay = 0.0f;

} // namespace

InputManagerModeNormal::InputManagerModeNormal(IInputSurface* surface) : IInputManager(surface) {
    // Both clicks hand this list to Pick.
    m_pickLayers = {0};
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

InputManagerModeNormal::~InputManagerModeNormal() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    // The messenger holds this object's address, so it has to be off the list before the object
    // goes.
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

void InputManagerModeNormal::ForgetDefaultTooltipDelay() { g_delayKnown = false; }

void InputManagerModeNormal::Update() {
    IInputSurface& surface = Surface();
    // Stays null off the scene. UpdateTooltip takes that as leaving the last actor, so a click
    // after it selects nobody.
    Tarnwick::BaseActor* actor = nullptr;
    if (surface.IsMouseOnScene()) {
        auto [x, y] = surface.GetRelativeMousePosition();
        actor = surface.PickActor(x, y);
        if (actor) surface.SetCursor(HoverCursor);
    }
    UpdateTooltip(actor);
}

void InputManagerModeNormal::UpdateTooltip(Tarnwick::BaseActor* actor) {
    IInputSurface& surface = Surface();
    if (!g_delayKnown) {
        g_defaultDelay = surface.GetTooltipDelay();
        g_delayKnown = true;
    }
    // Any change, also to no actor, restarts the wait and returns before the frame time is added.
    // With a delay of 0.5 and frames of 0.2 seconds, the tooltip shows on the third Update after
    // the change, at 0.6.
    if (actor != m_hoveredActor) {
        m_hoveredActor = actor;
        m_hoverTime = 0.0f;
        surface.SetTooltipText(actor ? surface.GetActorText(actor) : std::string());
        surface.SetTooltipDelay(g_defaultDelay);
        return;
    }
    if (!actor) return;
    m_hoverTime += surface.GetFrameTime();
    // CEGUI alone would not show it: the root window lets the mouse through.
    if (m_hoverTime >= g_defaultDelay) surface.ShowTooltip();
}

void InputManagerModeNormal::OnLeftClick() {
    IInputSurface& surface = Surface();
    if (surface.IsMouseOverGUI()) return;
    // An actor wins over the block behind it: the click ends here, with no inspection and no walk.
    if (m_hoveredActor) {
        m_selectedActor = m_hoveredActor;
        if (Tarnwick::IBrain* brain = m_selectedActor->GetBrain()) brain->Hook();
        return;
    }
    Point world;
    GridPosition block;
    try {
        auto [x, y] = surface.GetRelativeMousePosition();
        Pick(x, y, world, block, m_pickLayers);
    } catch (const GameScene::BlockOutOfRange&) {
        return;
    } catch (const GameScene::NoBlockFound&) {
        return;
    }
    if (m_inspectBlock) m_inspectBlock(block);
    if (!m_manualMove || !m_selectedActor) return;
    // Trucks unload at ground level in the delivery area: nobody is sent there.
    if (world.y == 0.0f && m_inDeliveryArea && m_inDeliveryArea(block)) return;
    m_selectedActor->MoveTo(Tarnwick::Graphics::Point3(world.x, world.y, world.z));
}

void InputManagerModeNormal::OnRightClick() {
    if (m_selectedCrew == 0) return;
    Point world;
    GridPosition block;
    try {
        auto [x, y] = Surface().GetRelativeMousePosition();
        Pick(x, y, world, block, m_pickLayers);
    } catch (const GameScene::BlockOutOfRange&) {
        return;
    } catch (const GameScene::NoBlockFound&) {
        return;
    }
    CrewMessage moved(MSG_CREW_MOVED);
    moved.rallyCrew = uint8_t(m_selectedCrew);
    // May be null, since the crew and the actor are selected independently.
    moved.object = m_selectedActor;
    moved.action = 0;
    moved.point = world;
    Tarnwick::Messenger::GetInstance().Post(moved);
}

void InputManagerModeNormal::HandleMessage(const Tarnwick::Message& message) {
    switch (message.GetId()) {
    case MSG_ACTOR_REMOVED: {
        Tarnwick::BaseActor* removed = static_cast<const Tarnwick::ActorMessage&>(message).GetActor();
        if (removed == m_selectedActor) m_selectedActor = nullptr;
        // A click would otherwise select the actor under the mouse of the last frame, which is gone.
        if (removed == m_hoveredActor) {
            m_hoveredActor = nullptr;
            m_hoverTime = 0.0f;
            // Cleared here because UpdateTooltip would not do it: if the next Update finds no
            // actor, null equals the null set above and counts as no change.
            Surface().SetTooltipText(std::string());
        }
        break;
    }
    case MSG_CREW_SELECTED: m_selectedCrew = static_cast<const CrewMessage&>(message).crew; break;
    case MSG_CREW_DESELECTED: m_selectedCrew = 0; break;
    default: break;
    }
}

void InputManagerModeNormal::Serialize(Tarnwick::Serializer& serializer) {
    IInputManager::Serialize(serializer);
    serializer.Mark("InputManagerModeNormal");
    if (serializer.IsReading()) {
        // The selected actor is read and dropped: after a load nobody is selected.
        uint32_t actor = 0;
        // Takes up the place of the actor that the other branch writes, so that the values after
        // it line up.
        serializer.ReadWrite32(actor);
        m_selectedActor = nullptr;
        m_hoveredActor = nullptr;
    } else {
        serializer.SerializeActorPointer(m_selectedActor);
    }
    // Unlike the actor, the crew and the manual moving survive a load.
    serializer.SerializeByte(m_selectedCrew);
    serializer.SerializeByte(m_manualMove);
    serializer.Mark("EndInputManagerModeNormal");
}

} // namespace Build
