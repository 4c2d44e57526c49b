/*
 * Keeps an area-weighted mean of scores per sector type and combines these records into building
 * scores on demand. Construction seeds the records with quality weights, AddSector mixes sectors
 * in and marks the combination stale, and GetScore recombines only when it is stale. Records are
 * keyed by type name, which is why an alias is resolved to its target first.
 */
#include "Construction/Sectors/QualityBalance.h"
#include <cmath>
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/Sector.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorInfo.h"

namespace Build {

namespace {
constexpr int Qualities = QualityRecord::QualityCount;
constexpr int KeyFactors = QualityRecord::KeyFactorCount;

bool InRange(int quality, int keyFactor) {
    return quality >= 0 && quality < Qualities && keyFactor >= 0 && keyFactor < KeyFactors;
}
} // namespace

QualityBalance::QualityBalance(const std::vector<const ISectorInfo*>& types) {
    for (const ISectorInfo* type : types) {
        // An alias gets no record, since AddSector books its sectors under the target's name.
        if (!type || type->IsAlias()) continue;
        QualityRecord record;
        for (int i = 0; i < KeyFactors; ++i)
            record.weights[size_t(i)] = float(type->GetDefinition().GetQualityWeight(i));
        m_records[type->GetName()] = record;
    }
}

QualityBalance::QualityBalance(const std::vector<std::unique_ptr<ISectorInfo>>& types)
    : QualityBalance([&] {
          std::vector<const ISectorInfo*> plain;
          for (const auto& type : types) plain.push_back(type.get());
          return plain;
      }()) {}

QualityBalance::~QualityBalance() { m_records.clear(); }

void QualityBalance::AddSector(const std::shared_ptr<Sector>& sector) {
    const ISectorInfo* type = sector->GetSectorType();
    if (!type) return;
    QualityRecord& record = m_records[type->GetTarget().GetName()];
    const float a = float(sector->GetArea());
    const float t = float(record.totalArea);
    for (int j = 0; j < Qualities; ++j)
        for (int i = 0; i < KeyFactors; ++i) {
            float& score = record.scores[size_t(j * KeyFactors + i)];
            // A record of area 30 and score 2 that takes in a sector of area 10 and score 4
            // becomes (4 * 10 + 2 * 30) / 40 = 2.5.
            const float mixed = (sector->GetQualityScore(j, i) * a + score * t) / (a + t);
            // When both areas are 0 the division gives NaN, which would spoil each later mean of
            // this record.
            score = std::isnan(mixed) ? 0.f : mixed;
        }
    record.totalArea += uint32_t(sector->GetArea());
    m_stale = true;
}

// Each record counts by its area times its type's weight. Areas 10 and 30, weights 1 and 2 and
// scores 5 and 3 give (50 + 180) / (10 + 60), about 3.29.
void QualityBalance::Combine() {
    std::array<float, Qualities * KeyFactors> sums{};
    std::array<float, KeyFactors> weights{};
    for (const auto& [name, record] : m_records) {
        const float m = float(record.totalArea);
        for (int i = 0; i < KeyFactors; ++i) {
            for (int j = 0; j < Qualities; ++j)
                sums[size_t(j * KeyFactors + i)] +=
                    m * record.weights[size_t(i)] * record.scores[size_t(j * KeyFactors + i)];
            weights[size_t(i)] += m * record.weights[size_t(i)];
        }
    }
    for (int j = 0; j < Qualities; ++j)
        for (int i = 0; i < KeyFactors; ++i)
            m_combined[size_t(j * KeyFactors + i)] =
                weights[size_t(i)] == 0.f ? 0.f : sums[size_t(j * KeyFactors + i)] / weights[size_t(i)];
}

float QualityBalance::GetScore(int quality, int keyFactor) {
    if (!InRange(quality, keyFactor)) return 0.f;
    // The scores depend on the records alone: computed again after each addition.
    if (m_stale) Combine();
    m_stale = false;
    return m_combined[size_t(quality * KeyFactors + keyFactor)];
}

float QualityBalance::GetTypeScore(const std::string& typeName, int quality, int keyFactor) {
    // The look-up inserts a record for an unknown name, so GetTypeNames lists it afterwards; with
    // area 0 it doesn't move the combined scores.
    const QualityRecord& record = m_records[typeName];
    return InRange(quality, keyFactor) ? record.scores[size_t(quality * KeyFactors + keyFactor)] : 0.f;
}

void QualityBalance::GetTypeNames(std::list<std::string>& names) const {
    for (const auto& entry : m_records) names.push_back(entry.first);
}

} // namespace Build
