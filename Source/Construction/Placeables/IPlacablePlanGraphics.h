#pragma once
#include <cstdint>
#include <memory>

namespace Tarnwick {
class Serializer;
}

namespace Build {

class IPlacable;

// What shows on the site where a placeable item would go, in one look where
// the place is valid and in another where it is not. It keeps no pointer to
// the item: the item is handed to every call.
class IPlacablePlanGraphics {
public:
    // The kind a save holds first: 1 makes mesh graphics, any other lego graphics.
    static constexpr int32_t LegoKind = 0;
    static constexpr int32_t MeshKind = 1;
    static constexpr int32_t LoadedKind = 2;

    IPlacablePlanGraphics(int32_t kind, int32_t layer, bool lowered)
        : m_kind(kind), m_layer(layer), m_lowered(lowered) {}
    virtual ~IPlacablePlanGraphics() = default;

    // Each answers whether the item's place is valid.
    virtual bool Show(IPlacable& item) = 0;
    virtual void Hide(IPlacable& item);
    virtual bool Update(IPlacable& item) = 0;
    virtual void Rotate() = 0;
    // "IPlacablePlanGraphics_Begin", kind, layer, visible, lowered, "IPlacablePlanGraphics_End".
    virtual void Serialize(Tarnwick::Serializer& serializer);
    virtual std::unique_ptr<IPlacablePlanGraphics> Clone() const = 0;

    // The graphics a save of that kind is read into: kind 2, layer 9 and the
    // defaults, which the save's own fields then replace.
    static std::unique_ptr<IPlacablePlanGraphics> CreateForLoading(int32_t kind);

    int32_t GetKind() const { return m_kind; }
    int32_t GetLayer() const { return m_layer; }
    bool IsVisible() const { return m_visible; }
    bool IsLowered() const { return m_lowered; }

protected:
    IPlacablePlanGraphics(const IPlacablePlanGraphics&) = default;
    void SetVisible(bool visible) { m_visible = visible; }

private:
    int32_t m_kind;
    int32_t m_layer;
    bool m_visible = false;
    bool m_lowered;
};

} // namespace Build
