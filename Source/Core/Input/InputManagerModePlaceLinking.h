#pragma once
#include <cstdint>
#include <functional>
#include "Core/Input/InputManagerPlaceFixedSizeItem.h"

namespace Build {

class ExternalLinking;

// Input mode 8, where the player lays an external linking of the excavation:
// the linking snaps onto the connection zone under the pointer (it keeps its
// own place, no centre zone clamps it), a right click turns it where the
// pointer is, a left click places it, after which a new one of the same type
// and width is ready. The excavation's check list shows while the mode runs;
// a type the excavation already holds is not moved.
class InputManagerModePlaceLinking : public InputManagerPlaceFixedSizeItem {
public:
    static constexpr int32_t DefaultType = 0;
    static constexpr int16_t DefaultWidth = 3;
    // What the mode asks of the game besides the placement's hooks.
    struct LinkingHooks {
        std::function<void()> hideTraceTools;
    };

    explicit InputManagerModePlaceLinking(IInputSurface* surface = nullptr);
    ~InputManagerModePlaceLinking() override;

    void SetLinkingHooks(LinkingHooks hooks) { m_linkingHooks = std::move(hooks); }

    // Message 115: a new linking of the type and width at the corner of the
    // mode's floor, its plan shown while the excavation has none of the type.
    void SetLinking(int32_t type, int16_t width);
    ExternalLinking* GetLinking() const;

    // Without a linking, one of type 0 and width 3 first; the excavation's check list shows.
    void SetFloor(int16_t floor) override;
    void OnRightClick() override;
    void Leave() override;
    void PrepareNextItem(const IPlacable& placed) override;
    GridPosition ClampToAllowedZone(const GridPosition& cell) override { return cell; }
    bool IsFootprintInSite(const GridPosition&) override { return true; }
    bool MoveItemTo(IPlacable& item, const GridPosition& cell) override;
    // Type, width and centre; on load a new linking of them.
    void SerializeItem(Tarnwick::Serializer& serializer) override;

private:
    LinkingHooks m_linkingHooks;
};

} // namespace Build
