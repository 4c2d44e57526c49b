/*
 * Places a window's text in its inner rectangle, draws it there and runs the optional scrollbars.
 * Changes of text, font, size, layout, horizontal formatting or bar settings lead to
 * configureScrollbars, which measures the text, decides which bars show and sets their geometry
 * and ranges. populateRenderCache later reads each bar's visibility and position to place the
 * text, so the two must measure lines in the same way. The bars are found by name among the
 * children, not held in members.
 */
#include "StaticText.h"
#include <algorithm>
#include <CEGUI/PropertyHelper.h>
#include "TLProperty.h"
#include <CEGUI/WindowManager.h>
#include "TLMetrics.h"

namespace CEGUI {

const String StaticText::VertScrollbarName("__auto_vscrollbar__");
const String StaticText::HorzScrollbarName("__auto_hscrollbar__");

namespace {
struct FormattingWord {
    const char* word;
    TLTextFormatting formatting;
};
// Read in both directions, from word to value and back. Each value appears once, so a word that
// was set is the word that is read back.
const FormattingWord horzWords[] = {
    {"LeftAligned", TLTextFormatting::LeftAligned},
    {"RightAligned", TLTextFormatting::RightAligned},
    {"HorzCentred", TLTextFormatting::Centred},
    {"HorzJustified", TLTextFormatting::Justified},
    {"WordWrapLeftAligned", TLTextFormatting::WordWrapLeftAligned},
    {"WordWrapRightAligned", TLTextFormatting::WordWrapRightAligned},
    {"WordWrapCentred", TLTextFormatting::WordWrapCentred},
    {"WordWrapJustified", TLTextFormatting::WordWrapJustified},
};
} // namespace

// The properties are function statics: made when the first window is constructed, then shared by
// the later ones and kept alive as long as windows may refer to them. They hold no window's state,
// as the receiver argument names the window. Their default strings repeat the member initialisers,
// so change both together.
StaticText::StaticText(const String& type, const String& name)
    : Static(type, name), d_textColours(Colour(1.0f, 1.0f, 1.0f, 1.0f)),
      d_horzFormatting(TLTextFormatting::LeftAligned), d_vertFormatting(VertCentred), d_enableVertScrollbar(false),
      d_enableHorzScrollbar(false) {
    static TLProperty textColours("TextColours", "Property to get/set the text colours.",
                                  PropertyHelper<ColourRect>::toString(ColourRect(Colour(1, 1, 1, 1))), "StaticText",
                                  &TLProperty::SetAs<StaticText, ColourRect, &StaticText::setTextColours>,
                                  &TLProperty::GetAs<StaticText, ColourRect, &StaticText::getTextColours>);
    static TLProperty horzFormatting(
        "HorzFormatting", "Property to get/set the horizontal formatting.", "LeftAligned", "StaticText",
        [](PropertyReceiver* r, const String& v) { static_cast<StaticText*>(r)->setHorzFormattingText(v); },
        [](const PropertyReceiver* r) { return static_cast<const StaticText*>(r)->getHorzFormattingText(); });
    static TLProperty vertFormatting(
        "VertFormatting", "Property to get/set the vertical formatting.", "VertCentred", "StaticText",
        [](PropertyReceiver* r, const String& v) { static_cast<StaticText*>(r)->setVertFormattingText(v); },
        [](const PropertyReceiver* r) { return static_cast<const StaticText*>(r)->getVertFormattingText(); });
    static TLProperty vertScrollbar("VertScrollbar", "Property to get/set the vertical scrollbar setting.",
                                    PropertyHelper<bool>::toString(false), "StaticText",
                                    &TLProperty::SetAs<StaticText, bool, &StaticText::setVerticalScrollbarEnabled>,
                                    &TLProperty::GetAs<StaticText, bool, &StaticText::isVerticalScrollbarEnabled>);
    static TLProperty horzScrollbar("HorzScrollbar", "Property to get/set the horizontal scrollbar setting.",
                                    PropertyHelper<bool>::toString(false), "StaticText",
                                    &TLProperty::SetAs<StaticText, bool, &StaticText::setHorizontalScrollbarEnabled>,
                                    &TLProperty::GetAs<StaticText, bool, &StaticText::isHorizontalScrollbarEnabled>);
    for (Property* property : {&textColours, &horzFormatting, &vertFormatting, &vertScrollbar, &horzScrollbar})
        addProperty(property);
}

void StaticText::initialiseComponents() {
    Static::initialiseComponents();
    // Harmless if a setter has already made a bar, because names already present are skipped.
    addEnabledScrollbars();
    configureScrollbars();
}

void StaticText::addEnabledScrollbars() {
    // A bar is made when it is first enabled: most texts never scroll, and
    // every window a text holds is laid out again at each move of the text.
    for (int vertical = 1; vertical >= 0; --vertical) {
        if (!(vertical ? d_enableVertScrollbar : d_enableHorzScrollbar)) continue;
        const String& name = vertical ? VertScrollbarName : HorzScrollbarName;
        // Makes repeated calls safe to issue from each setter: an existing bar is neither replaced
        // nor subscribed twice.
        if (isChild(name)) continue;
        Scrollbar* bar = vertical ? createVertScrollbar(name) : createHorzScrollbar(name);
        // A look without this bar returns null. The flag stays set, and creation is tried again at
        // the next call.
        if (!bar) continue;
        bar->setAutoWindow(true);
        // Stays hidden until configureScrollbars finds text that overflows.
        bar->setVisible(false);
        bar->setAlwaysOnTop(true);
        addChild(bar);
        bar->subscribeEvent(Scrollbar::EventScrollPositionChanged,
                            Event::Subscriber(&StaticText::handleScrollbarChange, this));
    }
}

Scrollbar* StaticText::createVertScrollbar(const String&) const { return nullptr; }
Scrollbar* StaticText::createHorzScrollbar(const String&) const { return nullptr; }

// Null is a normal result that callers must test. The cast relies on no other kind of child taking
// this name.
Scrollbar* StaticText::getVertScrollbar() const {
    return isChild(VertScrollbarName) ? static_cast<Scrollbar*>(getChild(VertScrollbarName)) : nullptr;
}

Scrollbar* StaticText::getHorzScrollbar() const {
    return isChild(HorzScrollbarName) ? static_cast<Scrollbar*>(getChild(HorzScrollbarName)) : nullptr;
}

void StaticText::setTextColours(const ColourRect& colours) {
    d_textColours = colours;
    invalidate();
}

// Wrapping can change the number of lines, so the bars are worked out again. Vertical formatting
// only moves the text and needs just a redraw.
void StaticText::setHorizontalFormatting(TLTextFormatting formatting) {
    d_horzFormatting = formatting;
    configureScrollbars();
    invalidate();
}

void StaticText::setVerticalFormatting(VertFormatting formatting) {
    d_vertFormatting = formatting;
    invalidate();
}

// Switching the setting off doesn't destroy the bar: it remains a child, and configureScrollbars
// hides it and returns it to 0.
void StaticText::setVerticalScrollbarEnabled(bool setting) {
    d_enableVertScrollbar = setting;
    addEnabledScrollbars();
    configureScrollbars();
    invalidate();
}

void StaticText::setHorizontalScrollbarEnabled(bool setting) {
    d_enableHorzScrollbar = setting;
    addEnabledScrollbars();
    configureScrollbars();
    invalidate();
}

// A word that isn't in the table matches nothing and leaves the formatting as it was.
void StaticText::setHorzFormattingText(const String& text) {
    for (const FormattingWord& entry : horzWords)
        if (text == entry.word) setHorizontalFormatting(entry.formatting);
}

String StaticText::getHorzFormattingText() const {
    for (const FormattingWord& entry : horzWords)
        if (d_horzFormatting == entry.formatting) return entry.word;
    return "LeftAligned";
}

void StaticText::setVertFormattingText(const String& text) {
    if (text == "TopAligned")
        setVerticalFormatting(TopAligned);
    else if (text == "BottomAligned")
        setVerticalFormatting(BottomAligned);
    else if (text == "VertCentred")
        setVerticalFormatting(VertCentred);
}

String StaticText::getVertFormattingText() const {
    switch (d_vertFormatting) {
    case TopAligned: return "TopAligned";
    case BottomAligned: return "BottomAligned";
    default: return "VertCentred";
    }
}

void StaticText::onTextChanged(WindowEventArgs& e) {
    Static::onTextChanged(e);
    configureScrollbars();
    invalidate();
}

void StaticText::onFontChanged(WindowEventArgs& e) {
    Static::onFontChanged(e);
    configureScrollbars();
    invalidate();
}

void StaticText::onSized(ElementEventArgs& e) {
    Static::onSized(e);
    configureScrollbars();
}

void StaticText::performChildWindowLayout(bool nonclient_sized_hint, bool client_sized_hint) {
    Static::performChildWindowLayout(nonclient_sized_hint, client_sized_hint);
    // Comes after the base layout so that the bar positions and sizes set here are the ones that
    // remain.
    configureScrollbars();
}

// Stores nothing, since the next redraw reads the position from the bar itself.
bool StaticText::handleScrollbarChange(const EventArgs&) {
    invalidate();
    return true;
}

// Only visible bars take space: a 200 by 100 inner rectangle with a visible vertical bar 12 wide
// leaves 188 by 100.
Rectf StaticText::getTextRenderArea() const {
    Rectf area = getLocalInnerRect();
    if (Scrollbar* bar = getVertScrollbar())
        if (bar->isVisible()) area.d_max.d_x -= bar->getPixelSize().d_width;
    if (Scrollbar* bar = getHorzScrollbar())
        if (bar->isVisible()) area.d_max.d_y -= bar->getPixelSize().d_height;
    return area;
}

// Decides first and touches the bars afterwards. Take a 200 by 100 inner rectangle, bars 12 thick
// and unwrapped text 195 wide and 110 high: the vertical bar shows, the width falls to 188, and as
// 195 exceeds that the horizontal bar shows too.
void StaticText::configureScrollbars() {
    Scrollbar* vert = getVertScrollbar();
    Scrollbar* horz = getHorzScrollbar();
    if (!vert && !horz) return;
    const Font* font = getFont();
    const Rectf inner = getLocalInnerRect();

    // Which bars the text needs, each bar narrowing the area of the other.
    float textWidth = 0.0f, textHeight = 0.0f;
    auto measure = [&](const Rectf& area) {
        // Without a font both extents are 0, so no bar is called for.
        textWidth = font ? font->getTextExtent(getText()) : 0.0f;
        textHeight = font ? TLText::GetLineCount(*this, *font, getText(), area.getWidth(), d_horzFormatting) *
                                font->getLineSpacing()
                          : 0.0f;
    };
    bool showVert = false, showHorz = false;
    Rectf area = inner;
    measure(area);
    // The comparison is strict, so text that fits exactly gets no bar.
    if (vert && d_enableVertScrollbar && textHeight > area.getHeight()) {
        showVert = true;
        area.d_max.d_x -= vert->getPixelSize().d_width;
        // The narrower area can wrap the text into more lines, so the height is taken again.
        measure(area);
    }
    if (horz && d_enableHorzScrollbar && textWidth > area.getWidth()) {
        showHorz = true;
        area.d_max.d_y -= horz->getPixelSize().d_height;
        // The horizontal bar may have taken the height that the text needed. Text 210 wide and 95
        // high in 200 by 100 passes the first test, but with 88 left it needs the vertical bar
        // after all.
        if (vert && !showVert && d_enableVertScrollbar && textHeight > area.getHeight()) {
            showVert = true;
            area.d_max.d_x -= vert->getPixelSize().d_width;
        }
    }

    if (vert) {
        vert->setVisible(showVert);
        // The area has already shrunk, so its right edge is where the freed strip begins. With
        // both bars showing, each ends at the area's edge and the corner between them stays empty.
        vert->setPosition(TLMetrics::AbsolutePoint(area.right(), inner.top()));
        vert->setSize(USize(vert->getSize().d_width, TLMetrics::Absolute(area.getHeight())));
        // Document and page sizes are in pixels, which makes the scroll position a pixel offset
        // that drawing can subtract directly.
        vert->setDocumentSize(textHeight);
        vert->setPageSize(area.getHeight());
        // One step moves the text by one line.
        vert->setStepSize(font ? font->getLineSpacing() : 1.0f);
        // A hidden bar goes back to the start, so text that overflows again later is shown from
        // its top.
        if (!showVert) vert->setScrollPosition(0.0f);
    }
    if (horz) {
        horz->setVisible(showHorz);
        horz->setPosition(TLMetrics::AbsolutePoint(inner.left(), area.bottom()));
        horz->setSize(USize(TLMetrics::Absolute(area.getWidth()), horz->getSize().d_height));
        horz->setDocumentSize(textWidth);
        horz->setPageSize(area.getWidth());
        horz->setStepSize(area.getWidth() / 10.0f);
        if (!showHorz) horz->setScrollPosition(0.0f);
    }
}

void StaticText::populateRenderCache() {
    Static::populateRenderCache();
    if (IsClippedAway(*this)) return;
    const Font* font = getFont();
    if (!font || getText().empty()) return;

    // This rectangle stays fixed, while textArea is the copy that alignment and scrolling move.
    const Rectf area = getTextRenderArea();
    Rectf textArea = area;
    const float textHeight =
        TLText::GetLineCount(*this, *font, getText(), area.getWidth(), d_horzFormatting) * font->getLineSpacing();
    // The cast drops the fraction to keep the offset in whole pixels: text 45 high in an area of
    // 100 gives 27.5, so it starts 27 down.
    if (d_vertFormatting == VertCentred)
        textArea.d_min.d_y += static_cast<float>(static_cast<int>((area.getHeight() - textHeight) * 0.5f));
    else if (d_vertFormatting == BottomAligned)
        textArea.d_min.d_y = area.bottom() - textHeight;
    if (Scrollbar* bar = getVertScrollbar())
        if (bar->isVisible()) textArea.d_min.d_y = area.top() - bar->getScrollPosition();
    // Gives the box room for the whole text, and never less than the height of the area.
    textArea.d_max.d_y = textArea.d_min.d_y + std::max(textHeight, area.getHeight());
    if (Scrollbar* bar = getHorzScrollbar())
        if (bar->isVisible()) textArea.offset(Vector2f(-bar->getScrollPosition(), 0.0f));

    // Works on a copy, as fading the member itself would compound the alpha with each redraw.
    ColourRect colours = d_textColours;
    colours.modulateAlpha(getEffectiveAlpha());
    TLText::Draw(*this, getGeometryBuffer(), *font, getText(), textArea, d_horzFormatting, colours, &area);
}

} // namespace CEGUI
