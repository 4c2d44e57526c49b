#pragma once
#include <CEGUI/Colour.h>
#include <CEGUI/ColourRect.h>
#include <cstdint>

namespace CEGUI {

// Colour rectangles as the looks build them: the constants' own alpha is
// never used, the window's effective alpha is applied in its place.
namespace TLColours {

// Colour constants are written as 0xAARRGGBB.
inline Colour FromARGB(uint32_t argb) { return Colour(static_cast<argb_t>(argb)); }

// The same colour on all four corners, at the given alpha.
inline ColourRect Uniform(const Colour& value, float alpha) {
    ColourRect rect(value);
    rect.setAlpha(alpha);
    return rect;
}

// Diagonal gradient (primary, secondary, secondary, primary) in CEGUI's corner
// order top-left, top-right, bottom-left, bottom-right.
inline ColourRect State(const Colour& primary, const Colour& secondary, float alpha) {
    ColourRect rect(primary, secondary, secondary, primary);
    rect.setAlpha(alpha);
    return rect;
}

inline ColourRect OpaqueWhite() { return ColourRect(Colour(1.0f, 1.0f, 1.0f, 1.0f)); }

} // namespace TLColours
} // namespace CEGUI
