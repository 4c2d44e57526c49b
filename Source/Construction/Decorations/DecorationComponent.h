#pragma once
#include <cstdint>
#include "Construction/Lego/LegoComponentType.h"

namespace Build {

class IDecorable;

// A decoration that can be put on decorables: how it is laid out on the
// place it is given, and what it needs of it.
class DecorationComponent {
public:
    // Layouts; the end of the word table stands for an element that gives none.
    enum Layout : int32_t { Center = 0, Borders = 1, NoLayout = 2 };
    enum Kind : int32_t { LegoKindOfDecoration = 0, ParticleKindOfDecoration = 1 };

    explicit DecorationComponent(int32_t layout = NoLayout) : m_layout(layout) {}
    virtual ~DecorationComponent() = default;

    // Puts the decoration on the decorable.
    virtual void Place(IDecorable& decorable) = 0;
    virtual int32_t GetKind() const = 0;
    // The lego component it lays; none for a particle decoration.
    virtual LegoComponentType GetComponentType() const { return LegoKind::NoComponent; }
    // It takes one cell whatever the component's footprint.
    virtual bool NeedsSingleCell() const { return false; }

    int32_t GetLayout() const { return m_layout; }

private:
    int32_t m_layout;
};

} // namespace Build
