#pragma once
#include <vector>
#include "PathFinding/Portal.h"

namespace Tarnwick {
namespace PathFinding {

// A portal that links any number of sectors. Moving objects (kind 4) derive
// from it, own it and register it with the path finder.
class PortalMultipleConnection : public Portal {
public:
    explicit PortalMultipleConnection(int32_t kind) : Portal(kind) {}

    void AttachSector(Sector* sector) override;
    void Detach(Sector* sector) override;
    void ReplaceSector(Sector* old, Sector* replacement) override;
    bool Connects(const Sector* sector) const override;
    void Serialize(Serializer& serializer) override;

    const std::vector<Sector*>& GetSectors() const { return m_sectors; }

protected:
    std::vector<Sector*> m_sectors;
};

} // namespace PathFinding
} // namespace Tarnwick
