#include <string>
#include <vector>
#include "NullGui.h"
#include "TLFrameWindow.h"
#include "TLSoundification.h"
#include "TLTitlebar.h"

using namespace CEGUI;

namespace {

std::vector<std::string> heard;
void Hear(const std::string& name) { heard.push_back(name); }

// A frame window at (100, 80), 300 x 200, with a child.
class FrameWindowTest : public TambleLookTest::NullGui {
protected:
    void SetUp() override {
        NullGui::SetUp();
        heard.clear();
        TLSoundification::GetInstance().RegisterHook(&Hear);
        frame = static_cast<TLFrameWindow*>(Create(TLFrameWindow::WidgetTypeName, "Window"));
        Root()->addChild(frame);
        frame->setArea(UVector2(UDim(0, 100), UDim(0, 80)), USize(UDim(0, 300), UDim(0, 200)));
        frame->setText("Crews");
        child = Create("DefaultWindow", "Child");
        frame->addChild(child);
    }
    void TearDown() override {
        TLSoundification::Destroy();
        NullGui::TearDown();
    }
    // One drawn frame, as the game draws: a time pulse, then the drawing.
    std::vector<Rectf> Frame() {
        Context().injectTimePulse(0.02f);
        return DrawnQuads(frame);
    }
    std::vector<Window*> Parts() const {
        return {frame->getContentPane(), frame->getTitlebar(), frame->getCloseButton(), frame->getMinimizeButton(),
                frame->getTitleizeButton()};
    }

    TLFrameWindow* frame = nullptr;
    Window* child = nullptr;
};

TEST_F(FrameWindowTest, ChildrenLandInTheContentPaneAndThePartsStayDirectChildren) {
    Window* pane = frame->getContentPane();
    EXPECT_EQ(child->getParent(), pane);
    for (Window* part : Parts()) EXPECT_EQ(part->getParent(), frame) << part->getName();
    // The pane lies inside the sizing border, below the title bar.
    const float border = frame->getSizingBorderThickness();
    const float title = frame->getTitlebar()->getPixelSize().d_height;
    EXPECT_NEAR(title, frame->getFont()->getLineSpacing() + TLFrameWindow::TitlebarTextPadding, 0.5f);
    EXPECT_EQ(pane->getUnclippedOuterRect().get(),
              Rectf(100 + border, 80 + title, 100 + 300 - border, 80 + 200 - border));
    // The minimise button waits for a restore; roll-up is off, so is its button.
    EXPECT_FALSE(frame->getMinimizeButton()->isVisible());
    EXPECT_FALSE(frame->getTitleizeButton()->isVisible());
    EXPECT_TRUE(frame->getCloseButton()->isVisible());
}

TEST_F(FrameWindowTest, MinimisingAndRestoringRunTheirFramesBetweenWindowAndTaskBar) {
    frame->setRectangleOnTaskbar(Rectf(500, 700, 560, 724));
    frame->minimize(true);
    EXPECT_TRUE(frame->isMinimized());
    EXPECT_TRUE(frame->isVisible());
    for (Window* part : Parts()) EXPECT_FALSE(part->isVisible() || !part->isDisabled()) << part->getName();
    EXPECT_EQ(heard, std::vector<std::string>{"woop"});
    // A minimised window lets the mouse through.
    EXPECT_FALSE(frame->isHit(Vector2f(200, 150)));

    // Only the frame is drawn, moving towards the task bar frame by frame.
    const Vector2f corner = frame->getUnclippedOuterRect().get().getPosition();
    float previousLeft = -1;
    for (uint32_t n = FrameWindowEx::AnimationFrames; n > 0; --n) {
        ASSERT_EQ(frame->getAnimationFrame(), n);
        const std::vector<Rectf> quads = Frame();
        ASSERT_FALSE(quads.empty());
        const float left = corner.d_x + quads.front().left(); // the frame's first piece
        if (n < FrameWindowEx::AnimationFrames) {
            EXPECT_GT(left, previousLeft);
        }
        previousLeft = left;
    }
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(frame->getAnimationFrame(), 0u);

    // A restore in one frame brings the parts back after that frame.
    frame->restore(false);
    EXPECT_FALSE(frame->getContentPane()->isVisible());
    EXPECT_FALSE(Frame().empty());
    for (Window* part : Parts()) EXPECT_TRUE(part->isVisible() && !part->isDisabled()) << part->getName();
    EXPECT_FALSE(frame->isDisabled());
    EXPECT_TRUE(frame->isHit(Vector2f(200, 150)));
}

TEST_F(FrameWindowTest, AsTheGameDrawsTheWindowComesBackWholeAfterItsAnimation) {
    // Frames as the game runs them: nothing asks for a drawing but the window itself.
    const auto gameFrame = [this] {
        Context().injectTimePulse(0.02f);
        Context().draw();
    };
    gameFrame();
    const size_t whole = BufferedQuads(frame).size();
    frame->minimize(false);
    for (int i = 0; i < 3; ++i) gameFrame();
    EXPECT_TRUE(BufferedQuads(frame).empty());
    frame->restore(false);
    for (int i = 0; i < 3; ++i) gameFrame();
    EXPECT_EQ(BufferedQuads(frame).size(), whole);
}

TEST_F(FrameWindowTest, MinimisingWithoutAnimationLeavesNothingDrawnAfterOneFrame) {
    frame->minimize(false);
    EXPECT_EQ(frame->getAnimationFrame(), 1u);
    Frame();
    EXPECT_TRUE(Frame().empty());
}

TEST_F(FrameWindowTest, HideClosesLikeTheCloseButtonAndShowingIsHeard) {
    int closes = 0;
    frame->subscribeEvent(FrameWindow::EventCloseClicked, [&closes](const EventArgs&) {
        ++closes;
        return true;
    });
    frame->hide();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(closes, 1);
    frame->show();
    EXPECT_EQ(heard, std::vector<std::string>{"floup"}); // hiding is silent: the window is gone then
}

TEST_F(FrameWindowTest, WithoutItsTitleBarTheFrameTakesItsTopEdge) {
    Frame();
    const float before = frame->getClientBrushArea().top();
    EXPECT_EQ(frame->getFrame().getTopImage(), nullptr);
    frame->setTitleBarEnabled(false);
    EXPECT_FALSE(frame->getTitlebar()->isVisible());
    EXPECT_EQ(frame->getFrame().getTopImage(), TLLook::ImageOf("TambleLook", "WindowFrameTop"));
    // The client brush moves up to the close button's height, then below the top edge.
    const float top = frame->getCloseButton()->getPixelSize().d_height + frame->getFrame().getTopHeight();
    EXPECT_EQ(frame->getClientBrushArea().top(), top);
    EXPECT_LT(top, before);
    frame->setTitleBarEnabled(true);
    EXPECT_EQ(frame->getFrame().getTopImage(), nullptr);
    EXPECT_EQ(frame->getClientBrushArea().top(), before);
}

} // namespace
