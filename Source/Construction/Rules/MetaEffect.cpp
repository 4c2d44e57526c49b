/*
 * Builds an effect from the attributes of its rule element, turning words into numeric codes and
 * lego type names into component types. The type is read first, because it picks the default
 * output room and an effect without one is refused with an error.
 */
#include "Construction/Rules/MetaEffect.h"
#include "Construction/Lego/LegoComponentType.h"
#include "Tools/ZobrelError.h"

namespace Build {

MetaEffect::MetaEffect(const RuleAttributes::AttributeMap& attributes) {
    using namespace RuleAttributes;
    if (Has(attributes, "type")) type = ReadWord(EffectKindNames, Get(attributes, "type"));
    // Kinds that dig or lay ballast start from another default layer; this must precede the
    // output_room line, so that an explicit room still wins.
    if (type == EffectExcavation || type == EffectVerticalExcavation || type == EffectBallast ||
        type == EffectExcavationExternalLinking)
        outputRoom = RuleRoomLayerDefault;
    if (type == EffectNone)
        throw TARNWICK_ERROR(Tarnwick::ZobrelError, "Every EFFECT node must have some \"type\" specified.");
    if (Has(attributes, "output_room")) outputRoom = ReadWord(RuleRoomLayerNames, Get(attributes, "output_room"));
    if (Has(attributes, "floor_effect_modifier")) floorEffectModifier = Short(Get(attributes, "floor_effect_modifier"));
    if (Has(attributes, "texture")) texture = Get(attributes, "texture");
    if (Has(attributes, "lego_component_texture_border"))
        borderLego = GetLegoComponentTypeFromString(Get(attributes, "lego_component_texture_border"));
    if (Has(attributes, "lego_component_texture_inner"))
        innerLego = GetLegoComponentTypeFromString(Get(attributes, "lego_component_texture_inner"));
    if (Has(attributes, "lego_custom")) {
        const std::string& pair = Get(attributes, "lego_custom");
        const size_t comma = pair.find(',');
        // "A,B" fills both entries. Without a comma, substr(0, npos) takes the whole text as the
        // first type and the second stays NoLegoComponent.
        legoCustom[0] = GetLegoComponentTypeFromString(pair.substr(0, comma));
        legoCustom[1] =
            comma == std::string::npos ? NoLegoComponent : GetLegoComponentTypeFromString(pair.substr(comma + 1));
    }
    addsAvailableBuildingSiteArea = IsYes(Get(attributes, "add_available_building_site_area"));
}

} // namespace Build
