#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include "Construction/Geometry/RectZone.h"
#include "Core/Input/IInputManagerTrace.h"
#include "IReceiver.h"

namespace Build {

class BuildingSite;
class Logistics;
class SpecialArea;
class SpecialAreaCatalog;

// Input mode 4, where the player traces special areas on the ground floor
// (stock and ballast areas, vehicle ways, crane areas, traced landscaping
// such as gardens) or erases them: rectangles grow by whole components of
// the area's type, keep out of the type's forbidden zone, and each trace
// becomes one area handed to logistics, the building site or the scene. The
// mode keeps every area it placed, by type.
class InputManagerModeSpecialArea : public IInputManagerTrace, public Tarnwick::IReceiver {
public:
    enum Type : int32_t { Stock = 0, Ballast = 1, Vehicle = 2, Crane = 3, Erasor = 4, NoType = 9 };
    static constexpr LegoComponentType ValidMark = 207;
    static constexpr LegoComponentType SecondMark = 209;
    // The kind of the previewed and painted cells.
    static constexpr int32_t AreaKind = 31;
    using PlacedAreas = std::map<int32_t, std::list<std::shared_ptr<SpecialArea>>>;
    // What the mode asks of the game around it.
    struct Hooks {
        std::function<void(int16_t)> showFloor; // the display on that floor
        std::function<void()> normalMode;       // back to the normal mode, the panel kept
        std::function<BuildingSite*()> buildingSite;
        std::function<Logistics*()> logistics;
        std::function<bool()> landscapingPhase;
        std::function<bool()> isCurrentMode; // the mode receives its messages only while current
    };

    explicit InputManagerModeSpecialArea(IInputSurface* surface = nullptr, ILegoPreviewTarget* previews = nullptr);
    ~InputManagerModeSpecialArea() override;

    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // Where the types come from: the program's catalogue unless another is given.
    void SetCatalogue(const SpecialAreaCatalog* catalogue) { m_catalogue = catalogue; }

    // Message 38: a new area of the type to trace, its trace steps and forbidden zone.
    void SetAreaType(int32_t type);
    // The traced area is handed over; a new one of its type follows.
    void CompleteArea();
    // Every placed area, the site's items and logistics' storages lose the rectangle.
    void EraseRectangle(const Rectangle& rectangle);
    // The current area over the zone, less its forbidden cells, painted and completed.
    void ApplyZone(const RectZone& zone);
    // The inclusive bounds' cells take the area's component, block by block,
    // on the layer; the previews go from the preview layer.
    virtual void PaintArea(int16_t x0, int16_t z0, int16_t x1, int16_t z1, int32_t layer, bool refresh);

    bool OnMouseMove(const MousePosition& position, const MouseMotion& motion) override;
    void Leave() override;
    void Confirm() override;
    void SetFloor(int16_t floor) override;
    // The placed areas, the current area after a byte (1 for none), a byte,
    // the two marks and the preview layer, from version 37 the previous
    // type, from version 46 the forbidden zone. No base block.
    void Serialize(Tarnwick::Serializer& serializer) override;
    void OnLeftButtonDownIdle() override;
    void OnLeftButtonUpTracing() override;
    bool OnLeftDragTracing(const MousePosition& position, const MouseMotion& motion) override;
    // On the mode's floor, outside the forbidden zone.
    bool IsBlockValid(const GridPosition& block) override;

    // 82: back from the eraser; 83: to the fixed-size landscaping; 88: the eraser.
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

    SpecialArea* GetCurrentArea() const { return m_currentArea.get(); }
    const PlacedAreas& GetPlacedAreas() const { return m_placedAreas; }
    const RectZone& GetForbiddenZone() const { return m_forbiddenZone; }
    int32_t GetPreviousType() const { return m_previousType; }
    int32_t GetPreviewLayer() const { return m_previewLayer; }

private:
    const SpecialAreaCatalog& Catalogue() const;
    void RequireType(Tarnwick::Serializer& serializer, int32_t type) const;
    bool IsLandscaping(const SpecialArea& area) const;
    int32_t PaintLayer() const;
    void NewCurrentArea(int32_t type);
    void RebuildForbiddenZone();

    Hooks m_hooks;
    const SpecialAreaCatalog* m_catalogue = nullptr;
    RectZone m_forbiddenZone;
    uint8_t m_reserved = 0;
    int32_t m_previewLayer = 2;
    int32_t m_validMark = ValidMark;
    int32_t m_secondMark = SecondMark;
    std::shared_ptr<SpecialArea> m_currentArea;
    PlacedAreas m_placedAreas;
    int32_t m_previousType = NoType;
};

} // namespace Build
