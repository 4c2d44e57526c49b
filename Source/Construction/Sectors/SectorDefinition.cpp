#include "Construction/Sectors/SectorDefinition.h"
#include <algorithm>
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorAttributes.h"
#include "Mechanics/Projects/NoSectorInfoWithThisName.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Tools/Toolbox.h"
#include "Tools/ZobrelError.h"

namespace Build {

using namespace SectorAttributes;

namespace {
// Where the errors of a SECTOR element say they come from.
constexpr const char* SectorSource = "Source/Mechanics/SectorInfo";

std::string TextOr(const AttributeMap& a, const char* name, const char* absent) {
    const std::string* text = Find(a, name);
    return text ? *text : absent;
}

bool FlagOr(const AttributeMap& a, const char* name, bool absent) {
    const std::string* text = Find(a, name);
    return text ? IsTrueWord(*text) : absent;
}

int16_t IntegerOr(const AttributeMap& a, const char* name, int16_t absent) {
    const std::string* text = Find(a, name);
    return text ? int16_t(LeadingInteger(*text)) : absent;
}

std::vector<std::string> ListOr(const AttributeMap& a, const char* name) {
    const std::string* text = Find(a, name);
    return text ? SplitList(*text) : std::vector<std::string>();
}

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void ReadBounds(const AttributeMap& a, int16_t& minimum, int16_t& maximum) {
    minimum = IntegerOr(a, "min", 0);
    maximum = IntegerOr(a, "max", -1);
}
} // namespace

SectorDefinition::SectorDefinition(const AttributeMap& a, int32_t ecologyKeyFactor) {
    const std::string* nameText = Find(a, "name");
    const std::string* categoryText = Find(a, "category");
    if (!nameText || !categoryText)
        throw Tarnwick::ZobrelError("Some attribute in SECTOR node is missing (required are : name and category).",
                                    SectorSource, __LINE__, TARNWICK_STAMP);
    if (ecologyKeyFactor < 0 || ecologyKeyFactor >= KeyFactorCount)
        throw Tarnwick::ZobrelError("The ecology key factor " + std::to_string(ecologyKeyFactor) + " of SECTOR " +
                                        *nameText + " is not one of the 9 key factors",
                                    SectorSource, __LINE__, TARNWICK_STAMP);
    name = *nameText;
    category = *categoryText;
    text = TextOr(a, "text", "");
    image = TextOr(a, "image", "");
    customBlueprint = TextOr(a, "custom_blueprint", "");
    useStackedChoiceset = FlagOr(a, "use_stacked_choiceset", false);
    tracable = FlagOr(a, "tracable", true);
    canBuildOn = FlagOr(a, "can_build_on", true);
    needScaffold = FlagOr(a, "need_scaffold", true);
    external = FlagOr(a, "external", false);
    inside = FlagOr(a, "inside", !external);
    // Life and usage first, so that an ecology factor of 0 or 1 takes their place.
    qualityWeights[0] = IntegerOr(a, "weight_quality_life", 1);
    qualityWeights[1] = IntegerOr(a, "weight_quality_usage", 1);
    qualityWeights[size_t(ecologyKeyFactor)] = IntegerOr(a, "weight_quality_ecology", 1);
    isLift = FlagOr(a, "is_lift", false);
    isStairs = FlagOr(a, "is_stairs", false);
    categoryIndex = Toolbox::GetEnumFromString(SectorCategories::Names, category);
    neededQuantity = IntegerOr(a, "needed_quantity", 0);
    neededQuantityByFloor = IntegerOr(a, "needed_quantity_by_floor", 0);
    for (const std::string& word : ListOr(a, "affect_floor"))
        affectFloor.push_back(FloorSelections::MaskFromWord(word));
    isBalcony = FlagOr(a, "is_balcony", false);
    allowBalcony = FlagOr(a, "allow_balcony", false);
    floorInterfaceNeeded = FlagOr(a, "floor_interface_needed", true);
    geometryName = TextOr(a, "geometry", "variablesize");
    geometry = Toolbox::GetEnumFromString(SectorGeometries::Names, geometryName);
    if (geometry == SectorGeometries::FixedSize) {
        const std::string* sizeText = Find(a, "size");
        if (!sizeText)
            throw Tarnwick::ZobrelError("You must specify size attribute for all fixed size SECTOR nodes", SectorSource,
                                        __LINE__, TARNWICK_STAMP);
        size = ReadCommaPair(*sizeText);
        placementMeshOk = TextOr(a, "placement_mesh_ok", "");
        placementMeshNotOk = TextOr(a, "placement_mesh_not_ok", "");
    }
    if (const std::string* policy = Find(a, "stack_policy")) {
        stackPolicy = Toolbox::GetEnumFromString(StackPolicies::Names, *policy);
        const std::vector<std::string> pairs = ListOr(a, "specific_policy");
        for (size_t i = 0; i + 1 < pairs.size(); i += 2)
            specificPolicies[pairs[i]] = Toolbox::GetEnumFromString(StackPolicies::Names, pairs[i + 1]);
    }
    const bool stacks = stackPolicy != StackPolicies::None;
    if (Find(a, "stacked_over"))
        stackedOver = ListOr(a, "stacked_over");
    else if (stacks)
        stackedOver.push_back(name);
    if (Find(a, "stacked_under"))
        stackedUnder = ListOr(a, "stacked_under");
    else if (stacks)
        stackedUnder.push_back(name);
    if (const std::string* ratio = Find(a, "ratio_against_facade")) ratioAgainstFacade = LeadingNumber(*ratio);
    forbidden = ListOr(a, "forbidden");
}

void SectorDefinition::SetAreaBounds(int16_t minimum, int16_t maximum) {
    minArea = minimum;
    maxArea = maximum;
}

void SectorDefinition::SetThicknessBounds(int16_t minimum, int16_t maximum) {
    minThickness = minimum;
    maxThickness = maximum;
}

void SectorDefinition::SetAreaBounds(const AttributeMap& a) { ReadBounds(a, minArea, maxArea); }

void SectorDefinition::SetThicknessBounds(const AttributeMap& a) { ReadBounds(a, minThickness, maxThickness); }

void SectorDefinition::ReadFactorWeights(const AttributeMap& a) {
    for (const auto& [factor, weight] : a)
        factorWeights[NameRegistry::KeyFactors().GetId(factor, true)] = LeadingNumber(weight);
}

int32_t SectorDefinition::GetQualityWeight(int index) const {
    return index >= 0 && index < KeyFactorCount ? qualityWeights[size_t(index)] : 0;
}

float SectorDefinition::GetFactorWeight(int32_t keyFactor) const {
    auto found = factorWeights.find(keyFactor);
    return found == factorWeights.end() ? 1.0f : found->second;
}

bool SectorDefinition::IsStackable() const {
    return stackPolicy != StackPolicies::None || !stackedOver.empty() || !stackedUnder.empty();
}

bool SectorDefinition::IsStackedOver(const ISectorInfo& other) const { return Lists(stackedOver, other.GetName()); }

bool SectorDefinition::IsStackedUnder(const ISectorInfo& other) const { return Lists(stackedUnder, other.GetName()); }

bool SectorDefinition::Allows(const ISectorInfo& other) const { return !Lists(forbidden, other.GetName()); }

StackPolicy SectorDefinition::GetStackPolicy(const ISectorInfo* other) const {
    if (other) {
        auto found = specificPolicies.find(other->GetName());
        if (found != specificPolicies.end()) return found->second;
    }
    return stackPolicy;
}

ISectorInfo* SectorDefinition::FindStackedUnderSector(const ISectorInfo* other) const {
    Project* project = ProjectManager::GetInstance().GetCurrentProject();
    for (const std::string& typeName : stackedUnder) {
        if (!project) throw NoSectorInfoWithThisName(typeName);
        ISectorInfo& type = project->GetSectorInfo(typeName);
        if (!other || other->GetDefinition().Allows(type)) return &type;
    }
    return nullptr;
}

} // namespace Build
