#pragma once
#include <cstdint>
#include <functional>
#include "Core/Input/InputManagerPlaceFixedSizeItem.h"
#include "IReceiver.h"

namespace Build {

class BuildingSite;
class LandscapingInfo;

// Input mode 9, where the player places landscaping elements of fixed
// footprint (trees, benches) on the site ground during the landscaping
// phase: each placed element goes to the building site, which pays for it,
// and the next one of the same type follows. The landscaping check list
// shows while the mode runs; the eraser tool (88) sends the player to
// tracing the type instead.
class InputManagerModePlaceLandscaping : public InputManagerPlaceFixedSizeItem, public Tarnwick::IReceiver {
public:
    // What the mode asks of the game around it besides the placement's hooks.
    struct LandscapingHooks {
        std::function<BuildingSite*()> buildingSite;
        std::function<bool()> isCurrentMode; // the mode receives its messages only while current
    };

    explicit InputManagerModePlaceLandscaping(IInputSurface* surface = nullptr);
    ~InputManagerModePlaceLandscaping() override;

    void SetLandscapingHooks(LandscapingHooks hooks) { m_landscapingHooks = std::move(hooks); }

    // Message 116 for an element type: a new element of the type, its
    // footprint that of the type's component.
    void SetLandscapingType(const LandscapingInfo* type);
    const LandscapingInfo* GetLandscapingType() const { return m_type; }

    // Without an element, one of the catalogue's first type; shows the check list.
    void SetFloor(int16_t floor) override;
    // Then hides the check list.
    void Leave() override;
    // The element is laid, then the building site keeps it.
    void PlaceItem(IPlacable& item) override;
    // A new element of the type where the placed one stands.
    void PrepareNextItem(const IPlacable& placed) override;
    // The type (by name from version 52, before as a whole record that is
    // dropped), then the element's centre.
    void SerializeItem(Tarnwick::Serializer& serializer) override;
    // Loading hides the check list.
    void Serialize(Tarnwick::Serializer& serializer) override;

    // 83 does nothing here; 88 leaves for tracing the type (116, flag 1).
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

private:
    void NewElementAt(const GridPosition& corner);
    void ShowCheckList(bool visible);

    LandscapingHooks m_landscapingHooks;
    const LandscapingInfo* m_type = nullptr;
};

} // namespace Build
