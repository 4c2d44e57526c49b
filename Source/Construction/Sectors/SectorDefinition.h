#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Construction/Geometry/GridPoint.h"
#include "Construction/Sectors/SectorCategory.h"
#include "Construction/Sectors/SectorTypeWords.h"
#include "Tools/Zobrel.h"

namespace Build {

class ISectorInfo;

// What one SECTOR element of a project file says about a sector type: its
// name and texts, its geometry and size bounds, the quantities the building
// needs, its quality weights, the floors it concerns, its flags and how it
// stacks over the floors above. Read once; a type's SectorInfo keeps a copy.
class SectorDefinition {
public:
    using AttributeMap = Tarnwick::Zobrel::AttributeMap;

    static constexpr int KeyFactorCount = 9;

    // A definition of nothing: every field at its value for an absent attribute.
    SectorDefinition() = default;
    // From the attributes of a SECTOR element and the index (0 to 8) of the
    // project's ecology key factor. Throws ZobrelError when name, category or
    // the size of a fixed-size type is missing, Toolbox::ConversionError for a
    // word outside its table.
    SectorDefinition(const AttributeMap& attributes, int32_t ecologyKeyFactor);

    // The SURFACE and THICKNESS children: minimum and maximum, -1 for no maximum.
    void SetAreaBounds(int16_t minimum, int16_t maximum);
    void SetThicknessBounds(int16_t minimum, int16_t maximum);
    // The same from the attributes min (0 when absent) and max (-1 when absent).
    void SetAreaBounds(const AttributeMap& attributes);
    void SetThicknessBounds(const AttributeMap& attributes);
    // The FACTORS child: every attribute names a key factor (registered when
    // new) and gives its weight.
    void ReadFactorWeights(const AttributeMap& attributes);

    // 0 for an index outside 0 to 8.
    int32_t GetQualityWeight(int index) const;
    // 1.0 for a key factor the type does not list.
    float GetFactorWeight(int32_t keyFactor) const;

    bool IsFixedSize() const { return geometry == SectorGeometries::FixedSize; }
    bool IsStackable() const;
    bool IsStackedOver(const ISectorInfo& other) const;
    bool IsStackedUnder(const ISectorInfo& other) const;
    // The other type is not in the forbidden list.
    bool Allows(const ISectorInfo& other) const;
    // The specific policy toward the other type, else the stack policy.
    StackPolicy GetStackPolicy(const ISectorInfo* other) const;
    // The first type of stacked_under, looked up in the current project, that
    // the other type allows (or the first at all without another type); null
    // when none. NoSectorInfoWithThisName for a name the project lacks.
    ISectorInfo* FindStackedUnderSector(const ISectorInfo* other) const;

    std::string name;
    std::string text;     // text id of the display name
    std::string category; // as written
    std::string image;
    std::string geometryName = "variablesize"; // as written
    SectorCategory categoryIndex = SectorCategories::None;
    SectorGeometry geometry = SectorGeometries::VariableSize;
    GridPoint size; // width and depth in cells of a fixed-size type
    std::string customBlueprint;
    bool tracable = true;
    int16_t minArea = 0, maxArea = -1;
    int16_t minThickness = 0, maxThickness = -1;
    float ratioAgainstFacade = 0.f;
    int16_t neededQuantity = 0;
    int16_t neededQuantityByFloor = 0;
    std::array<int32_t, KeyFactorCount> qualityWeights{};
    std::vector<int32_t> affectFloor; // floor-selection masks; empty for every floor
    std::map<int32_t, float> factorWeights;
    bool useStackedChoiceset = false;
    bool canBuildOn = true;
    bool needScaffold = true;
    bool inside = true;
    bool external = false;
    bool isLift = false;
    bool isStairs = false;
    bool isBalcony = false;
    bool allowBalcony = false;
    bool floorInterfaceNeeded = true;
    StackPolicy stackPolicy = StackPolicies::None;
    std::map<std::string, StackPolicy> specificPolicies;
    std::vector<std::string> stackedOver;
    std::vector<std::string> stackedUnder;
    std::vector<std::string> forbidden;
    std::string placementMeshOk;
    std::string placementMeshNotOk;
};

} // namespace Build
