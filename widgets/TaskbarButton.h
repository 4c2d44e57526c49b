#pragma once
#include <CEGUI/widgets/RadioButton.h>

namespace CEGUI {

// A button of the task bar: a radio button that the player can also
// deselect, and that tells of every release of a mouse button over it.
class TaskbarButton : public RadioButton {
public:
    static const String EventExplicitlyClicked; // "ExplicitlyClicked", in CEGUI's radio button namespace

    TaskbarButton(const String& type, const String& name);

    // The look shows the image of the imageset in place of its own imagery.
    virtual void setCustomBitmap(const String& imageset, const String& image) = 0;

protected:
    // A left release on the pushed button toggles it; every release is told.
    void onMouseButtonUp(MouseEventArgs& e) override;
};

} // namespace CEGUI
