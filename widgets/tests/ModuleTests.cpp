/*
 * Tests the widget module as a whole: which window types it offers, how their factories register,
 * create and destroy windows, and what happens when a type or an image is missing. The module's
 * own list of type names is the reference, and both the scheme file and a table of C++ classes are
 * held against it, so the three must change together. The tests go through CEGUI's singleton
 * managers, and some remove factories or images from them for the rest of that test.
 */
#include <fstream>
#include <regex>
#include <set>
#include "NullGui.h"
#include "TLAnimatedStaticImage.h"
#include "TLButton.h"
#include "TLButtonEx.h"
#include "TLCheckbox.h"
#include "TLClock.h"
#include "TLCloseButton.h"
#include "TLComboDropList.h"
#include "TLCombobox.h"
#include "TLDiagram.h"
#include "TLEditbox.h"
#include "TLFrameWindow.h"
#include "TLHorzScrollbar.h"
#include "TLHorzScrollbarThumb.h"
#include "TLListHeader.h"
#include "TLListHeaderSegment.h"
#include "TLListbox.h"
#include "TLMenuButton.h"
#include "TLMenubar.h"
#include "TLMenubarItem.h"
#include "TLMultiColumnList.h"
#include "TLMultiColumnListEx.h"
#include "TLMultiLineEditBox.h"
#include "TLPopupMenu.h"
#include "TLPopupMenuItem.h"
#include "TLProgressBar.h"
#include "TLRadioButton.h"
#include "TLScrollablePane.h"
#include "TLScrolledContainer.h"
#include "TLSlider.h"
#include "TLSliderThumb.h"
#include "TLSmartButtonNodeItem.h"
#include "TLSpinner.h"
#include "TLStaticImage.h"
#include "TLStaticImageEx.h"
#include "TLStaticLayout.h"
#include "TLStaticText.h"
#include "TLTabButton.h"
#include "TLTabControl.h"
#include "TLTabPane.h"
#include "TLTaskbar.h"
#include "TLTaskbarButton.h"
#include "TLTextItem.h"
#include "TLTextItemEx.h"
#include "TLTitlebar.h"
#include "TLToggleButton.h"
#include "TLTooltip.h"
#include "TLTreeView.h"
#include "TLTreeViewMultiColumnListEx.h"
#include "TLVertScrollbar.h"
#include "TLVertScrollbarThumb.h"
#include "TLWidgetDropDownList.h"
#include "TLWidgetDropDownListbox.h"
#include "TambleLookModule.h"

using namespace CEGUI;
using TambleLookTest::NullGui;

