/*
 * Splits a text at its commas into up to three floats, so "1,2" gives (1, 2, 0).
 */
#include "Core/ParseVector3.h"
#include <cstdlib>

namespace Build {

Tarnwick::Vector3D<float> ParseVector3(const std::string& text) {
    float values[3] = {0, 0, 0};
    size_t start = 0;
    // After a trailing comma start equals the size, which substr accepts; the empty piece reads as
    // 0.
    for (int i = 0; i < 3 && start <= text.size(); ++i) {
        const size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        values[i] = std::strtof(piece.c_str(), nullptr);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return Tarnwick::Vector3D<float>(values[0], values[1], values[2]);
}

} // namespace Build
