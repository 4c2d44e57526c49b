/*
 * Builds a combo box from three child windows and lays them out. The create methods make the edit
 * box, drop list and button, which are added before the base sets itself up. On each layout the
 * edit line's height, taken from the font, fixes the button and edit box in pixels, and the list
 * gets the rest as a share of the window's height.
 */
#include "TLCombobox.h"
#include <CEGUI/Font.h>
#include <algorithm>
#include <CEGUI/widgets/ComboDropList.h>
#include <CEGUI/widgets/Editbox.h>
#include "TLButton.h"
#include "TLMetrics.h"

namespace CEGUI {

const char TLCombobox::WidgetTypeName[] = "TambleLook/Combobox";
const char TLCombobox::ImagesetName[] = "TambleLook";
const char TLCombobox::ButtonNormalImageName[] = "LargeDownArrow";
const char TLCombobox::ButtonHighlightedImageName[] = "LargeDownArrow";
const char TLCombobox::EditboxTypeName[] = "TambleLook/Editbox";
const char TLCombobox::DropListTypeName[] = "TambleLook/ComboDropList";
const char TLCombobox::ButtonTypeName[] = "TambleLook/Button";

TLCombobox::TLCombobox(const String& type, const String& name) : Combobox(type, name) {
    setWindowRenderer(TLLook::RendererName);
}

TLCombobox::~TLCombobox() = default;

void TLCombobox::initialiseComponents() {
    // All three children must exist under these names before the base call, because CEGUI's combo
    // box looks them up there to connect their events.
    AddComponents(*this, {createEditbox(EditboxName), createDropList(DropListName), createPushButton(ButtonName)});
    Combobox::initialiseComponents();
}

Editbox* TLCombobox::createEditbox(const String& name) const {
    // The cast is not checked at run time, so the type name must stay one that creates an Editbox.
    // The same holds for the drop list below.
    return static_cast<Editbox*>(WindowManager::getSingleton().createWindow(EditboxTypeName, name));
}

PushButton* TLCombobox::createPushButton(const String& name) const {
    return TLButton::CreateArrowButton(name, ImageOf(ImagesetName, ButtonNormalImageName),
                                       ImageOf(ImagesetName, ButtonHighlightedImageName), true);
}

ComboDropList* TLCombobox::createDropList(const String& name) const {
    return static_cast<ComboDropList*>(WindowManager::getSingleton().createWindow(DropListTypeName, name));
}

float TLCombobox::getEditLineHeight() const {
    const Font* font = getFont();
    // A line spacing of 20 gives an edit line of 30 pixels. Without a font the line is 0, so the
    // button and edit box get no height and the list starts at the top.
    return font ? 1.5f * font->getLineSpacing(1.0f) : 0.0f;
}

void TLCombobox::performChildWindowLayout(bool nonclientSizedHint, bool clientSizedHint) {
    // CEGUI 0.8 computes the window's pixel size here; its own layout of the children is not used.
    Window::performChildWindowLayout(nonclientSizedHint, clientSizedHint);
    // Layout may run before the children have been added; the getters below would then throw.
    if (!isChild(EditboxName) || !isChild(DropListName) || !isChild(ButtonName)) return;
    const Sizef size = getPixelSize();
    const float line = getEditLineHeight();
    PushButton* button = getPushButton();
    TLMetrics::SetAbsoluteSize(*button, Sizef(line, line));
    // The button is a square at the right end: in a window 200 wide with a line of 30 it starts at
    // 170, and the edit box takes the 170 pixels before it.
    TLMetrics::SetAbsolutePosition(*button, Vector2f(size.d_width - line, 0.0f));
    Editbox* editbox = getEditbox();
    TLMetrics::SetAbsolutePosition(*editbox, Vector2f(0.0f, 0.0f));
    TLMetrics::SetAbsoluteSize(*editbox, Sizef(size.d_width - line, line));
    // The drop list fills the rest of the combo box's area, under the edit line.
    const float top = TLMetrics::ToRelative(line, size.d_height);
    // With a height of 120 and a line of 30, top is 0.25 and the list takes the remaining 0.75.
    ComboDropList* list = getDropList();
    list->setPosition(TLMetrics::RelativePoint(0.0f, top));
    // A combo box no taller than its edit line leaves the list no height, not a negative one.
    list->setSize(TLMetrics::RelativeSize(1.0f, std::max(0.0f, 1.0f - top)));
}

} // namespace CEGUI
