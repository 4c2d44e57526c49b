#pragma once
#include <cstdint>
#include <string>
#include "Construction/Rules/RuleAttributes.h"
#include "Construction/Rules/RuleVocabulary.h"

namespace Build {

// A change a finished sub-task makes to the building (an EFFECT element).
class MetaEffect {
public:
    MetaEffect() = default;
    explicit MetaEffect(const RuleAttributes::AttributeMap& attributes);

    int32_t type = EffectNone;
    std::string texture;
    int32_t outputRoom = RuleRoomLayerBuilding;
    int16_t floorEffectModifier = 0;
    // Every effect read from the file has it; the scaffold-stairs effects set it themselves.
    bool entrance = true;
    int32_t legoCustom[2] = {NoLegoComponent, NoLegoComponent};
    int32_t borderLego = NoLegoComponent;
    int32_t innerLego = NoLegoComponent;
    bool addsAvailableBuildingSiteArea = false;
};

} // namespace Build