namespace {

// Copies the module's array of C strings into a set. The call reports the array's length through
// count. The set sorts the names and drops duplicates, so it can be compared with other sets
// whatever order they were filled in.
std::set<std::string> ModuleTypeNames() {
    size_t count = 0;
    const char* const* names = TambleLook::GetTypeNames(count);
    return std::set<std::string>(names, names + count);
}

class ModuleTest : public NullGui {};

TEST_F(ModuleTest, TheSchemeRegistersEveryTypeOfTheModuleAndEachCreatesItsType) {
    const std::set<std::string> names = ModuleTypeNames();
    // A name listed twice would collapse in the set and lower this number. It has to be raised by
    // hand whenever the module gains a type.
    ASSERT_EQ(names.size(), 52u);

    // The scheme lists exactly the module's type names.
    std::ifstream scheme(DataFolder() + "/TambleLook.scheme");
    // Stream buffer iterators keep the whitespace that formatted input would skip. If the file
    // can't be opened, the text stays empty, no name is found and the comparison below fails.
    const std::string text((std::istreambuf_iterator<char>(scheme)), std::istreambuf_iterator<char>());
    std::set<std::string> listed;
    // Captures the quoted name. It matches only entries written with a single space before the
    // name and with name as the first attribute, so a scheme entry laid out in another way would
    // count as missing.
    const std::regex factory("<WindowFactory name=\"([^\"]+)\"");
    // The iterators refer to text and factory, so both must outlive the loop. Element 1 of a match
    // is the captured name; element 0 would be the whole matched tag.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), factory); it != std::sregex_iterator(); ++it)
        listed.insert((*it)[1]);
    // Equality works both ways: a type absent from the scheme fails here, and so does a scheme
    // entry the module doesn't know.
    EXPECT_EQ(listed, names);

    // Numbers the windows, giving "Window0", "Window1" and so on, so each has a name of its own.
    int index = 0;
    for (const std::string& name : names) {
        // Stops the test at the first type without a factory, as creating its window could not
        // succeed.
        ASSERT_TRUE(WindowFactoryManager::getSingleton().isFactoryPresent(name)) << name;
        Window* window = Create(name, "Window" + PropertyHelper<int>::toString(index++));
        // The window must report the name it was created under, not that of a base class.
        EXPECT_EQ(window->getType(), name.c_str());
        WindowManager::getSingleton().destroyWindow(window);
    }
}

// Ties three things together for each type: the name written out here, the constant in its class,
// and the class of the window that its factory really makes. A new type needs a row in the table,
// or the closing comparison with the module's list fails.
TEST_F(ModuleTest, LookClassesCarryTheirRowsTypeName) {
    struct Row {
        // Spelled out as a literal, so that a changed constant in a class is noticed instead of
        // being followed.
        const char* typeName;
        // The constant the class itself declares.
        const char* widgetTypeName;
        // Tells whether a window is of the row's class. A plain function pointer is enough because
        // the lambdas capture nothing. The dynamic_cast also accepts classes derived from the one
        // named, so the type name is compared separately.
        bool (*isClass)(Window*);
    };
    const Row rows[] = {
        {"TambleLook/Button", TLButton::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLButton*>(w) != nullptr; }},
        {"TambleLook/ButtonEx", TLButtonEx::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLButtonEx*>(w) != nullptr; }},
        {"TambleLook/MenuButton", TLMenuButton::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLMenuButton*>(w) != nullptr; }},
        {"TambleLook/ToggleButton", TLToggleButton::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLToggleButton*>(w) != nullptr; }},
        {"TambleLook/RadioButton", TLRadioButton::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLRadioButton*>(w) != nullptr; }},
        {"TambleLook/TreeView", TLTreeView::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLTreeView*>(w) != nullptr; }},
        {"TambleLook/SmartButtonNodeItem", TLSmartButtonNodeItem::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLSmartButtonNodeItem*>(w) != nullptr; }},
        {"TambleLook/TextItem", TLTextItem::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLTextItem*>(w) != nullptr; }},
        {"TambleLook/StaticLayout", TLStaticLayout::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLStaticLayout*>(w) != nullptr; }},
        {"TambleLook/StaticText", TLStaticText::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLStaticText*>(w) != nullptr; }},
        {"TambleLook/StaticImage", TLStaticImage::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLStaticImage*>(w) != nullptr; }},
        {"TambleLook/StaticImageEx", TLStaticImageEx::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLStaticImageEx*>(w) != nullptr; }},
        {"TambleLook/HorizontalScrollbar", TLHorzScrollbar::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLHorzScrollbar*>(w) != nullptr; }},
        {"TambleLook/VerticalScrollbar", TLVertScrollbar::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLVertScrollbar*>(w) != nullptr; }},
        {"TambleLook/HorizontalScrollbarThumb", TLHorzScrollbarThumb::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLHorzScrollbarThumb*>(w) != nullptr; }},
        {"TambleLook/VerticalScrollbarThumb", TLVertScrollbarThumb::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLVertScrollbarThumb*>(w) != nullptr; }},
        {"TambleLook/ScrollablePane", TLScrollablePane::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLScrollablePane*>(w) != nullptr; }},
        {"TambleLook/ScrolledContainer", TLScrolledContainer::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLScrolledContainer*>(w) != nullptr; }},
        {"TambleLook/MultiColumnListEx", TLMultiColumnListEx::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLMultiColumnListEx*>(w) != nullptr; }},
        {"TambleLook/TreeViewMultiColumnListEx", TLTreeViewMultiColumnListEx::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLTreeViewMultiColumnListEx*>(w) != nullptr; }},
        {"TambleLook/Listbox", TLListbox::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLListbox*>(w) != nullptr; }},
        {"TambleLook/MultiColumnList", TLMultiColumnList::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLMultiColumnList*>(w) != nullptr; }},
        {"TambleLook/ListHeader", TLListHeader::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLListHeader*>(w) != nullptr; }},
        {"TambleLook/ListHeaderSegment", TLListHeaderSegment::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLListHeaderSegment*>(w) != nullptr; }},
        {"TambleLook/FrameWindow", TLFrameWindow::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLFrameWindow*>(w) != nullptr; }},
        {"TambleLook/Titlebar", TLTitlebar::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLTitlebar*>(w) != nullptr; }},
        {"TambleLook/CloseButton", TLCloseButton::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLCloseButton*>(w) != nullptr; }},
        {"TambleLook/Taskbar", TLTaskbar::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLTaskbar*>(w) != nullptr; }},
        {"TambleLook/TaskbarButton", TLTaskbarButton::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLTaskbarButton*>(w) != nullptr; }},
        {"TambleLook/Diagram", TLDiagram::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLDiagram*>(w) != nullptr; }},
        {"TambleLook/WidgetDropDownList", TLWidgetDropDownList::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLWidgetDropDownList*>(w) != nullptr; }},
        {"TambleLook/WidgetDropDownListbox", TLWidgetDropDownListbox::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLWidgetDropDownListbox*>(w) != nullptr; }},
        {"TambleLook/Tooltip", TLTooltip::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLTooltip*>(w) != nullptr; }},
        {"TambleLook/AnimatedStaticImage", TLAnimatedStaticImage::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLAnimatedStaticImage*>(w) != nullptr; }},
        {"TambleLook/Combobox", TLCombobox::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLCombobox*>(w) != nullptr; }},
        {"TambleLook/ComboDropList", TLComboDropList::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLComboDropList*>(w) != nullptr; }},
        {"TambleLook/Checkbox", TLCheckbox::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLCheckbox*>(w) != nullptr; }},
        {"TambleLook/Clock", TLClock::WidgetTypeName, [](Window* w) { return dynamic_cast<TLClock*>(w) != nullptr; }},
        {"TambleLook/Editbox", TLEditbox::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLEditbox*>(w) != nullptr; }},
        {"TambleLook/MultiLineEditbox", TLMultiLineEditBox::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLMultiLineEditBox*>(w) != nullptr; }},
        {"TambleLook/Slider", TLSlider::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLSlider*>(w) != nullptr; }},
        {"TambleLook/SliderThumb", TLSliderThumb::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLSliderThumb*>(w) != nullptr; }},
        {"TambleLook/Spinner", TLSpinner::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLSpinner*>(w) != nullptr; }},
        {"TambleLook/ProgressBar", TLProgressBar::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLProgressBar*>(w) != nullptr; }},
        {"TambleLook/Menubar", TLMenubar::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLMenubar*>(w) != nullptr; }},
        {"TambleLook/PopupMenu", TLPopupMenu::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLPopupMenu*>(w) != nullptr; }},
        {"TambleLook/MenubarItem", TLMenubarItem::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLMenubarItem*>(w) != nullptr; }},
        {"TambleLook/PopupMenuItem", TLPopupMenuItem::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLPopupMenuItem*>(w) != nullptr; }},
        {"TambleLook/TabControl", TLTabControl::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLTabControl*>(w) != nullptr; }},
        {"TambleLook/TabButton", TLTabButton::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLTabButton*>(w) != nullptr; }},
        {"TambleLook/TabPane", TLTabPane::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLTabPane*>(w) != nullptr; }},
        {"TambleLook/TextItemEx", TLTextItemEx::WidgetTypeName,
         [](Window* w) { return dynamic_cast<TLTextItemEx*>(w) != nullptr; }},
    };
    // Collects the names of the rows, to find types of the module that the table leaves out.
    std::set<std::string> covered;
    for (const Row& row : rows) {
        covered.insert(row.typeName);
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(row.widgetTypeName, row.typeName);
        // Created by the literal name, so that the registered factory picks the class. All rows
        // can use the same window name because each window is destroyed before the next is made,
        // and none is given a parent.
        Window* window = Create(row.typeName, "Any name");
        // Prints the row's type name on failure, since the line number is the same for all rows.
        EXPECT_TRUE(row.isClass(window)) << row.typeName;
        EXPECT_EQ(window->getName(), "Any name");
        WindowManager::getSingleton().destroyWindow(window);
    }
    // Every type of the module has a class of its own.
    EXPECT_EQ(covered, ModuleTypeNames());
}

