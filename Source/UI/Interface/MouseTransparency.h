#pragma once

namespace CEGUI {
class Window;
}

namespace Build {

// Marks a window whose bare area lets clicks through to the 3D scene, for the
// engine's input listener; nothing without one (no window, as in tests).
void SetMouseTransparent(CEGUI::Window* window, bool transparent);

} // namespace Build
