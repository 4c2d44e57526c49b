#pragma once
#include <cstdint>
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"

namespace Build {

// The brain of a delivery truck that logistics sends: it turns the truck's
// drop and pick-up elements into stock movements, money and statistics,
// announces the end of the run and takes the truck (and what it carries) out
// of the game once the run is over. A material handler that no route passes
// through: it reaches nowhere.
class BrainDeliver : public IMaterialHandler {
public:
    static constexpr const char* TypeName = "Deliver";
    // The command the truck serves.
    enum Mode : int32_t { InputMode = 0, OutputMode = 1, NoMode = 2 };
    // Its elements: the drop into the site, the pick-up from a storage, the run's end.
    enum ElementType : uint32_t { DropElement = 16, PickUpElement = 17, RunEndElement = 19 };
    static constexpr uint32_t StorageProperty = 31;

    BrainDeliver(Tarnwick::BaseActor* actor, Logistics& logistics);

    // The model's handling data, no registration with logistics, and the wait pose.
    void Activate() override;
    // The drop and the pick-up move material and end at once; the truck drives the others.
    bool WantsDefaultOrders(Tarnwick::SequenceElement* element) override;
    void OnElementFinished(Tarnwick::SequenceElement* element) override;
    // Once delivered and idle, the truck and its cargo leave the game.
    int Update() override;
    void Serialize(Tarnwick::Serializer& serializer) override;

    bool AcceptsPosition(const Point&) const override { return true; }
    bool CanReach(const Point&) const override { return false; }

    bool IsDelivered() const { return m_delivered; }
    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode) { m_mode = mode; }

private:
    void Drop(const Tarnwick::SequenceElement& element);
    void PickUp(const Tarnwick::SequenceElement& element);
    void BookPickUp(const Tarnwick::SequenceElement& element);

    bool m_delivered = false;
    Mode m_mode = NoMode;
};

} // namespace Build
