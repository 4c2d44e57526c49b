#pragma once
#include <cstdint>
#include "Construction/Lego/LegoComponentType.h"
#include "Construction/Lego/LegoDirection.h"

namespace Build {

class ILegoComponent;

// A lego cell of the building scene as the site geometry paints it: one cell
// of one room layer, with its components, its optional current component (the
// cell's main content) and its optional preview. The scene's lego node
// implements it; the protocol behind these calls is the node's.
class ILego {
public:
    virtual ~ILego() = default;

    // What the site code that uses the cell writes into it.
    virtual void SetSubtype(int32_t subtype) = 0;
    virtual void SetSettledTag(int32_t tag) = 0;

    // The component of that kind and direction, created (and shown) when missing.
    virtual ILegoComponent* GetOrCreateComponent(LegoComponentType kind, LegoDirection direction) = 0;
    // Makes that component the current one, shown alone.
    virtual void SetComponent(int32_t tag, LegoComponentType kind, LegoDirection direction) = 0;
    // Shows that component as a preview over the current one.
    virtual void SetPreviewComponent(int32_t tag, LegoComponentType kind, LegoDirection direction) = 0;
    // Null when the cell has none.
    virtual ILegoComponent* GetCurrentComponent() = 0;
    virtual ILegoComponent* GetPreviewComponent() = 0;

    // What the marks on the site read and change of a cell. A cell that keeps
    // no state (a drawing aid) answers as an empty one and ignores the changes.
    virtual int32_t GetSubtype() const { return 0; }
    virtual int32_t GetSettledTag() const { return 0; }
    // The tag the current component was set with; 0 without one.
    virtual int32_t GetCurrentTag() const { return 0; }
    virtual bool HasComponents() const { return false; }
    virtual bool HasComponent(LegoComponentType kind, LegoDirection direction) const {
        (void)kind, (void)direction;
        return false;
    }
    // Whether a component of the kind is there, and the direction of the first one.
    virtual bool FindComponent(LegoComponentType kind, LegoDirection* direction = nullptr) const {
        (void)kind, (void)direction;
        return false;
    }
    virtual void RemoveComponent(LegoComponentType kind, LegoDirection direction) { (void)kind, (void)direction; }
    virtual void RemoveAllComponents() {}
    // Every component but that one goes.
    virtual void KeepOnlyComponent(LegoComponentType kind, LegoDirection direction) { (void)kind, (void)direction; }
    virtual void RemoveCurrentComponent() {}
    virtual void CancelPreview() {}
    // The previewed component becomes the current one.
    virtual void CommitPreview() {}
    // Settles the cell: its current component stays as a plain one, and the
    // cell remembers the tag it had as its settled tag.
    virtual void Clear() {}
    // Empties the cell and its tags.
    virtual void Reset() {}
};

} // namespace Build