// Covers three outcomes of registering a single type: a name the module doesn't have, a known type
// that is currently free, and a known type that is already registered.
TEST_F(ModuleTest, AnUnknownTypeNameIsRefusedWithTheModulesMessage) {
    // The multi-line edit box is registered with a lower-case b only.
    try {
        // The class is spelled TLMultiLineEditBox, with a capital B, but its type name ends in
        // "Editbox". The lookup is sensitive to case.
        registerFactory("TambleLook/MultiLineEditBox");
        // Reached only if nothing was thrown. FAIL also leaves the test, so the steps below don't
        // run after a wrong registration.
        FAIL() << "registered an unknown type";
    } catch (const UnknownObjectException& error) {
        // Pins the whole text of the message, including the function prefix and the quoted type
        // name, so rewording it in the module breaks this test.
        EXPECT_EQ(error.getMessage(), "::registerFactory - The window factory for type 'TambleLook/MultiLineEditBox' "
                                      "is not known in this module.");
    }
    // The scheme has already registered this type, so it must be taken out first. Without this
    // step, the next call would throw as the repeated one at the end does.
    WindowFactoryManager::getSingleton().removeFactory("TambleLook/MultiLineEditbox");
    registerFactory("TambleLook/MultiLineEditbox");
    EXPECT_TRUE(WindowFactoryManager::getSingleton().isFactoryPresent("TambleLook/MultiLineEditbox"));
    // A second registration is CEGUI's to refuse.
    EXPECT_THROW(registerFactory("TambleLook/MultiLineEditbox"), AlreadyExistsException);
}

