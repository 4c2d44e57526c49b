/*
 * Injects pointer input into the GUI context to check how a button is dragged, dropped, clicked,
 * heard and drawn. The fixture puts the button in a panel and a drop target with a child well away
 * from both, then records drag, drop and cancel events in one log in their order of arrival. Drags
 * begin with StartDrag and usually end with ReleaseAt, after which a test compares the log, the
 * sounds and the button's place. The sound names go to a list outside the fixture, which SetUp has
 * to empty.
 */
#include <string>
#include <utility>
#include <vector>
#include "NullGui.h"
#include "TLButtonEx.h"
#include "TLMenuButton.h"
#include "TLSoundification.h"
#include "TLText.h"

using namespace CEGUI;

namespace {

// Heard is a plain function without access to the fixture, so the names are kept at namespace
// scope.
std::vector<std::string> sounds;
void Heard(const std::string& name) { sounds.push_back(name); }

// The events of a drag, as (event, source, target).
struct DragLog {
    struct Entry {
        std::string event;
        Window* source;
        Window* target;
        // Windows are compared by address, so two windows of the same name still differ.
        bool operator==(const Entry& other) const {
            return event == other.event && source == other.source && target == other.target;
        }
    };
    // GoogleTest finds this by argument-dependent lookup and uses it in failure messages; a null
    // window is printed as "none".
    friend void PrintTo(const Entry& entry, std::ostream* out) {
        *out << entry.event << " from " << (entry.source ? entry.source->getName() : "none") << " to "
             << (entry.target ? entry.target->getName() : "none");
    }
    std::vector<Entry> entries;
    // The returned subscriber keeps a pointer to this log and to the event text, so both must
    // outlive the subscription; string literals do. It casts without a check, so it may be
    // subscribed only to events fired with DragEventArgs. Returning true marks the event as
    // handled.
    Event::Subscriber Recorder(const char* event) {
        return [this, event](const EventArgs& e) {
            const auto& args = static_cast<const DragEventArgs&>(e);
            entries.push_back({event, args.source, args.target});
            return true;
        };
    }
};

class ButtonExTest : public TambleLookTest::NullGui {
protected:
    void SetUp() override {
        NullGui::SetUp();
        sounds.clear();
        TLSoundification::Destroy();
        // Registered after Destroy, on the instance that GetInstance then returns. TearDown
        // destroys that instance again, so the hook does not carry over into later tests.
        TLSoundification::GetInstance().RegisterHook(&Heard);
        panel = Create("DefaultWindow", "Panel");
        Root()->addChild(panel);
        panel->setArea(UVector2(UDim(0, 0), UDim(0, 0)), USize(UDim(0, 300), UDim(0, 200)));
        button = static_cast<TLButtonEx*>(Create(TLButtonEx::WidgetTypeName, "Button"));
        panel->addChild(button);
        // On the screen the button covers x 10 to 110 and y 10 to 50, since the panel starts at
        // the origin. The coordinates in the tests depend on this.
        button->setArea(UVector2(UDim(0, 10), UDim(0, 10)), USize(UDim(0, 100), UDim(0, 40)));
        target = Create("DefaultWindow", "Target");
        Root()->addChild(target);
        target->setArea(UVector2(UDim(0, 400), UDim(0, 300)), USize(UDim(0, 200), UDim(0, 100)));
        targetChild = Create("DefaultWindow", "TargetChild");
        target->addChild(targetChild);
        // The target covers (400, 300) to (600, 400) and this child (420, 320) to (470, 370). So
        // (450, 330) hits the child, (420, 310) the target alone and (800, 100) neither.
        targetChild->setArea(UVector2(UDim(0, 20), UDim(0, 20)), USize(UDim(0, 50), UDim(0, 50)));
        // The game adds the drop event to its targets itself.
        target->addEvent(ButtonEx::EventDrop);
        target->subscribeEvent(ButtonEx::EventDrop, log.Recorder("drop"));
        targetChild->addEvent(ButtonEx::EventDrop);
        targetChild->subscribeEvent(ButtonEx::EventDrop, log.Recorder("drop on the child"));
        button->subscribeEvent(ButtonEx::EventMyDrag, log.Recorder("drag"));
        button->subscribeEvent(ButtonEx::EventDropCancel, log.Recorder("cancel"));
        button->subscribeEvent(PushButton::EventClicked, [this](const EventArgs&) {
            ++clicks;
            return true;
        });
        button->SetDragAuthorized(true);
        // The child is left out on purpose of the check: it can receive a drop event, but it is
        // not a target of this button.
        button->AddDropTarget(target);
    }
    void TearDown() override {
        TLSoundification::Destroy();
        NullGui::TearDown();
    }
    // Presses on the button and moves far enough to start a drag. Presses go
    // round four places, or CEGUI takes the next one for a double click.
    void StartDrag(MouseButton which = LeftButton) {
        MoveMouseTo(PressX(), 20);
        Context().injectMouseButtonDown(which);
        // 8 squared is 64, which passes the limit of 50 in a single move.
        Context().injectMouseMove(8, 0);
        // A failed ASSERT leaves this helper but not the test that called it, which runs on
        // without a drag.
        ASSERT_TRUE(button->isDragging());
    }
    void ReleaseAt(float x, float y, MouseButton which = LeftButton) {
        // The pointer moves before the button goes up, so the release is handled at the given
        // place.
        MoveMouseTo(x, y);
        Context().injectMouseButtonUp(which);
    }
    // The unclipped rectangle gives the true place even when the button is dragged out of the
    // panel.
    Vector2f ButtonPosition() const { return button->getUnclippedOuterRect().get().getPosition(); }
    // Gives x = 20, 40, 60, 80 and then 20 again, which all lie within the button.
    float PressX() { return 20.0f + 20.0f * (presses++ % 4); }

