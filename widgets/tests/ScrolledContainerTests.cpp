/*
 * Holds TLScrolledContainer to the behaviour of CEGUI's ScrolledContainer and checks what a
 * TLScrollablePane does with it. Run plays one script of adds, renames, removals and lookups on a
 * content window of the given type and returns the answers, so two types can be compared step by
 * step. The other tests go through the pane: the kind of content it holds, and the right edge of
 * the area it scrolls over as children are hidden, shown, moved and taken out.
 */
#include <functional>
#include <string>
#include <vector>
#include "NullGui.h"
#include "TLScrollablePane.h"
#include "TLScrolledContainer.h"

using namespace CEGUI;

namespace {

class ScrolledContainerTest : public TambleLookTest::NullGui {
protected:
    // What the content answers to each step: the name of the child it finds,
    // "-" for none, "refused" for a name already taken.
    std::vector<std::string> Run(const String& type) {
        Window* content = Create(type, "Content");
        Root()->addChild(content);
        std::vector<std::string> answers;
        const auto child = [content](const String& name) {
            return static_cast<Window*>(content->getChildElement(name));
        };
        const auto find = [&](const String& path) {
            // The name of the window found is recorded, not the path: A/Inner answers Inner, and
            // A/ answers A.
            answers.push_back(content->isChild(path) ? content->getChildElement(path)->getName().c_str() : "-");
        };
        // Other exceptions pass through and fail the test, so refused can only mean a name clash.
        const auto refused = [&](const std::function<void()>& step) {
            try {
                step();
                answers.push_back("done");
            } catch (const AlreadyExistsException&) {
                answers.push_back("refused");
            }
        };
        Window* a = Create("DefaultWindow", "A");
        Window* b = Create("DefaultWindow", "B");
        // Two windows may share a name until they get the same parent.
        Window* twin = Create("DefaultWindow", "A");
        content->addChild(a);
        content->addChild(b);
        a->addChild(Create("DefaultWindow", "Inner"));
        refused([&] { content->addChild(twin); });
        refused([&] { content->addChild(a); }); // already there: nothing happens
        for (const char* path : {"A", "B", "A/Inner", "A/", "B/Inner", "Z"}) find(path);
        // The refused rename leaves b as B, so the next one starts from there and frees B for the
        // later add.
        refused([&] { b->setName("A"); });
        b->setName("C");
        find("B");
        find("C");
        refused([&] { content->addChild(Create("DefaultWindow", "C")); });
        refused([&] { content->addChild(Create("DefaultWindow", "B")); });
        // A muted child's rename is heard all the same.
        child("C")->setMutedState(true);
        child("C")->setName("D");
        find("C");
        find("D");
        content->removeChild(a);
        find("A");
        refused([&] { content->addChild(twin); });
        // Window a has left the content, so D being taken there no longer matters to it.
        refused([&] { a->setName("D"); }); // no sibling any more
        WindowManager::getSingleton().destroyWindow(child("D"));
        find("D");
        refused([&] { content->addChild(Create("DefaultWindow", "D")); });
        // Left are the twin A, the new B and the new D.
        answers.push_back(std::to_string(content->getChildCount()));
        // Removed from the content, it would not be destroyed along with it.
        WindowManager::getSingleton().destroyWindow(a);
        WindowManager::getSingleton().destroyWindow(content);
        return answers;
    }
};

TEST_F(ScrolledContainerTest, FindsAndRefusesNamesAsCeguisContentDoes) {
    const std::vector<std::string> cegui = Run(ScrolledContainer::WidgetTypeName);
    const std::vector<std::string> expected = {"refused", "done",    "A",    "B",    "Inner",   "A",    "-",
                                               "-",       "refused", "-",    "C",    "refused", "done", "-",
                                               "D",       "-",       "done", "done", "-",       "done", "3"};
    // The script is pinned to CEGUI's own answers first; a mismatch stops here, before the two
    // types are compared.
    ASSERT_EQ(cegui, expected);
    EXPECT_EQ(Run(TLScrolledContainer::WidgetTypeName), cegui);
}

TEST_F(ScrolledContainerTest, APaneHoldsItsChildrenInOneAndLeavesNoOtherContentBehind) {
    auto* pane = static_cast<TLScrollablePane*>(Create(TLScrollablePane::WidgetTypeName, "Pane"));
    Root()->addChild(pane);
    const Window* content = pane->getContentPane();
    ASSERT_NE(dynamic_cast<const TLScrolledContainer*>(content), nullptr);
    EXPECT_EQ(content->getName(), ScrollablePane::ScrolledContainerName);
    EXPECT_TRUE(content->isAutoWindow());
    pane->addChild(Create("DefaultWindow", "Row"));
    Window* twin = Create("DefaultWindow", "Row");
    EXPECT_THROW(pane->addChild(twin), AlreadyExistsException);
    EXPECT_EQ(content->getChildCount(), 1u);
    WindowManager::getSingleton().destroyWindow(twin);

    WindowManager::getSingleton().cleanDeadPool();
    size_t cegui = 0;
    // The iterator walks the windows the manager holds, so a plain container left without a parent
    // would be counted as well.
    for (WindowManager::WindowIterator it = WindowManager::getSingleton().getIterator(); !it.isAtEnd(); ++it)
        cegui += (*it)->getType() == ScrolledContainer::WidgetTypeName;
    EXPECT_EQ(cegui, 0u);
}

TEST_F(ScrolledContainerTest, AHiddenChildLeavesNoContentToScrollTo) {
    auto* pane = static_cast<TLScrollablePane*>(Create(TLScrollablePane::WidgetTypeName, "Pane"));
    Root()->addChild(pane);
    pane->setSize(USize(UDim(0, 200), UDim(0, 100)));
    Window* near = Create("DefaultWindow", "Near");
    Window* far = Create("DefaultWindow", "Far");
    // URect takes edges, not sizes: near ends at 150 and far at 550.
    near->setArea(URect(UDim(0, 0), UDim(0, 0), UDim(0, 150), UDim(0, 80)));
    far->setArea(URect(UDim(0, 400), UDim(0, 0), UDim(0, 550), UDim(0, 80)));
    pane->addChild(near);
    pane->addChild(far);
    // What the pane scrolls over by the next frame.
    const auto right = [pane] {
        // The update gives the pane its per-frame turn to measure the content again after a child
        // was hidden or shown.
        pane->update(0.02f);
        return pane->getContentPaneArea().right();
    };
    EXPECT_FLOAT_EQ(right(), 550.0f);
    far->hide();
    EXPECT_FLOAT_EQ(right(), 150.0f) << "the pane scrolls to where the hidden one stood";
    far->show();
    EXPECT_FLOAT_EQ(right(), 550.0f);
    // Added hidden, it covers nothing until it shows.
    Window* hidden = Create("DefaultWindow", "Hidden");
    hidden->setArea(URect(UDim(0, 700), UDim(0, 0), UDim(0, 800), UDim(0, 80)));
    hidden->hide();
    pane->addChild(hidden);
    EXPECT_FLOAT_EQ(right(), 550.0f);
    // Hidden, then moved: the move's measure counts it out at once.
    far->hide();
    near->setXPosition(UDim(0, 10));
    // Read without an update: near is 150 wide and now starts at 10.
    EXPECT_FLOAT_EQ(pane->getContentPaneArea().right(), 160.0f);
    far->show();
    pane->removeChild(far);
    EXPECT_FLOAT_EQ(right(), 160.0f);
    far->hide();
    EXPECT_FLOAT_EQ(right(), 160.0f) << "a child taken out is no longer heard";
    WindowManager::getSingleton().destroyWindow(far);
}

} // namespace
