#pragma once
#include "Construction/Geometry/GridPosition.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// The window that tells what lies at a block of the site (kind 1 a sector,
// 2 a facility, with the sector's or facility's number). A stand-in until
// the info window is built: it shows nothing and saves nothing.
class InfoWindow {
public:
    void ShowAt(const GridPosition& block, int32_t value, int32_t kind) {
        m_block = block;
        m_value = value;
        m_kind = kind;
    }
    // What it was last asked to show; kind 0 before.
    int32_t GetKind() const { return m_kind; }
    int32_t GetValue() const { return m_value; }
    const GridPosition& GetBlock() const { return m_block; }
    void Serialize(Tarnwick::Serializer& serializer) { (void)serializer; }

private:
    GridPosition m_block;
    int32_t m_value = 0;
    int32_t m_kind = 0;
};

} // namespace Build
