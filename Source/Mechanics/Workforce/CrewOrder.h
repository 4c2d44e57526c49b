#pragma once
#include <cstdint>
#include <string>

namespace Build {

// An order the player can give a crew: an option, a punctual order or a
// meeting, with its texts, its image and, for a meeting, the bonus it needs
// and the bonus values shown.
struct CrewOrder {
    enum Category : int32_t { Option, PunctualOrder, Meeting };
    static const char* const CategoryNames[];
    // next_floor ... maintenance; 10 is none.
    static const char* const TypeNames[];

    int32_t category = Option;
    int32_t type = 10;
    int32_t requiredBonusId = 0;
    std::string text, description;
    float startValueBonus = 0.0f, endValueBonus = 0.0f;
    std::string image;
};

} // namespace Build
