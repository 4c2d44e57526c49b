/*
 * Sets the mode's fixed cursor on the surface again at each update.
 */
#include "Core/Input/InputManagerModeSelect.h"
#include "Core/Input/IInputSurface.h"

namespace Build {

void InputManagerModeSelect::Update() { Surface().SetCursor(Cursor); }

} // namespace Build
