/*
 * Builds a tab control from two child panes, one for the tab buttons and one for the content, and
 * draws a filler image beside the tabs. The panes are created in initialiseComponents before the
 * base class runs its own setup. Each full layout pass then sizes them from the tab height and
 * stores the filler's place in d_fillerPosition and d_fillerSize, which drawSelf reads through
 * getFillerArea.
 */
#include "TLTabControl.h"
#include <CEGUI/Font.h>
#include <CEGUI/widgets/TabButton.h>
#include "TLColours.h"
#include "TLFrame.h"
#include "TLImageFill.h"
#include "TLMetrics.h"

namespace CEGUI {

const char TLTabControl::WidgetTypeName[] = "TambleLook/TabControl";
const char TLTabControl::ImagesetName[] = "TambleLook";
const char TLTabControl::FillerImageName[] = "TabControlButtonPaneFiller";
const char TLTabControl::TabContentPaneType[] = "TambleLook/TabPane";
const char TLTabControl::TabButtonType[] = "TambleLook/TabButton";

TLTabControl::TLTabControl(const String& type, const String& name)
    : TabControl(type, name), d_filler(ImageOf(ImagesetName, FillerImageName)), d_fillerPosition(0, 0, 0),
      d_fillerSize(0, 0) {
    setWindowRenderer(TLTabControlRenderer::Name);
}

TLTabControl::~TLTabControl() = default;

void TLTabControl::initialiseComponents() {
    // The panes CEGUI 0.8 takes from a look'n'feel.
    Window* buttonPane = WindowManager::getSingleton().createWindow("DefaultWindow", TabButtonPaneName);
    Window* contentPane = createTabContentPane(ContentPaneName);
    for (Window* pane : {buttonPane, contentPane}) {
        // Flagged before addChild, because CEGUI's tab control takes an ordinary added child as
        // the contents of a new tab.
        pane->setAutoWindow(true);
        addChild(pane);
    }
    TabControl::initialiseComponents();
}

Window* TLTabControl::createTabContentPane(const String& name) const {
    return WindowManager::getSingleton().createWindow(TabContentPaneType, name);
}

// TLTabControlRenderer forwards its createTabButton here. The cast is unchecked, so TabButtonType
// must name a type derived from TabButton.
TabButton* TLTabControl::createTabButton(const String& name) const {
    return static_cast<TabButton*>(WindowManager::getSingleton().createWindow(TabButtonType, name));
}

UDim TLTabControl::tabHeight() const {
    const UDim& height = getTabHeight();
    // A scale of 0 with an offset of -1 marks an unset height. A font 14 pixels high then gives
    // tabs of 22, and no font gives 0.
    if (height.d_scale == 0.0f && height.d_offset == -1.0f)
        return TLMetrics::Absolute(getFont() ? 8.0f + getFont()->getFontHeight() : 0.0f);
    return height;
}

void TLTabControl::performChildWindowLayout(bool nonclientSizedHint, bool clientSizedHint) {
    // Without both panes there is nothing to arrange, so plain window layout runs instead.
    if (!isChild(TabButtonPaneName) || !isChild(ContentPaneName)) {
        Window::performChildWindowLayout(nonclientSizedHint, clientSizedHint);
        return;
    }
    // The strip of buttons above the pane, or below it.
    Window* buttonPane = getTabButtonPane();
    Window* contentPane = getTabPane();
    const UDim height = tabHeight();
    const UDim full = TLMetrics::Relative(1.0f);
    if (getTabPanePosition() == Top) {
        // With a control 300 pixels high and tabs of 22, the buttons take 0 to 22 and the content
        // 22 to 300. In the other branch the content takes 0 to 278 and the buttons the rest.
        buttonPane->setArea(UVector2(TLMetrics::Absolute(0), TLMetrics::Absolute(0)), USize(full, height));
        contentPane->setArea(UVector2(TLMetrics::Absolute(0), height), USize(full, full - height));
    } else {
        contentPane->setArea(UVector2(TLMetrics::Absolute(0), TLMetrics::Absolute(0)), USize(full, full - height));
        buttonPane->setArea(UVector2(TLMetrics::Absolute(0), full - height), USize(full, height));
    }
    // Runs after the panes have their areas and before the filler is measured, since it places the
    // tab buttons whose positions are read below.
    TabControl::performChildWindowLayout(nonclientSizedHint, clientSizedHint);

    // The filler lies along the pane's bottom, right of the last tab.
    const Vector2f panePosition = TLMetrics::GetAbsolutePosition(*buttonPane);
    const Sizef paneSize = buttonPane->getPixelSize();
    const float fillerHeight = TLImageHeight(d_filler);
    d_fillerSize = Sizef(paneSize.d_width, fillerHeight);
    d_fillerPosition = Vector3f(panePosition.d_x, panePosition.d_y + paneSize.d_height - fillerHeight, 0.0f);
    if (getTabCount() > 0) {
        const Window* last = getButtonForTabContents(getTabContentsAtIndex(getTabCount() - 1));
        const float x = panePosition.d_x + TLMetrics::GetAbsolutePosition(*last).d_x + last->getPixelSize().d_width;
        d_fillerPosition.d_x = x;
        // Taking x off the width works because the pane itself starts at 0. In a pane 300 wide
        // whose last tab ends at 180, the filler keeps 120. Without tabs it spans the whole pane.
        d_fillerSize.d_width -= x;
    }
    invalidate();
}

void TLTabControl::drawSelf(float) {
    if (IsClippedAway(*this)) return;
    TLDrawStretched(getGeometryBuffer(), d_filler, getFillerArea(), nullptr,
                    TLColours::Uniform(Colour(1.0f, 1.0f, 1.0f), getEffectiveAlpha()));
}

} // namespace CEGUI
