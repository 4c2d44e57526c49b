#include "Construction/Sectors/SpecialArea.h"
#include "Construction/Lego/ComponentSelector.h"

namespace Build {

SpecialArea::SpecialArea(int32_t kind_, int32_t legoSubtype_, LegoComponentType legoComponentType_,
                         const std::string& text_, const std::string& image_, const std::string& description_,
                         const std::string& category_, bool landscaping_)
    : kind(kind_), category(category_), legoSubtype(legoSubtype_), legoComponentType(legoComponentType_), text(text_),
      image(image_), description(description_), landscaping(landscaping_) {
    SetMinimumSize(GetComponentSize());
}

SpecialArea::SpecialArea(const SpecialArea& other)
    : kind(other.kind), category(other.category), legoSubtype(other.legoSubtype),
      legoComponentType(other.legoComponentType), text(other.text), image(other.image), description(other.description),
      placement(other.placement), minimumWidth(other.minimumWidth), minimumDepth(other.minimumDepth),
      landscaping(other.landscaping) {}

GridPoint SpecialArea::GetComponentSize() const {
    if (legoComponentType >= LegoKind::NoComponent) return {1, 1};
    return ComponentSelector::GetInstance().GetComponentSize(legoComponentType, LegoDirections::Unspecified);
}

std::string SpecialArea::GetTextSuffix() const {
    const size_t at = text.rfind('_');
    return at == std::string::npos ? text : text.substr(at);
}

} // namespace Build
