#include <string>
#include <vector>
#include "NullGui.h"
#include "TLFrameWindow.h"
#include "TLTaskbar.h"
#include "TLTaskbarButton.h"

using namespace CEGUI;

namespace {

// A task bar watching three frame windows A, B and C, all hidden at first.
class TaskbarTest : public TambleLookTest::NullGui {
protected:
    void SetUp() override {
        NullGui::SetUp();
        for (const char* name : {"Icon", "IconFocus", "IconSelect", "IconSelectFocus"}) MakeImage(name, 60, 20);
        bar = static_cast<TLTaskbar*>(Create(TLTaskbar::WidgetTypeName, "Bar"));
        Root()->addChild(bar);
        for (const char* name : {"A", "B", "C"}) {
            auto* window = static_cast<TLFrameWindow*>(Create(TLFrameWindow::WidgetTypeName, name));
            Root()->addChild(window);
            window->setArea(UVector2(UDim(0, 100), UDim(0, 100)), USize(UDim(0, 300), UDim(0, 200)));
            window->setVisible(false);
            bar->monitorWindow(window, "Test", "Icon");
            windows.push_back(window);
        }
    }
    // The names of the windows whose buttons show, left to right.
    std::vector<std::string> Buttons() const {
        std::vector<std::pair<float, std::string>> shown;
        for (const auto& entry : bar->getEntries())
            if (entry.button->isVisible())
                shown.emplace_back(entry.button->getUnclippedOuterRect().get().left(), entry.window->getName().c_str());
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> names;
        float expectedLeft = bar->getUnclippedOuterRect().get().left() + bar->getButtonPositionOffset().d_x;
        for (const auto& button : shown) {
            EXPECT_EQ(button.first, expectedLeft) << "no gap before " << button.second;
            expectedLeft += 60;
            names.push_back(button.second);
        }
        return names;
    }
    TaskbarButton* ButtonOf(const Window* window) const {
        for (const auto& entry : bar->getEntries())
            if (entry.window == window) return entry.button;
        return nullptr;
    }
    void ClickOn(const Window* button, MouseButton mouse = LeftButton) {
        const Rectf rect = button->getUnclippedOuterRect().get();
        MoveMouseTo(rect.left() + 10 + (clicks++ % 2) * 6, rect.top() + 10);
        Context().injectMouseButtonDown(mouse);
        Context().injectMouseButtonUp(mouse);
    }

    TLTaskbar* bar = nullptr;
    std::vector<TLFrameWindow*> windows;
    int clicks = 0;
};

TEST_F(TaskbarTest, TheBarLiesAlongTheBottomOfTheDisplay) {
    const float height = TLLook::ImageOf("TambleLook", "TaskbarLeft")->getRenderedSize().d_height;
    EXPECT_EQ(bar->getUnclippedOuterRect().get(), Rectf(0, 768 - height, 1024, 768));
    EXPECT_TRUE(bar->isAlwaysOnTop());
    EXPECT_EQ(ButtonOf(windows[0])->getPixelSize(), Sizef(60, 20)); // the custom bitmap's
}

TEST_F(TaskbarTest, ButtonsStandInTheOrderTheirWindowsWereLastShown) {
    TLFrameWindow *a = windows[0], *b = windows[1], *c = windows[2];
    EXPECT_TRUE(Buttons().empty());
    b->show();
    a->show();
    c->show();
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"B", "A", "C"}));
    a->hide();
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"B", "C"}));
    a->show();
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"B", "C", "A"}));
    // A minimised window keeps its button, and shrinks into it.
    c->minimize(false);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(c->getRectangleOnTaskbar(), ButtonOf(c)->getUnclippedOuterRect().get());
}

TEST_F(TaskbarTest, ClickingAWindowsButtonMinimisesAndRestoresIt) {
    TLFrameWindow* a = windows[0];
    a->show();
    a->activate();
    TaskbarButton* button = ButtonOf(a);
    ASSERT_TRUE(button->isSelected());
    ClickOn(button);
    EXPECT_TRUE(a->isMinimized());
    EXPECT_FALSE(button->isSelected());
    ClickOn(button);
    EXPECT_FALSE(a->isMinimized());
    EXPECT_TRUE(button->isSelected());

    // A right-button release does not toggle the button, yet it is told.
    int told = 0;
    button->subscribeEvent(TaskbarButton::EventExplicitlyClicked, [&told](const EventArgs&) {
        ++told;
        return true;
    });
    ClickOn(button, RightButton);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(button->isSelected());
    EXPECT_FALSE(a->isMinimized());
}

TEST_F(TaskbarTest, ADestroyedWindowLeavesTheBar) {
    windows[0]->show();
    windows[1]->show();
    WindowManager::getSingleton().destroyWindow(windows[0]);
    EXPECT_EQ(bar->getEntries().size(), 2u);
    EXPECT_EQ(Buttons(), std::vector<std::string>{"B"});
    windows[2]->show(); // the bar lays out without the dead window
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"B", "C"}));
    // The windows outlive a destroyed bar without calling into it.
    WindowManager::getSingleton().destroyWindow(bar);
    WindowManager::getSingleton().cleanDeadPool();
    windows[1]->hide();
    windows[2]->minimize(false);
    windows[2]->activate();
}

} // namespace
