#pragma once
#include <array>
#include <cstdint>

namespace Tarnwick {
class Serializer;
}

namespace Build {

// What is bought or hired for the site (facilities, worker and vehicle
// models, bonuses): what it costs and gives of each site facility kind, by
// the facility names' order; the catalogues fill both from their items.
class ISiteBuyable {
public:
    static constexpr size_t KindCount = 9;
    using Amounts = std::array<int32_t, KindCount>;

    ISiteBuyable() = default;
    ISiteBuyable(const ISiteBuyable&) = default;
    ISiteBuyable& operator=(const ISiteBuyable&) = default;
    virtual ~ISiteBuyable() = default;

    // "ISiteBuyable", each kind's cost and gain, "EndISiteBuyable".
    virtual void Serialize(Tarnwick::Serializer& serializer);

    Amounts& GetCost() { return m_cost; }
    const Amounts& GetCost() const { return m_cost; }
    Amounts& GetGain() { return m_gain; }
    const Amounts& GetGain() const { return m_gain; }

private:
    Amounts m_cost{};
    Amounts m_gain{};
};

} // namespace Build
