#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "Construction/Geometry/RectZone.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class CheckList;

// The excavation of the building: its footprint on the ground floor (the
// dug zone, which the scouring mode adds to and takes from), how it is dug
// ("talus" with sloped sides of a margin, or "vertical"), how many floors
// deep, whether its digging was confirmed (validated) and whether it reached
// the ground water, and the check list the scouring mode shows. Its external
// linkings and digging jobs are not built yet: it has none.
class ExcavationArea {
public:
    enum DiggingType : int32_t { Talus = 0, Vertical = 1 };
    static const char* const DiggingTypeNames[3];

    ExcavationArea();
    ~ExcavationArea();
    ExcavationArea(const ExcavationArea&) = delete;
    ExcavationArea& operator=(const ExcavationArea&) = delete;

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const RectZone& GetFootprint() const { return m_footprint; }
    void SetFootprint(const RectZone& footprint) { m_footprint = RectZone(footprint); }
    // The floors dug, as set.
    int16_t GetDepth() const { return m_depth; }
    void SetDepth(int16_t depth) { m_depth = depth; }
    // The depth a digging type reaches: the set depth for "talus", 1 for "vertical".
    int16_t GetDepth(int32_t diggingType) const { return diggingType == Vertical ? int16_t(1) : m_depth; }
    // The cells a digging type's sides take round the footprint: 2 for "talus", 0 for "vertical".
    static int16_t GetDiggingMargin(int32_t diggingType) { return diggingType == Vertical ? int16_t(0) : int16_t(2); }
    // "talus" or "vertical"; another name throws Toolbox::ConversionError.
    void SetDiggingType(const std::string& name);
    // "talus", one floor deep.
    void ResetDiggingType();
    int32_t GetDiggingType() const { return m_diggingType; }
    bool IsValidated() const { return m_validated; }
    void SetValidated(bool validated) { m_validated = validated; }
    bool HasReachedGroundWater() const { return m_groundWater; }
    void SetGroundWaterReached(bool reached) { m_groundWater = reached; }

    // Both refresh the check list.
    void AddScouring(const RectZone& zone);
    void RemoveScouring(const RectZone& zone);
    // The player confirmed the dug zone.
    void ConfirmScouring();
    // The footprint grown by the margin, added to the zone.
    void AddFootprintTo(RectZone& zone, int16_t margin) const;
    // The trenches of its external linkings (none yet), lengthened at both ends when asked.
    void AddLinkingTrenches(RectZone& zone, bool lengthened) const;
    bool HasExternalLinking(int32_t type) const;
    CheckList& GetCheckList() { return *m_checkList; }
    // Whether the ground water asks for wells still missing; the wells ring
    // comes with the excavation's validation, so none is asked for yet.
    bool AreWellsPending() const { return m_wellsPending; }
    void SetWellsPending(bool pending) { m_wellsPending = pending; }
    // A well was placed on the cell (or removed from it): only counted until
    // the wells ring comes.
    void OnWellChanged(const GridPosition& cell, bool placed);
    int32_t GetWellCount() const { return m_wellCount; }

    // "ExcavationArea", footprint, depth, validated, ground water, "EndExcavationArea".
    void Serialize(Tarnwick::Serializer& serializer);

private:
    std::string m_name;
    RectZone m_footprint;
    int16_t m_depth = 0;
    int32_t m_diggingType = Talus;
    bool m_validated = false;
    bool m_groundWater = false;
    std::unique_ptr<CheckList> m_checkList;
    bool m_wellsPending = false;
    int32_t m_wellCount = 0;
};

} // namespace Build
