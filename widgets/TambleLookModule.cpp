/*
 * Connects the window types of the look to CEGUI. A static table pairs type names with static
 * factory objects; registerFactory searches it, runs the renderer registration and hands the
 * matching factory to CEGUI's window factory manager. Scheme loading comes in through the factory
 * module, whose registerers, one per table row, call back into registerFactory. GetTypeNames gives
 * out the same names as a plain array. The table decides which types can be registered, so a new
 * type needs both a factory object and a row.
 */
#include "TambleLookModule.h"
#include <CEGUI/Exceptions.h>
#include <CEGUI/FactoryRegisterer.h>
#include <CEGUI/WindowFactoryManager.h>
#include <memory>
#include <vector>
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

using namespace CEGUI;

namespace {

// One factory per type, constructed when the module loads.
TLButtonFactory buttonFactory;
// TLWidgetDropDownListbox creates its button by the type name of TLButtonEx, so it depends on this
// factory being registered.
TLButtonExFactory buttonExFactory;
TLMenuButtonFactory menuButtonFactory;
TLMultiColumnListExFactory multiColumnListExFactory;
TLTreeViewMultiColumnListExFactory treeViewMultiColumnListExFactory;
TLStaticLayoutFactory staticLayoutFactory;
TLStaticTextFactory staticTextFactory;
TLStaticImageFactory staticImageFactory;
TLStaticImageExFactory staticImageExFactory;
TLTitlebarFactory titlebarFactory;
TLCloseButtonFactory closeButtonFactory;
TLFrameWindowFactory frameWindowFactory;
TLEditboxFactory editboxFactory;
TLCheckboxFactory checkboxFactory;
// Taskbar::monitorWindow creates its buttons by the name TambleLook/TaskbarButton, so this type
// must be registered before a window is monitored.
TLTaskbarButtonFactory taskbarButtonFactory;
TLProgressBarFactory progressBarFactory;
TLSliderThumbFactory sliderThumbFactory;
TLSliderFactory sliderFactory;
TLVertScrollbarThumbFactory vertScrollbarThumbFactory;
// TLWidgetDropDownList creates its scrollbar by the name TambleLook/VerticalScrollbar, so a
// drop-down list needs this type registered too.
TLVertScrollbarFactory vertScrollbarFactory;
TLHorzScrollbarThumbFactory horzScrollbarThumbFactory;
TLHorzScrollbarFactory horzScrollbarFactory;
TLListboxFactory listboxFactory;
TLComboDropListFactory comboDropListFactory;
TLComboboxFactory comboboxFactory;
// Needed by the list box below, which creates its list by this type's name.
TLWidgetDropDownListFactory widgetDropDownListFactory;
TLWidgetDropDownListboxFactory widgetDropDownListboxFactory;
// Its row in the table spells the type MultiLineEditbox, with a small b.
TLMultiLineEditBoxFactory multiLineEditBoxFactory;
TLListHeaderSegmentFactory listHeaderSegmentFactory;
TLListHeaderFactory listHeaderFactory;
TLMultiColumnListFactory multiColumnListFactory;
TLTabControlFactory tabControlFactory;
TLTabButtonFactory tabButtonFactory;
TLTabPaneFactory tabPaneFactory;
TLTaskbarFactory taskbarFactory;
TLClockFactory clockFactory;
TLToggleButtonFactory toggleButtonFactory;
TLSpinnerFactory spinnerFactory;
TLScrollablePaneFactory scrollablePaneFactory;
TLScrolledContainerFactory scrolledContainerFactory;
TLTooltipFactory tooltipFactory;
TLTextItemFactory textItemFactory;
TLTextItemExFactory textItemExFactory;
TLMenubarItemFactory menubarItemFactory;
TLPopupMenuItemFactory popupMenuItemFactory;
TLMenubarFactory menubarFactory;
TLPopupMenuFactory popupMenuFactory;
TLTreeViewFactory treeViewFactory;
TLRadioButtonFactory radioButtonFactory;
TLDiagramFactory diagramFactory;
TLSmartButtonNodeItemFactory smartButtonNodeItemFactory;
TLAnimatedStaticImageFactory animatedStaticImageFactory;

// Joins a type name to the factory that makes it. Both pointers refer to static data, so a row
// owns nothing.
struct Entry {
    // Must equal the factory's own type: the manager files the factory under that type, while the
    // registerers test and remove by this name.
    const char* typeName;
    WindowFactory* factory;
};

// The order in which registerFactory tests the names.
const Entry factoryTable[] = {
    {"TambleLook/StaticLayout", &staticLayoutFactory},
    {"TambleLook/StaticText", &staticTextFactory},
    {"TambleLook/StaticImage", &staticImageFactory},
    {"TambleLook/StaticImageEx", &staticImageExFactory},
    {"TambleLook/Button", &buttonFactory},
    {"TambleLook/ButtonEx", &buttonExFactory},
    {"TambleLook/MultiColumnListEx", &multiColumnListExFactory},
    {"TambleLook/TreeViewMultiColumnListEx", &treeViewMultiColumnListExFactory},
    {"TambleLook/Titlebar", &titlebarFactory},
    {"TambleLook/CloseButton", &closeButtonFactory},
    {"TambleLook/FrameWindow", &frameWindowFactory},
    {"TambleLook/Editbox", &editboxFactory},
    {"TambleLook/Checkbox", &checkboxFactory},
    {"TambleLook/TaskbarButton", &taskbarButtonFactory},
    {"TambleLook/ProgressBar", &progressBarFactory},
    {"TambleLook/SliderThumb", &sliderThumbFactory},
    {"TambleLook/Slider", &sliderFactory},
    {"TambleLook/VerticalScrollbarThumb", &vertScrollbarThumbFactory},
    {"TambleLook/VerticalScrollbar", &vertScrollbarFactory},
    {"TambleLook/HorizontalScrollbarThumb", &horzScrollbarThumbFactory},
    {"TambleLook/HorizontalScrollbar", &horzScrollbarFactory},
    {"TambleLook/Listbox", &listboxFactory},
    {"TambleLook/ComboDropList", &comboDropListFactory},
    {"TambleLook/Combobox", &comboboxFactory},
    {"TambleLook/WidgetDropDownList", &widgetDropDownListFactory},
    {"TambleLook/WidgetDropDownListbox", &widgetDropDownListboxFactory},
    {"TambleLook/MultiLineEditbox", &multiLineEditBoxFactory},
    {"TambleLook/ListHeaderSegment", &listHeaderSegmentFactory},
    {"TambleLook/ListHeader", &listHeaderFactory},
    {"TambleLook/MultiColumnList", &multiColumnListFactory},
    {"TambleLook/TabControl", &tabControlFactory},
    {"TambleLook/TabButton", &tabButtonFactory},
    {"TambleLook/TabPane", &tabPaneFactory},
    {"TambleLook/Spinner", &spinnerFactory},
    {"TambleLook/ScrollablePane", &scrollablePaneFactory},
    {"TambleLook/ScrolledContainer", &scrolledContainerFactory},
    {"TambleLook/Tooltip", &tooltipFactory},
    {"TambleLook/TextItem", &textItemFactory},
    {"TambleLook/TextItemEx", &textItemExFactory},
    {"TambleLook/MenubarItem", &menubarItemFactory},
    {"TambleLook/PopupMenuItem", &popupMenuItemFactory},
    {"TambleLook/Menubar", &menubarFactory},
    {"TambleLook/PopupMenu", &popupMenuFactory},
    {"TambleLook/Taskbar", &taskbarFactory},
    {"TambleLook/Clock", &clockFactory},
    {"TambleLook/TreeView", &treeViewFactory},
    {"TambleLook/ToggleButton", &toggleButtonFactory},
    {"TambleLook/RadioButton", &radioButtonFactory},
    {"TambleLook/Diagram", &diagramFactory},
    {"TambleLook/SmartButtonNodeItem", &smartButtonNodeItemFactory},
    {"TambleLook/MenuButton", &menuButtonFactory},
    {"TambleLook/AnimatedStaticImage", &animatedStaticImageFactory},
};
// Follows the number of rows, so the loop in GetTypeNames and the size of typeNames adjust by
// themselves.
constexpr size_t factoryCount = sizeof(factoryTable) / sizeof(factoryTable[0]);
// Stops the build when a row is added or dropped until the number here is changed as well.
static_assert(factoryCount == 52, "the module registers 52 window types");

// Holds null pointers until the first call of GetTypeNames fills it.
const char* typeNames[factoryCount];

// Lets CEGUI's scheme loading reach registerFactory for each listed type.
class TambleLookRegisterer : public FactoryRegisterer {
public:
    explicit TambleLookRegisterer(const char* type) : FactoryRegisterer(type) {}
    // Takes the factory out of the manager only. The object is a static of this module, so it can
    // be added again later.
    void unregisterFactory() const override { WindowFactoryManager::getSingleton().removeFactory(d_type); }

protected:
    // The leading :: is needed: FactoryRegisterer has a registerFactory member of its own, which
    // would hide the global function.
    void doFactoryAdd() const override { ::registerFactory(d_type); }
    // Asks the manager and keeps no flag, so the answer also holds for a factory added by a direct
    // call to registerFactory.
    bool isAlreadyRegistered() const override { return WindowFactoryManager::getSingleton().isFactoryPresent(d_type); }
};

// Builds the registerers when the module loads and lists them in d_registry, where FactoryModule
// looks for a type.
class TambleLookFactoryModule : public FactoryModule {
public:
    TambleLookFactoryModule() {
        for (const Entry& entry : factoryTable) {
            // Each registerer is a separate heap object, so the raw pointer put in d_registry
            // stays valid when this vector grows.
            m_registerers.push_back(std::make_unique<TambleLookRegisterer>(entry.typeName));
            d_registry.push_back(m_registerers.back().get());
        }
    }

private:
    // Owns the registerers; d_registry only points at them.
    std::vector<std::unique_ptr<TambleLookRegisterer>> m_registerers;
};

// Its constructor reads only the names in the table. The factories are not touched until
// registerFactory adds them.
TambleLookFactoryModule factoryModule;

} // namespace

