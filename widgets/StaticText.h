#pragma once
#include <CEGUI/widgets/Scrollbar.h>
#include "Static.h"
#include "TLText.h"

namespace CEGUI {

// The old static text, gone from CEGUI 0.8: a static showing its window text
// formatted in its inner rectangle, with optional scrollbars for text that
// does not fit. The bars are created by the look, each once it is enabled.
class StaticText : public Static {
public:
    enum VertFormatting { TopAligned, BottomAligned, VertCentred };

    static const String VertScrollbarName;
    static const String HorzScrollbarName;

    StaticText(const String& type, const String& name);

    void setTextColours(const ColourRect& colours);
    const ColourRect& getTextColours() const { return d_textColours; }
    void setHorizontalFormatting(TLTextFormatting formatting);
    TLTextFormatting getHorizontalFormatting() const { return d_horzFormatting; }
    void setVerticalFormatting(VertFormatting formatting);
    VertFormatting getVerticalFormatting() const { return d_vertFormatting; }
    void setVerticalScrollbarEnabled(bool setting);
    bool isVerticalScrollbarEnabled() const { return d_enableVertScrollbar; }
    void setHorizontalScrollbarEnabled(bool setting);
    bool isHorizontalScrollbarEnabled() const { return d_enableHorzScrollbar; }

    // The bars, or null while not enabled or when the look makes none.
    Scrollbar* getVertScrollbar() const;
    Scrollbar* getHorzScrollbar() const;

    // Formatting words of the old layouts ("WordWrapLeftAligned", "VertCentred", ...).
    void setHorzFormattingText(const String& text);
    String getHorzFormattingText() const;
    void setVertFormattingText(const String& text);
    String getVertFormattingText() const;

    void initialiseComponents() override;
    void performChildWindowLayout(bool nonclient_sized_hint = false, bool client_sized_hint = false) override;

protected:
    // The look's bars under the names given; none by default.
    virtual Scrollbar* createVertScrollbar(const String& name) const;
    virtual Scrollbar* createHorzScrollbar(const String& name) const;

    void populateRenderCache() override;
    void onTextChanged(WindowEventArgs& e) override;
    void onFontChanged(WindowEventArgs& e) override;
    void onSized(ElementEventArgs& e) override;

    // Where the text goes: the inner rectangle without the visible bars.
    Rectf getTextRenderArea() const;

private:
    void addEnabledScrollbars();
    void configureScrollbars();
    bool handleScrollbarChange(const EventArgs& e);

    ColourRect d_textColours;
    TLTextFormatting d_horzFormatting;
    VertFormatting d_vertFormatting;
    bool d_enableVertScrollbar;
    bool d_enableHorzScrollbar;
};

} // namespace CEGUI
