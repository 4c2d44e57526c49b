#pragma once
#include "ClassicPushButton.h"

namespace CEGUI {
namespace TambleLook {

// A push button whose selected state flips at each click. CEGUI 0.8 has a
// toggle button of its own under CEGUI::ToggleButton, so the module's lives
// in the module's namespace.
class ToggleButton : public ClassicPushButton {
public:
    static const String EventSelectedStateChanged; // "ToggleSelChnged"

    ToggleButton(const String& type, const String& name);

    // A change fires "ToggleSelChnged"; the same value does nothing.
    void setSelected(bool selected);
    bool isSelected() const { return d_selected; }
    void SetPushed(bool pushed);

protected:
    void addToggleButtonEvents();
    void onMouseButtonUp(MouseEventArgs& e) override;

private:
    bool d_selected;
};

} // namespace TambleLook
} // namespace CEGUI