    Window* panel = nullptr;
    TLButtonEx* button = nullptr;
    Window* target = nullptr;
    Window* targetChild = nullptr;
    DragLog log;
    int clicks = 0;
    int presses = 0;
};

using Entries = std::vector<DragLog::Entry>;

TEST_F(ButtonExTest, ADragStartsOnlyOnceTheSquaredMovesPassFifty) {
    struct Case {
        std::vector<Vector2f> moves;
        unsigned sum;
        bool drags;
    };
    // The sum has to exceed 50, not just reach it: 25 + 25 stays a press, and a further move by 1
    // makes 51. Squares drop the sign, so moves to the left count like moves to the right. Two
    // moves of 0.5 by 0.5 add 0.25 + 0.25 each, which is cut to 0 both times, so they never build
    // up.
    const Case cases[] = {
        {{{5, 5}}, 50, false},
        {{{5, 5}, {1, 0}}, 51, true},
        {{{7, 1}}, 50, false},
        {{{0.5f, 0.5f}, {0.5f, 0.5f}}, 0, false}, // truncated after squaring and summing
        {{{-3, 4}, {-3, 4}, {0, 1}}, 51, true},
    };
    for (const Case& c : cases) {
        // The same button serves all the cases, so the sum must start again from zero at each
        // press; otherwise the 51 of the second case would spoil the 50 of the third.
        Press(PressX(), 20);
        for (const Vector2f& move : c.moves) Context().injectMouseMove(move.d_x, move.d_y);
        EXPECT_EQ(button->isDragging(), c.drags) << c.sum;
        if (!c.drags) {
            EXPECT_EQ(button->getAccumulatedMovement(), c.sum);
        }
        // Comes after the checks, because the move back to (20, 20) could itself add to the sum.
        ReleaseAt(20, 20);
    }
}

TEST_F(ButtonExTest, ADraggedButtonFollowsThePointerAloneAndDropsOnTheTargetUpItsAncestors) {
    StartDrag();
    EXPECT_EQ(log.entries, (Entries{{"drag", button, nullptr}}));
    // During the drag the parent is muted, the button is no longer clipped by it and so can be
    // seen outside the panel, and as the modal window it receives the input.
    EXPECT_TRUE(panel->isMuted());
    EXPECT_FALSE(button->isClippedByParent());
    EXPECT_EQ(Context().getModalWindow(), button);

    MoveMouseTo(450, 330);
    // The press at (20, 20) was 10 pixels right of and below the button's corner at (10, 10). With
    // the pointer at (450, 330) the corner is therefore at (440, 320).
    EXPECT_EQ(ButtonPosition(), Vector2f(440, 320)); // the grab point stays under the pointer
    ReleaseAt(450, 330);                             // over the target's child
    // The child under the pointer has a drop event and a recorder of its own, yet stays silent.
    // The search goes up from it to the first registered target, which is the window named in the
    // event.
    EXPECT_EQ(log.entries, (Entries{{"drag", button, nullptr}, {"drop", button, target}}));
    EXPECT_EQ(sounds, std::vector<std::string>{"cloc"});
    // A drop does not move the button to the target. It goes back to its place in the panel, and
    // the muting, clipping and modal state of the drag are undone.
    EXPECT_EQ(ButtonPosition(), Vector2f(10, 10));
    EXPECT_FALSE(panel->isMuted());
    EXPECT_TRUE(button->isClippedByParent());
    EXPECT_EQ(Context().getModalWindow(), nullptr);
    EXPECT_FALSE(button->isPushed());
    // The drag ends before the click test, so a dropped button is not clicked.
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonExTest, ADragEndingAnywhereElseIsCancelled) {
    struct Case {
        const char* where;
        Vector2f release;
        MouseButton button;
        int clicks;
    };
    const Case cases[] = {
        {"over nothing", {800, 100}, LeftButton, 0},
        // Back in its place before the look-up, it finds itself; released over itself, it is clicked.
        {"over its own place", {20, 20}, LeftButton, 1},
        {"with the right button", {800, 100}, RightButton, 0},
    };
    for (const Case& c : cases) {
        log.entries.clear();
        sounds.clear();
        clicks = 0;
        // The right button starts a drag and cancels it just as the left one does.
        StartDrag(c.button);
        ReleaseAt(c.release.d_x, c.release.d_y, c.button);
        // A cancel names the button as its source and has no target.
        EXPECT_EQ(log.entries, (Entries{{"drag", button, nullptr}, {"cancel", button, nullptr}})) << c.where;
        EXPECT_EQ(sounds, std::vector<std::string>{"meup"}) << c.where;
        EXPECT_EQ(ButtonPosition(), Vector2f(10, 10)) << c.where;
        EXPECT_FALSE(panel->isMuted()) << c.where;
        EXPECT_EQ(clicks, c.clicks) << c.where;
    }
    // Its own place counts once the button or an ancestor is a target.
    log.entries.clear();
    // The release at (20, 20) that was cancelled above now finds a target: the search begins at
    // the button itself and reaches the panel one step up.
    button->AddDropTarget(panel);
    panel->addEvent(ButtonEx::EventDrop);
    panel->subscribeEvent(ButtonEx::EventDrop, log.Recorder("drop"));
    StartDrag();
    ReleaseAt(20, 20);
    EXPECT_EQ(log.entries.back(), (DragLog::Entry{"drop", button, panel}));
}

TEST_F(ButtonExTest, ReleasesWithoutADragSoundOnlyForTheLeftButton) {
    button->SetDragAuthorized(false);
    Press(20, 20);
    // 30 squared is 900, far past the limit, so the missing authorisation alone prevents the drag.
    Context().injectMouseMove(30, 0);
    EXPECT_FALSE(button->isDragging());
    ReleaseAt(20, 20);
    EXPECT_EQ(clicks, 1);
    MoveMouseTo(20, 20);
    Context().injectMouseButtonDown(RightButton);
    Context().injectMouseButtonUp(RightButton);
    // One entry for two releases: the left one is heard as "clic", the right one adds nothing.
    EXPECT_EQ(sounds, std::vector<std::string>{"clic"});
}

TEST_F(ButtonExTest, AWithdrawnDropEventIsNotHeardButTheTargetStillCounts) {
    // Takes away the drop event but not the window's standing as a target, as the next line shows.
    button->RemoveDropTarget(target);
    EXPECT_TRUE(button->isDropTarget(target));
    StartDrag();
    ReleaseAt(420, 310);
    // Neither a drop nor a cancel is logged. The sound is still that of a drop, "cloc", and not
    // the "meup" of a cancelled drag.
    EXPECT_EQ(log.entries, (Entries{{"drag", button, nullptr}}));
    EXPECT_EQ(sounds, std::vector<std::string>{"cloc"});
}

TEST_F(ButtonExTest, ADestroyedTargetIsForgottenAndNoLaterWindowTakesItsPlace) {
    WindowManager::getSingleton().destroyWindow(target);
    // destroyWindow only puts the window into the dead pool; this call deletes it, after which its
    // address can be given out again.
    WindowManager::getSingleton().cleanDeadPool();
    // Windows made afterwards may reuse the freed memory; none is a target.
    Window* later = nullptr;
    // Several windows are made to raise the chance that one gets the old address. A button that
    // still held the dead pointer would take that window for its target.
    for (int i = 0; i < 8; ++i) {
        later = Create("DefaultWindow", "Later" + PropertyHelper<int>::toString(i));
        Root()->addChild(later);
        later->setArea(UVector2(UDim(0, 400), UDim(0, 300)), USize(UDim(0, 200), UDim(0, 100)));
        EXPECT_FALSE(button->isDropTarget(later));
    }
    StartDrag();
    // The later windows lie where the target was, so the release does hit a window, but not a
    // registered one.
    ReleaseAt(420, 310);
    EXPECT_EQ(log.entries.back(), (DragLog::Entry{"cancel", button, nullptr}));
}

TEST_F(ButtonExTest, ADragEndsWhenItsAuthorisationIsWithdrawnOrItsButtonDies) {
    StartDrag();
    MoveMouseTo(450, 330);
    // Ends the drag at once, without waiting for the release: the cancel event fires, and the
    // place, the muting and the modal window are put back.
    button->SetDragAuthorized(false);
    EXPECT_FALSE(button->isDragging());
    EXPECT_EQ(log.entries.back(), (DragLog::Entry{"cancel", button, nullptr}));
    EXPECT_EQ(ButtonPosition(), Vector2f(10, 10));
    EXPECT_FALSE(panel->isMuted());
    EXPECT_EQ(Context().getModalWindow(), nullptr);
    ReleaseAt(450, 330);
    // Still the drag and its one cancel; releasing the mouse afterwards must not cancel a second
    // time.
    EXPECT_EQ(log.entries.size(), 2u);

    button->SetDragAuthorized(true);
    StartDrag();
    // The button dies in the middle of a drag. Without clean-up on that path the panel would stay
    // muted and the context would keep a modal window that no longer exists.
    WindowManager::getSingleton().destroyWindow(button);
    WindowManager::getSingleton().cleanDeadPool();
    EXPECT_FALSE(panel->isMuted());
    EXPECT_EQ(Context().getModalWindow(), nullptr);
}

TEST_F(ButtonExTest, TheVerticalAlignmentPropertyReadsTopMiddleAndElseBottom) {
    // The comparison is case-sensitive, so "middle" falls through to Bottom like an empty or
    // unknown word. The property can be set but reads back as an empty string.
    const std::pair<const char*, ButtonEx::VerticalTextAlignment> cases[] = {
        {"Top", ButtonEx::Top},       {"Middle", ButtonEx::Middle}, {"Bottom", ButtonEx::Bottom},
        {"middle", ButtonEx::Bottom}, {"", ButtonEx::Bottom},       {"Centre", ButtonEx::Bottom},
    };
    for (const auto& c : cases) {
        button->setProperty("VerticalTextAlignment", c.first);
        EXPECT_EQ(button->getVerticalTextAlignment(), c.second) << c.first;
        EXPECT_EQ(button->getProperty("VerticalTextAlignment"), "");
    }
}

TEST_F(ButtonExTest, TheLooksInsetTheirInnerAreaAndBackgroundByEachSidesEdge) {
    const Rectf edges = FrameEdges("ButtonNormal");
    // The sides must differ in thickness, or a look that mixed up left and right or top and bottom
    // would pass unnoticed.
    ASSERT_NE(edges.left(), edges.right());
    ASSERT_NE(edges.top(), edges.bottom());
    // Inside the corners of the normal frame.
    EXPECT_EQ(button->GetLocalUnclippedInnerRect(),
              Rectf(edges.left(), edges.top(), 100 - edges.right(), 40 - edges.bottom()));
    const std::vector<Rectf> quads = DrawnQuads(button);
    // The frame gives eight pieces, four corners and four sides, so the background has index 8.
    ASSERT_EQ(quads.size(), 8u + 1u); // frame then background, no text
    EXPECT_EQ(quads[8], Rectf(edges.left(), edges.top(), 100 - edges.right(), 40 - edges.bottom()));

    // The menu button's caps take the whole height.
    auto* menu = static_cast<TLMenuButton*>(Create(TLMenuButton::WidgetTypeName, "Menu"));
    Root()->addChild(menu);
    menu->setArea(UVector2(UDim(0, 600), UDim(0, 10)), USize(UDim(0, 120), UDim(0, 24)));
    const float left = TLLook::ImageOf("TambleLook", "ButtonMenuNormalLeft")->getRenderedSize().d_width;
    const float right = TLLook::ImageOf("TambleLook", "ButtonMenuNormalRight")->getRenderedSize().d_width;
    // Only the caps narrow the inner area; it keeps the full height of 24. The drawing order below
    // is left cap, right cap, then the middle between them.
    EXPECT_EQ(menu->GetLocalUnclippedInnerRect(), Rectf(left, 0, 120 - right, 24));
    const std::vector<Rectf> menuQuads = DrawnQuads(menu);
    ASSERT_EQ(menuQuads.size(), 3u);
    EXPECT_EQ(menuQuads[0], Rectf(0, 0, left, 24));
    EXPECT_EQ(menuQuads[1], Rectf(120 - right, 0, 120, 24));
    EXPECT_EQ(menuQuads[2], Rectf(left, 0, 120 - right, 24));
    EXPECT_EQ(menu->getDisabledColour(), Colour(0, 0, 0, 0.3f));
}

TEST_F(ButtonExTest, EachStateDrawsItsFrameOrNothingWithoutItsBackground) {
    MoveMouseTo(50, 30);
    ASSERT_TRUE(button->isHovering());
    // Eight frame pieces and the background; there is no text yet.
    EXPECT_EQ(DrawnQuads(button).size(), 9u);
    // Without its background, the hover state draws only the images and the text.
    button->SetHoverBackground(nullptr);
    button->AddImage(TLLook::ImageOf("TambleLook", "AdvisorArrow"), 0, 0, 1, MultiImage::Center,
                     ColourRect(Colour(0x00000000)));
    button->setText("A");
    // One added image and one glyph. The missing background takes the frame away with it.
    EXPECT_EQ(DrawnQuads(button).size(), 2u);
    // The pushed state has the pushed frame.
    Press(50, 30);
    // Removing the hover background leaves the pushed state alone: frame, background, image and
    // glyph make 11 quads.
    EXPECT_EQ(DrawnQuads(button).size(), 8u + 1u + 1u + 1u);
    EXPECT_NE(button->getPushedFrame().getTopImage(), button->getNormalFrame().getTopImage());
    EXPECT_EQ(button->getHoverFrame().getTopImage(), button->getNormalFrame().getTopImage());
}

TEST_F(ButtonExTest, TheLabelSitsAtTheTopInTheMiddleOrAtTheBottomOfTheInnerArea) {
    button->setText("Ab");
    const float height = button->GetLocalUnclippedInnerRect().getHeight();
    const float line = button->getFont()->getLineSpacing();
    auto labelTop = [&] {
        const std::vector<Rectf> quads = DrawnQuads(button);
        return quads.back().top(); // the last glyph
    };
    button->SetVerticalTextAlignment(ButtonEx::Top);
    // Later positions are measured against this one, so the glyph's own offset within its line
    // cancels out.
    const float top = labelTop();
    button->SetVerticalTextAlignment(ButtonEx::Middle);
    // Glyphs are drawn on whole pixels.
    EXPECT_NEAR(labelTop() - top, (height - line) / 2, 1.0f);
    button->SetVerticalTextAlignment(ButtonEx::Bottom);
    EXPECT_NEAR(labelTop() - top, height - line, 1.0f);
    // Each wrapped line moves the label up by one more line.
    button->setText("Several words that wrap onto more lines");
    // Counted with the button's own font and inner width, so that the number matches the lines
    // that are drawn. The assertion after it makes sure that the text really wraps.
    const size_t lines =
        TLText::GetLineCount(*button, *button->getFont(), button->getText(),
                             button->GetLocalUnclippedInnerRect().getWidth(), TLTextFormatting::WordWrapCentred);
    ASSERT_GT(lines, 1u);
    button->SetVerticalTextAlignment(ButtonEx::Top);
    const float wrappedTop = labelTop();
    button->SetVerticalTextAlignment(ButtonEx::Bottom);
    // Both positions belong to the last glyph, on the last line, so the difference is the free
    // height. With a height of 30 and two lines of 12, for example, the label would move down by
    // 6.
    EXPECT_NEAR(labelTop() - wrappedTop, height - lines * line, 1.0f);
}

TEST_F(ButtonExTest, StandardizedStateImagesReplaceTheFrames) {
    MakeImage("OKNormal", 20, 10);
    MakeImage("OKClicked", 20, 10);
    // The image names are put together from "OK" and a state's name. With these flags the two
    // images made above are found, and the hover image stays unset.
    button->SetStandardizedFrame("Test", "OK", 1 | 4);
    EXPECT_FALSE(button->isStandardImageryEnabled());
    ASSERT_NE(button->getNormalImage(), nullptr);
    EXPECT_EQ(button->getNormalImage()->getImage(), TLLook::ImageOf("Test", "OKNormal"));
    EXPECT_NE(button->getPushedImage(), nullptr);
    EXPECT_EQ(button->getHoverImage(), nullptr);
    // Without standard imagery the inner area is the whole button, the image centred in it.
    EXPECT_EQ(button->GetLocalUnclippedInnerRect(), Rectf(0, 0, 100, 40));
    const std::vector<Rectf> quads = DrawnQuads(button);
    ASSERT_EQ(quads.size(), 1u);
    // An image of 20 by 10 in 100 by 40 leaves (100 - 20) / 2 = 40 at the left and (40 - 10) / 2 =
    // 15 at the top.
    EXPECT_EQ(quads[0], Rectf(40, 15, 60, 25));

    // A missing image stops there; the ones before stay.
    EXPECT_THROW(button->SetStandardizedFrame("Test", "OK", 2), UnknownObjectException);
    EXPECT_NE(button->getNormalImage(), nullptr);
}

} // namespace
