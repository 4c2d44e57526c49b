#pragma once
#include "RadioButtonEx.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The radio button look: the extended button's normal, hover and pushed
// imagery, and no disabled frame.
class TLRadioButton : public RadioButtonEx {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char NormalImageName[];
    static const char FocusImageName[];
    static const char SelectedImageName[];
    static const float LabelPadding;

    TLRadioButton(const String& type, const String& name) : RadioButtonEx(type, name) {}
    ~TLRadioButton() override;

    void initialiseComponents() override;
};

TL_DECLARE_FACTORY(TLRadioButton);

} // namespace CEGUI
