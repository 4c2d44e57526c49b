/*
 * Checks single-line and multi-line edit boxes by what they draw and where a click lands:
 * scrolling, hit testing, masking, selection colours, the frame, typing and the text area.
 * Expected positions are put together from the frame's edges, the carat's width and the font's
 * text extents instead of fixed pixel numbers. Most tests set a state, draw, and then read
 * offsets, quads or indices, because these describe the last drawing. Quads come in drawing order,
 * so tests address them by index: frame, background, selection brush, glyphs, carat.
 */
#include "NullGui.h"
#include "TLEditbox.h"
#include "TLMultiLineEditBox.h"

using namespace CEGUI;

namespace {

class EditboxTest : public TambleLookTest::NullGui {
protected:
    void SetUp() override {
        NullGui::SetUp();
        // The rectangle holds the thickness of each frame side, not a place on the screen, which
        // is why tests subtract R and B from the box's size.
        const Rectf edges = FrameEdges("EditFrame");
        L = edges.left();
        T = edges.top();
        R = edges.right();
        B = edges.bottom();
        carat = ImageSize("EditBoxCarat").d_width;
    }
    // With its top at 50 and a height of 26, the box has its middle at y = 63, the height used for
    // all clicks and hit tests. The caller sets only the width.
    TLEditbox* MakeEditbox(float width) {
        auto* box = static_cast<TLEditbox*>(Create(TLEditbox::WidgetTypeName, "Edit"));
        Root()->addChild(box);
        box->setArea(UVector2(UDim(0, 100), UDim(0, 50)), USize(UDim(0, width), UDim(0, 26)));
        return box;
    }
    // Measured with the root window's font, so the expected positions hold only while the box
    // draws its text with the same font.
    float Extent(const String& text) { return Root()->getFont()->getTextExtent(text); }
    // A screen point on the box's middle line, x pixels right of its left edge.
    static Vector2f At(float x) { return Vector2f(100 + x, 63); }
    float L = 0, R = 0, T = 0, B = 0, carat = 0;
};

TEST_F(EditboxTest, TheTextScrollsToKeepTheCaratInsideTheBoxWhileItHasTheFocus) {
    TLEditbox* box = MakeEditbox(120);
    // With an inner width of 110, a text of 300 and a carat of 2, for example, the scrolled offset
    // is 110 - 300 - 2 = -192. The text's end then stands one carat width inside the right edge.
    const float inner = 120 - L - R;
    const String longText = "A text much longer than the edit box is wide";
    box->activate();
    struct Step {
        const char* what;
        String text;
        size_t caret;
        bool focused;
        float offset;
    };
    // The steps share one box and depend on their order. The last one expects the scroll that the
    // step before it left, although its caret index of 3 would call for another if the box had the
    // focus.
    const Step steps[] = {
        {"a short text is not scrolled", "Short", 5, true, 0},
        {"typed past the right edge: a carat width inside it", longText, longText.length(), true,
         inner - Extent(longText) - carat},
        {"back to the start: the carat at the left edge", longText, 0, true, 0},
        {"to the end again", longText, longText.length(), true, inner - Extent(longText) - carat},
        {"without the focus the text keeps its scroll", longText, 3, false, inner - Extent(longText) - carat},
    };
    for (const Step& step : steps) {
        if (step.focused)
            box->activate();
        else
            box->deactivate();
        box->setText(step.text);
        // Set after the text, because an index beyond the current text is cut to its length.
        box->setCaretIndex(step.caret);
        DrawnQuads(box);
        EXPECT_FLOAT_EQ(box->getLastTextOffset(), step.offset) << step.what;
    }
}

TEST_F(EditboxTest, AClickHitsTheCharacterUnderItFromTheTextsOrigin) {
    TLEditbox* box = MakeEditbox(200);
    box->setText("abcdef");
    struct Case {
        bool frame;
        float x; // from the window's left edge
        size_t index;
    };
    // Positions count from the window's edge, and the text starts at L with the frame and at 0
    // without it. One pixel before the end of "ab" is still on b, index 1; one pixel after it is
    // on c, index 2.
    const Case cases[] = {
        {true, L + 1, 0}, {false, 1, 0}, {true, L + Extent("ab") - 1, 1}, {false, Extent("ab") + 1, 2},
        {true, 1, 0},   // on the frame: before the text
        {true, 199, 6}, // past the text: its end
    };
    for (const Case& c : cases) {
        box->setFrameEnabled(c.frame);
        // Drawn again after the frame is switched, so that the hit test works from the new origin
        // of the text.
        DrawnQuads(box);
        EXPECT_EQ(box->getTextIndexFromPosition(At(c.x)), c.index) << c.frame << " " << c.x;
    }
    // Scrolled, the first visible character is no longer the first one.
    box->setFrameEnabled(true);
    box->setText("A text much longer than the edit box is wide, much longer");
    box->activate();
    box->setCaretIndex(box->getText().length());
    DrawnQuads(box);
    // Makes sure the text really is scrolled; otherwise the next check would say nothing about
    // scrolling.
    ASSERT_LT(box->getLastTextOffset(), 0);
    EXPECT_GT(box->getTextIndexFromPosition(At(L + 1)), 0u);
    // A click places the caret there.
    box->setSize(USize(UDim(0, 400), UDim(0, 26)));
    // Brings the text back to its start, so that the click can be worked out from L. One pixel
    // past "A te" lies on the x, the character with index 4.
    box->setCaretIndex(0);
    DrawnQuads(box);
    Press(100 + L + Extent("A te") + 1, 63);
    Release(100 + L + Extent("A te") + 1, 63);
    EXPECT_EQ(box->getCaretIndex(), 4u);
}

TEST_F(EditboxTest, AMaskedBoxMeasuresDrawsAndHitsItsMaskCharacters) {
    TLEditbox* box = MakeEditbox(200);
    // W and the mask dot differ in width in a proportional font, so measuring the real text would
    // put the carat and the hit in the wrong place.
    box->setText("WWW");
    box->setTextMasked(true);
    box->setMaskCodePoint('.');
    box->activate();
    box->setCaretIndex(3);
    const std::vector<Rectf> quads = DrawnQuads(box);
    // Frame, background, three glyphs, carat.
    ASSERT_EQ(quads.size(), 8u + 1 + 3 + 1);
    EXPECT_FLOAT_EQ(quads.back().left(), L + Extent("..."));
    EXPECT_EQ(box->getTextIndexFromPosition(At(L + Extent("..") + 1)), 2u);
}

TEST_F(EditboxTest, TheSelectionBrushAndTheCaratFollowFocusAndReadOnly) {
    TLEditbox* box = MakeEditbox(200);
    box->setText("abcdef");
    // Characters 1 and 2, "bc", are selected. The selection is set once and has to outlast all the
    // changes of focus and read-only below.
    box->setSelection(1, 3);
    struct Case {
        bool focused, readOnly;
        bool carat;
        argb_t brush;
    };
    // The blue brush and the carat need both the focus and a writable box. Losing either one gives
    // the grey brush and no carat.
    const Case cases[] = {
        {true, false, true, 0x607FFF},
        {false, false, false, 0x808080},
        {true, true, false, 0x808080},
    };
    for (const Case& c : cases) {
        if (c.focused)
            box->activate();
        else
            box->deactivate();
        box->setReadOnly(c.readOnly);
        const std::vector<Rectf> quads = DrawnQuads(box);
        const std::vector<Colour> colours = DrawnColours(box);
        // Frame, background, the brush, six glyphs and perhaps the carat.
        ASSERT_EQ(quads.size(), 8u + 1 + 1 + 6 + (c.carat ? 1 : 0)) << c.focused << c.readOnly;
        // Indices 0 to 7 are the frame, 8 the background, 9 the brush and 10 to 15 the glyphs a to
        // f, so 11 is the selected b and 13 the unselected d. The mask drops the alpha byte.
        EXPECT_EQ(colours[9].getARGB() & 0xFFFFFF, c.brush);
        EXPECT_FLOAT_EQ(quads[9].left(), L + Extent("a"));
        EXPECT_FLOAT_EQ(quads[9].right(), L + Extent("abc"));
        // Selected glyphs in the selected colour, the others in the normal one.
        EXPECT_EQ(colours[10].getARGB() & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(colours[11].getARGB() & 0xFFFFFF, 0xB7D162u);
        EXPECT_EQ(colours[13].getARGB() & 0xFFFFFF, 0xFFFFFFu);
    }
}

TEST_F(EditboxTest, WithoutItsFrameTheBoxDrawsOnlyItsTextFromItsLeftEdge) {
    TLEditbox* box = MakeEditbox(200);
    box->setText("ab");
    EXPECT_EQ(DrawnQuads(box).size(), 8u + 1 + 2);
    box->setFrameEnabled(false);
    const std::vector<Rectf> quads = DrawnQuads(box);
    // The background goes along with the frame, which leaves the two glyphs. Quad positions count
    // from the window's own corner, so the first glyph starts near 0, not near 100.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_LT(quads[0].left(), 2);
}

TEST_F(EditboxTest, TypedCharactersGoIntoTheFocusedBox) {
    TLEditbox* box = MakeEditbox(200);
    Press(150, 63);
    Release(150, 63);
    ASSERT_TRUE(box->hasInputFocus());
    // 0xE9 is outside ASCII and must arrive as one character, not as several bytes.
    for (utf32 c : {utf32('a'), utf32('B'), utf32(0xE9)}) Context().injectChar(c);
    EXPECT_EQ(box->getText(), String("aB") + String(1, 0xE9));
    // The pattern is matched against the whole text the key would produce. "7" is refused as well,
    // because the letters before it do not match, and it is accepted once the box is empty.
    box->setValidationString("\\d*");
    Context().injectChar('x');
    Context().injectChar('7');
    EXPECT_EQ(box->getText(), String("aB") + String(1, 0xE9)) << "a text that does not match refuses the key";
    box->setText("");
    Context().injectChar('7');
    EXPECT_EQ(box->getText(), "7");
}

TEST_F(EditboxTest, AMultiLineBoxEndsItsTextAreaAtTheFrameOrAtAVisibleBar) {
    auto* box = static_cast<TLMultiLineEditBox*>(Create(TLMultiLineEditBox::WidgetTypeName, "Lines"));
    Root()->addChild(box);
    box->setArea(UVector2(UDim(0, 0), UDim(0, 0)), USize(UDim(0, 200), UDim(0, 60)));
    box->setText("One line");
    EXPECT_EQ(box->getTextRenderArea(), Rectf(L, T, 200 - R, 60 - B));
    // Lines of four and five letters alternate, so a moved view can show a different number of
    // glyphs. With a visible bar the text area ends at the bar, and R is not taken off as well.
    box->setText("Line\nafter\nline\nafter\nline\nafter\nline");
    Scrollbar* bar = box->getVertScrollbar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(box->getTextRenderArea(), Rectf(L, T, 200 - bar->getPixelSize().d_width, 60 - B));
    // Lines that do not fit are not drawn; scrolled, the view moves down.
    box->activate();
    const size_t unscrolled = DrawnQuads(box).size();
    // The document's full size lies beyond the last valid position, so the bar stops at its end.
    bar->setScrollPosition(bar->getDocumentSize());
    EXPECT_NE(DrawnQuads(box).size(), unscrolled);
}

} // namespace
