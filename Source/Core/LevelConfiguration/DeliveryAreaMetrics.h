#pragma once
#include <cstdint>
#include "Construction/Lego/LegoComponentType.h"

namespace Build {

// The site's delivery area as the level files shape it; the delivery area reads it.
struct DeliveryAreaMetrics {
    int16_t width_of_unloading_area_in_unloading_area_units = 2;
    int16_t height_of_unloading_area_in_unloading_area_units = 3;
    int16_t width_of_unloading_area_unit_in_legos = 3;
    int16_t height_of_unloading_area_unit_in_legos = 3;
    int16_t width_of_unloading_area_margin = 1;
    LegoComponentType lego_component_margin_unloading_area = LegoKind::Discharge1x1_01;
    LegoComponentType lego_component_unloading_area_unit = LegoKind::Discharge3x3_01;
    LegoComponentType lego_component_entry_area = LegoKind::ConstructionSiteEntry01;
};

} // namespace Build