// Calls the factories directly, past the window manager, to see what they do with a window that
// isn't theirs.
TEST_F(ModuleTest, AFactoryDeletesOnlyWindowsOfItsOwnType) {
    Window* buttonEx = Create("TambleLook/ButtonEx", "Other");
    // The Button factory gets a ButtonEx window and has to leave it alone. Were it deleted here,
    // the window manager would still hold a pointer to it.
    WindowFactoryManager::getSingleton().getFactory("TambleLook/Button")->destroyWindow(buttonEx);
    // A null pointer must pass without effect as well.
    WindowFactoryManager::getSingleton().getFactory("TambleLook/Button")->destroyWindow(nullptr);
    EXPECT_EQ(buttonEx->getName(), "Other"); // still alive
    // Goes through the window manager, which hands the window to the factory of its own type.
    WindowManager::getSingleton().destroyWindow(buttonEx);
}

// Checks that creation fails as a whole: the exception gets out to the caller, and no partly built
// window or child stays registered.
TEST_F(ModuleTest, ALookWithoutItsImagesetCreatesNoWindow) {
    // The window manager is walked with its iterator, counting every window it has registered,
    // whatever its parent.
    auto windowCount = [] {
        size_t count = 0;
        for (WindowManager::WindowIterator it = WindowManager::getSingleton().getIterator(); !it.isAtEnd(); ++it)
            ++count;
        return count;
    };
    // Taken before any failed creation, so windows that the fixture made don't matter.
    const size_t before = windowCount();
    // One missing image is enough to make creation fail. It stays missing for the rest of the
    // test, so the second case runs without both images.
    ImageManager::getSingleton().destroy("TambleLook/ButtonArrowFill");
    EXPECT_THROW(Create("TambleLook/Button", "NoImages"), UnknownObjectException);
    // Nor do composite looks leave their children behind.
    ImageManager::getSingleton().destroy("TambleLook/ButtonScrollFill");
    // A scrollbar is made of several windows, so some of them may exist by the time the missing
    // image is met.
    EXPECT_THROW(Create("TambleLook/HorizontalScrollbar", "NoThumb"), UnknownObjectException);
    // CEGUI only queues destroyed windows for deletion. Emptying the queue runs their destructors
    // before the count is taken.
    WindowManager::getSingleton().cleanDeadPool();
    // An equal count shows that neither failed creation left a window behind.
    EXPECT_EQ(windowCount(), before);
}

} // namespace
