#pragma once

namespace Build {

// The level's decoration manager. A stand-in until decorations are built: no
// decorable is registered.
class DecorableManager {};

} // namespace Build
