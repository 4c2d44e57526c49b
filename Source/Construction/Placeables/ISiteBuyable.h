#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace Tarnwick {
class Serializer;
}

namespace Build {

// What is bought or hired for the site (facilities, worker records, vehicle
// and bonus models): the facility credits it uses (cost) and provides (gain),
// per facility kind office, meeting_room, refectory, locker_room, storehouse,
// phone, electricity, water, draining.
class ISiteBuyable {
public:
    static constexpr size_t KindCount = 9;
    static const char* const KindNames[];
    using Amounts = std::array<int32_t, KindCount>;

    ISiteBuyable() {
        m_cost.fill(0);
        m_gain.fill(0);
    }
    ISiteBuyable(const ISiteBuyable&) = default;
    ISiteBuyable& operator=(const ISiteBuyable&) = default;
    virtual ~ISiteBuyable() = default;

    Amounts& GetCost() { return m_cost; }
    const Amounts& GetCost() const { return m_cost; }
    Amounts& GetGain() { return m_gain; }
    const Amounts& GetGain() const { return m_gain; }
    void SetCost(size_t kind, int32_t amount) { m_cost.at(kind) = amount; }
    void SetGain(size_t kind, int32_t amount) { m_gain.at(kind) = amount; }

    // "ISiteBuyable", per kind its cost and gain, "EndISiteBuyable".
    virtual void Serialize(Tarnwick::Serializer& serializer);

private:
    Amounts m_cost;
    Amounts m_gain;
};

} // namespace Build
