#include "TLSpinner.h"
#include <CEGUI/widgets/Editbox.h>
#include <CEGUI/widgets/PushButton.h>
#include "TLButton.h"
#include "TLEditbox.h"
#include "TLMetrics.h"

namespace CEGUI {

const char TLSpinner::WidgetTypeName[] = "TambleLook/Spinner";
const char TLSpinner::ImagesetName[] = "TambleLook";
const char TLSpinner::UpButtonNormalImageName[] = "LargeUpArrow";
const char TLSpinner::UpButtonHighlightImageName[] = "LargeUpArrow";
const char TLSpinner::DownButtonNormalImageName[] = "LargeDownArrow";
const char TLSpinner::DownButtonHighlightImageName[] = "LargeDownArrow";
const char* const TLSpinner::IncreaseButtonWidgetType = TLButton::WidgetTypeName;
const char* const TLSpinner::DecreaseButtonWidgetType = TLButton::WidgetTypeName;
const char* const TLSpinner::EditboxWidgetType = TLEditbox::WidgetTypeName;

TLSpinner::TLSpinner(const String& type, const String& name)
    : Spinner(type, name),
      d_buttonWidth(1.5f * ImageOf(ImagesetName, DownButtonNormalImageName)->getRenderedSize().d_width) {
    setWindowRenderer(TLLook::RendererName);
}

TLSpinner::~TLSpinner() = default;

void TLSpinner::initialiseComponents() {
    AddComponents(*this, {createEditbox(EditboxName), createIncreaseButton(IncreaseButtonName),
                          createDecreaseButton(DecreaseButtonName)});
    Spinner::initialiseComponents();
}

PushButton* TLSpinner::createIncreaseButton(const String& name) const {
    return TLButton::CreateArrowButton(name, ImageOf(ImagesetName, UpButtonNormalImageName),
                                       ImageOf(ImagesetName, UpButtonHighlightImageName), false);
}

PushButton* TLSpinner::createDecreaseButton(const String& name) const {
    return TLButton::CreateArrowButton(name, ImageOf(ImagesetName, DownButtonNormalImageName),
                                       ImageOf(ImagesetName, DownButtonHighlightImageName), false);
}

Editbox* TLSpinner::createEditbox(const String& name) const {
    return static_cast<Editbox*>(WindowManager::getSingleton().createWindow(EditboxWidgetType, name));
}

void TLSpinner::performChildWindowLayout(bool nonclientSizedHint, bool clientSizedHint) {
    Spinner::performChildWindowLayout(nonclientSizedHint, clientSizedHint);
    if (!isChild(EditboxName) || !isChild(IncreaseButtonName) || !isChild(DecreaseButtonName)) return;
    const Sizef size = getPixelSize();
    Editbox* editbox = getEditbox();
    editbox->setPosition(TLMetrics::AbsolutePoint(0.0f, 0.0f));
    TLMetrics::SetAbsoluteSize(*editbox, Sizef(size.d_width - d_buttonWidth, size.d_height));
    // The buttons share the column right of the edit box, the decrease one in the lower half.
    const UDim x = TLMetrics::Absolute(editbox->getPixelSize().d_width);
    for (PushButton* button : {getIncreaseButton(), getDecreaseButton()})
        TLMetrics::SetAbsoluteSize(*button, Sizef(d_buttonWidth, size.d_height * 0.5f));
    getIncreaseButton()->setPosition(UVector2(x, TLMetrics::Absolute(0.0f)));
    getDecreaseButton()->setPosition(UVector2(x, TLMetrics::Relative(0.5f)));
}

} // namespace CEGUI
