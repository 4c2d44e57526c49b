#pragma once
#include <cstdint>
#include <vector>
#include "Construction/Decorations/DecorationPlacement.h"
#include "Construction/Decorations/DecorationTarget.h"
#include "Construction/Lego/LegoComponentType.h"

namespace Build {

class IDecorable;

// A decoration that can be put on decorables: the decorables it is for, the
// chance of being put on each, how it is laid out on the place it is given,
// and what it needs of it.
class DecorationComponent {
public:
    // Layouts; the end of the word table stands for an element that gives none.
    enum Layout : int32_t { Center = 0, Borders = 1, NoLayout = 2 };
    enum Kind : int32_t { LegoKindOfDecoration = 0, ParticleKindOfDecoration = 1 };

    explicit DecorationComponent(int32_t layout = NoLayout, float ratio = 0.0f, DecorationTarget target = {})
        : m_ratio(ratio), m_target(std::move(target)), m_layout(layout) {}
    virtual ~DecorationComponent() = default;
    DecorationComponent(const DecorationComponent&) = delete;
    DecorationComponent& operator=(const DecorationComponent&) = delete;

    // Puts the decoration on the decorable, when the chance says so and the
    // decorable has room.
    virtual void Place(IDecorable& decorable) = 0;
    virtual int32_t GetKind() const = 0;
    // The lego component it lays; none for a particle decoration.
    virtual LegoComponentType GetComponentType() const { return LegoKind::NoComponent; }
    // It takes one cell whatever the component's footprint.
    virtual bool NeedsSingleCell() const { return false; }

    int32_t GetLayout() const { return m_layout; }
    float GetAppearanceRatio() const { return m_ratio; }
    const DecorationTarget& GetTarget() const { return m_target; }

protected:
    // The chance test (a random 0 to 98 below the ratio in hundredths), then
    // the decorable's places; none when either fails.
    std::vector<DecorationPlacement> AskPlacements(IDecorable& decorable) const;

private:
    float m_ratio;
    DecorationTarget m_target;
    int32_t m_layout;
};

} // namespace Build
