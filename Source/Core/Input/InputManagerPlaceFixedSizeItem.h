#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "Construction/Geometry/RectZone.h"
#include "Core/Input/IInputManager.h"

namespace Build {

class IPlacable;

// The base of the input modes that put one item of fixed footprint on the
// site: the item's plan follows the pointer, its centre kept where the
// footprint stays inside the site; the cursor tells whether the place is
// valid, a right click turns the item a quarter and a left click places it,
// after which a copy is ready to place another. The item owns its footprint,
// plan graphics and validity; the kinds choose the item.
class InputManagerPlaceFixedSizeItem : public IInputManager {
public:
    static constexpr const char* ValidCursor = "MouseFoundations";
    static constexpr const char* InvalidCursor = "MouseFoundationsNo";
    // What the mode asks of the game around it.
    struct Hooks {
        std::function<void(bool closePanel)> normalMode; // back to the normal mode
        std::function<void(int32_t type)> showAdvisor;   // an advisor's window
    };

    explicit InputManagerPlaceFixedSizeItem(IInputSurface* surface = nullptr);
    ~InputManagerPlaceFixedSizeItem() override;

    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    void Update() override;
    void OnRightClick() override;
    void OnLeftClick() override;
    bool OnMouseMove(const MousePosition& position, const MouseMotion& motion) override;
    bool Cancel() override { return true; }
    void Leave() override;
    void Confirm() override;
    void SetFloor(int16_t floor) override;
    // The base's block, "InputManagerPlaceFixedSizeItem", the preview layer,
    // the item after a byte (1 for none), the last cell, from version 55 the
    // show-plan flag, "EndInputManagerPlaceFixedSizeItem".
    void Serialize(Tarnwick::Serializer& serializer) override;

    // On load a plain item is made first.
    virtual void SerializeItem(Tarnwick::Serializer& serializer);
    // The cell under the mouse (pixels) on the mode's floor.
    virtual GridPosition PointerBlock(const MousePosition& position);
    // Marks the footprint placed, hides the plan and prepares the next item.
    virtual void PlaceItem(IPlacable& item);
    // A copy of the placed item becomes the mode's item.
    virtual void PrepareNextItem(const IPlacable& placed);
    // Under the pointer when its footprint fits in the level there, else at
    // the level's centre, its plan shown at the next move (false).
    virtual bool PositionNewItem(IPlacable& item);
    virtual GridPosition ClampToAllowedZone(const GridPosition& cell);
    virtual bool IsFootprintInSite(const GridPosition& cell);
    // True when the plan shows the valid look at the cell.
    virtual bool MoveItemTo(IPlacable& item, const GridPosition& cell);
    virtual bool IsItemValid();
    // The cells where the centre keeps the footprint inside the site.
    virtual void ComputeAllowedZone();

    void SetItem(std::shared_ptr<IPlacable> item) { m_item = std::move(item); }
    const std::shared_ptr<IPlacable>& GetItem() const { return m_item; }
    int32_t GetPreviewLayer() const { return m_previewLayer; }
    const GridPosition& GetLastCell() const { return m_lastCell; }
    const std::string& GetCursorImage() const { return m_cursorImage; }
    bool IsPlanShownOnNextMove() const { return m_showPlanOnNextMove != 0; }
    const RectZone& GetAllowedZone() const { return m_allowedZone; }

protected:
    const Hooks& GetHooks() const { return m_hooks; }
    // The midpoint of the level's blocks on the floor.
    static GridPosition LevelCentre(int16_t floor);

    std::shared_ptr<IPlacable> m_item;
    int32_t m_previewLayer = 2;
    GridPosition m_lastCell{0, 0, 0};
    std::string m_cursorImage = ValidCursor;
    uint8_t m_showPlanOnNextMove = 0;
    RectZone m_allowedZone;

private:
    Hooks m_hooks;
};

} // namespace Build
