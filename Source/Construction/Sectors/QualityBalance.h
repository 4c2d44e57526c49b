#pragma once
#include <array>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Construction/Sectors/QualityRecord.h"

namespace Build {

class ISectorInfo;
class Sector;

// How good the building is: per sector type, the area-weighted mean of its
// sectors' scores; for the building, the types combined with their quality
// weights and areas. Made for one evaluation from the project's types, fed
// every sector of every floor, then read.
class QualityBalance {
public:
    // One record per type that stands for no other, with its quality weights.
    explicit QualityBalance(const std::vector<const ISectorInfo*>& types);
    explicit QualityBalance(const std::vector<std::unique_ptr<ISectorInfo>>& types);
    ~QualityBalance();

    // Into the record of the sector's type (the type it stands for, for an entry that stands for another).
    void AddSector(const std::shared_ptr<Sector>& sector);
    // The combined score, 0 to 5; 0 for a quality or key factor out of range.
    float GetScore(int quality, int keyFactor);
    // The type's record score; an unknown name gets an empty record.
    float GetTypeScore(const std::string& typeName, int quality, int keyFactor);
    void GetTypeNames(std::list<std::string>& names) const;

private:
    void Combine();

    bool m_stale = true;
    std::array<float, QualityRecord::QualityCount * QualityRecord::KeyFactorCount> m_combined{};
    std::map<std::string, QualityRecord> m_records;
};

} // namespace Build
