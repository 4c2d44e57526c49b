#pragma once
#include <functional>
#include "Core/Input/IInputManager.h"
#include "IReceiver.h"

namespace Tarnwick {
class BaseActor;
}

namespace Build {

// The mode of play: the actor under the mouse shows its tooltip after the
// tooltip's delay, a left click selects it or asks the interface about the
// block under the mouse (and, with manual moving on, sends the selected actor
// there), a right click sends the selected crew to the picked point.
class InputManagerModeNormal : public IInputManager, public Tarnwick::IReceiver {
public:
    static constexpr const char* HoverCursor = "MouseSelect";
    using BlockInspector = std::function<void(const GridPosition&)>;
    using DeliveryAreaTest = std::function<bool(const GridPosition&)>;

    // Subscribes to the messenger until destroyed.
    explicit InputManagerModeNormal(IInputSurface* surface = nullptr);
    ~InputManagerModeNormal() override;

    void Update() override;
    void OnLeftClick() override;
    void OnRightClick() override;
    void Serialize(Tarnwick::Serializer& serializer) override;

    void HandleMessage(const Tarnwick::Message& message) override;

    // Where a clicked block goes: the interface's block inspection.
    void SetBlockInspector(BlockInspector inspector) { m_inspectBlock = std::move(inspector); }
    // Whether a block lies in the site's delivery area; none without one.
    void SetDeliveryAreaTest(DeliveryAreaTest test) { m_inDeliveryArea = std::move(test); }

    void SetManualMove(bool on) { m_manualMove = on; }
    bool IsManualMove() const { return m_manualMove; }
    Tarnwick::BaseActor* GetHoveredActor() const { return m_hoveredActor; }
    Tarnwick::BaseActor* GetSelectedActor() const { return m_selectedActor; }
    uint8_t GetSelectedCrew() const { return m_selectedCrew; }
    float GetHoverTime() const { return m_hoverTime; }

    // The tooltip delay remembered on the first use, once for the program run.
    static void ForgetDefaultTooltipDelay();

private:
    void UpdateTooltip(Tarnwick::BaseActor* actor);

    Tarnwick::BaseActor* m_hoveredActor = nullptr;
    Tarnwick::BaseActor* m_selectedActor = nullptr;
    uint8_t m_selectedCrew = 0;
    bool m_manualMove = false;
    float m_hoverTime = 0.0f;
    BlockInspector m_inspectBlock;
    DeliveryAreaTest m_inDeliveryArea;
};

} // namespace Build
