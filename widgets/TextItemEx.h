#pragma once
#include <CEGUI/widgets/Scrollbar.h>
#include "TLProperty.h"
#include "TextItem.h"

namespace CEGUI {

namespace TextItemExProperties {

// "VerticalTextAlignment": "Top", "Bottom", anything else Middle; reads back as empty text.
class VerticalTextAlignmentProperty : public TLProperty {
public:
    VerticalTextAlignmentProperty();
};

} // namespace TextItemExProperties

// A text item whose text is aligned to its top, middle or bottom, with a
// vertical scrollbar that shows itself when the formatted text is taller than
// the item, and scrolled with the mouse wheel. The look makes the scrollbar.
class TextItemEx : public TextItem {
public:
    enum VerticalTextAlignment { Top = 0, Middle = 1, Bottom = 2 };

    TextItemEx(const String& type, const String& name);
    ~TextItemEx() override;

    void initialiseComponents() override;

    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return d_verticalAlignment; }
    Scrollbar* getVertScrollbar() const { return d_vertScrollbar; }

    // Where the text goes, in screen pixels.
    virtual Rectf getTextRenderArea() const;

    void drawLook() override { populateRenderCache(); }

protected:
    virtual Scrollbar* CreateVertScrollbar() = 0;

    void onSized(ElementEventArgs& e) override;
    void onTextChanged(WindowEventArgs& e) override;
    void onMouseWheel(MouseEventArgs& e) override;
    virtual void populateRenderCache();

private:
    static TextItemExProperties::VerticalTextAlignmentProperty mverticalalignmentproperty;

    void updateScrollbar();
    bool OnScrollMoved(const EventArgs& e);

    Scrollbar* d_vertScrollbar;
    VerticalTextAlignment d_verticalAlignment;
};

} // namespace CEGUI