// Acts on the first row whose whole name matches, so TambleLook/ButtonEx is not caught by the
// earlier row of TambleLook/Button. A name without a row throws before anything is registered.
extern "C" void registerFactory(const String& typeName) {
    for (const Entry& entry : factoryTable) {
        if (typeName == entry.typeName) {
            // Runs for each type that is registered, and ahead of addFactory, so it is done before
            // CEGUI can create a window of the type. Windows such as Taskbar set their renderer by
            // name in the constructor.
            TLLook::RegisterRenderers();
            // The manager receives a pointer to a static object, so the module has to stay loaded
            // while the factory is registered.
            WindowFactoryManager::getSingleton().addFactory(entry.factory);
            return;
        }
    }
    throw UnknownObjectException("::registerFactory - The window factory for type '" + typeName +
                                 "' is not known in this module.");
}

extern "C" FactoryModule& getWindowFactoryModule() { return factoryModule; }

namespace CEGUI {
namespace TambleLook {
// Refills the static array with the same pointers on each call and returns it. The array belongs
// to the module, so the caller must not free it.
const char* const* GetTypeNames(size_t& count) {
    for (size_t i = 0; i < factoryCount; ++i) typeNames[i] = factoryTable[i].typeName;
    count = factoryCount;
    return typeNames;
}
} // namespace TambleLook
} // namespace CEGUI
