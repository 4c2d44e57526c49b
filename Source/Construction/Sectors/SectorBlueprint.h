#pragma once
#include <array>
#include "Construction/Lego/LegoComponentType.h"
#include "Tools/Zobrel.h"

namespace Build {

// Which lego components draw a sector in plan view: its cells and straight
// walls, its corners, the parts of its door and window openings, or for a
// fixed-size sector the marks that tell whether a placement is accepted.
class SectorBlueprint {
public:
    // The fields each shape holds, in the order of the fields below.
    enum Shape { ReducedSet, VariableSizeSet, FixedSizeSet };
    enum Field {
        Border,
        Convex,
        Concave,
        DoorFirstPart,
        DoorSecondPart,
        DoorInternal,
        WindowFirstPart,
        WindowSecondPart,
        WindowInternal,
        NotOk,
        ArrowOk,
        ArrowFirstPartOk,
        ArrowSecondPartOk,
        ArrowCornerFirstPartOk,
        ArrowCornerSecondPartOk,
        ArrowBorderFirstPartOk,
        ArrowBorderSecondPartOk,
        FieldCount
    };

    // The GEOMETRY attribute of each field.
    static const char* const AttributeNames[FieldCount];

    // Each field of the shape from its attribute: a lego component name, 0
    // for a name that is no component or a missing attribute.
    SectorBlueprint(Shape shape, const Tarnwick::Zobrel::AttributeMap& attributes);
    virtual ~SectorBlueprint() = default;

    Shape GetShape() const { return m_shape; }
    bool HasField(Field field) const;
    // 0 for a field the shape does not hold: a reduced set has no openings.
    LegoComponentType Get(Field field) const;
    LegoComponentType GetBorderType() const { return m_types[Border]; }
    LegoComponentType GetConvexType() const { return m_types[Convex]; }
    LegoComponentType GetConcaveType() const { return m_types[Concave]; }

private:
    Shape m_shape;
    std::array<LegoComponentType, FieldCount> m_types{};
};

} // namespace Build
