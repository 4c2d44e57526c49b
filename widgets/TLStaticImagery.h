#pragma once

namespace CEGUI {

class Static;

// The frame, background image and background colour that the static text and
// static image looks give their window.
void applyStaticImagery(Static& target);

} // namespace CEGUI
