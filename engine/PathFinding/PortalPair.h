#pragma once
#include "PathFinding/Portal.h"

namespace Tarnwick {
namespace PathFinding {

// A portal that joins exactly two sectors.
class PortalPair : public Portal {
public:
    // Adds the portal to A's list, then to B's (each when present).
    PortalPair(int32_t kind, Sector* a, Sector* b);
    explicit PortalPair(int32_t kind) : Portal(kind), m_sectorA(nullptr), m_sectorB(nullptr) {}

    void AttachSector(Sector* sector) override;
    // Leaves the path finder and destroys itself once it has no sector left.
    void Detach(Sector* sector) override;
    bool IsOnSharedEdge() const override { return true; }
    void ReplaceSector(Sector* old, Sector* replacement) override;
    bool Connects(const Sector* sector) const override {
        return sector && (sector == m_sectorA || sector == m_sectorB);
    }

    Sector* OtherSector(const Sector* sector) const;
    Sector* GetSectorA() const { return m_sectorA; }
    Sector* GetSectorB() const { return m_sectorB; }

protected:
    PortalPair(const PortalPair&) = default;
    // The indices of A and B; the search stamp returns to 0 in both directions.
    void SerializeSectors(Serializer& serializer);

    Sector* m_sectorA;
    Sector* m_sectorB;
};

} // namespace PathFinding
} // namespace Tarnwick
