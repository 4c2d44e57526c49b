#pragma once
#include <CEGUI/EventArgs.h>

namespace CEGUI {

class Window;

// Arguments of the drag-and-drop events "MyDragEvent", "DropEvent" and "DropEventCancel".
class DragEventArgs : public EventArgs {
public:
    DragEventArgs(Window* source, Window* target) : source(source), target(target) {}

    Window* source; // the window being dragged
    Window* target; // a window, or none
};

} // namespace CEGUI
