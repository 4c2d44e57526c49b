#pragma once
#include "TLLook.h"
#include "TLWindowFactory.h"
#include "TaskbarButton.h"

namespace CEGUI {

// The task-bar button look: its own image with a mark while selected and
// the label beside it, or a custom bitmap in four forms.
class TLTaskbarButton : public TaskbarButton, public TLLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char NormalImageName[], HighlightImageName[], SelectMarkImageName[];
    static const float LabelPadding;
    static const Colour EnabledTextLabelColour, DisabledTextLabelColour;

    TLTaskbarButton(const String& type, const String& name);
    ~TLTaskbarButton() override;

    // Takes image, image + "Focus", + "Select" and + "SelectFocus" from the
    // imageset; the button takes the first one's size.
    void setCustomBitmap(const String& imageset, const String& image) override;
    bool hasCustomBitmap() const { return d_customBitmap; }
    void drawLook() override;

private:
    void drawImage(const Image* image, const ColourRect& colours);

    const Image* d_normal;
    const Image* d_hover;
    const Image* d_mark;
    bool d_customBitmap;
    const Image* d_custom;
    const Image* d_customFocus;
    const Image* d_customSelect;
    const Image* d_customSelectFocus;
    Colour d_normalColour, d_hoverColour, d_pushedColour, d_disabledColour;
};

TL_DECLARE_FACTORY(TLTaskbarButton);

} // namespace CEGUI
