#include "TLSmartButtonNodeItem.h"
#include <CEGUI/PropertyHelper.h>
#include "TLColours.h"
#include "TLFrame.h"
#include "TLMetrics.h"
#include "TLTextItem.h"

namespace CEGUI {

const char TLSmartButtonNodeItem::WidgetTypeName[] = "TambleLook/SmartButtonNodeItem";
const char TLSmartButtonNodeItem::ImagesetName[] = "TambleLook";
const char TLSmartButtonNodeItem::OpenedImageName[] = "AdvisorArrow";

#define TL_NAV_STATE_NAMES(State, Prefix)                                                                              \
    const char TLSmartButtonNodeItem::State##LeftImageName[] = Prefix "Left";                                          \
    const char TLSmartButtonNodeItem::State##RightImageName[] = Prefix "Right";                                        \
    const char TLSmartButtonNodeItem::State##TopImageName[] = Prefix "Top";                                            \
    const char TLSmartButtonNodeItem::State##BottomImageName[] = Prefix "Bottom";                                      \
    const char TLSmartButtonNodeItem::State##TopLeftImageName[] = Prefix "TopLeft";                                    \
    const char TLSmartButtonNodeItem::State##TopRightImageName[] = Prefix "TopRight";                                  \
    const char TLSmartButtonNodeItem::State##BottomLeftImageName[] = Prefix "BottomLeft";                              \
    const char TLSmartButtonNodeItem::State##BottomRightImageName[] = Prefix "BottomRight";                            \
    const char TLSmartButtonNodeItem::State##FillImageName[] = Prefix "Fill"
TL_NAV_STATE_NAMES(Normal, "ButtonNavNormal");
TL_NAV_STATE_NAMES(Hover, "ButtonNavFocus");
TL_NAV_STATE_NAMES(Pushed, "ButtonNavPushed");
TL_NAV_STATE_NAMES(Disabled, "ButtonNavGrey");
#undef TL_NAV_STATE_NAMES

TLSmartButtonNodeItem::~TLSmartButtonNodeItem() = default;

void TLSmartButtonNodeItem::initialiseComponents() {
    SmartButtonNodeItem::initialiseComponents();
    SetOpenedImage(ImageOf(ImagesetName, OpenedImageName));
    ButtonEx& button = *GetButton();
    TLApplyFramedStates<TLSmartButtonNodeItem>(button, true);
    button.setDisabledColour(Colour(1.0f, 1.0f, 1.0f, 1.0f));
}

ButtonEx* TLSmartButtonNodeItem::CreateButton() {
    return static_cast<ButtonEx*>(
        WindowManager::getSingleton().createWindow(TLButtonEx::WidgetTypeName, getName() + "__autoButton"));
}

TextItem* TLSmartButtonNodeItem::CreateTextItem() {
    auto* item = static_cast<TextItem*>(
        WindowManager::getSingleton().createWindow(TLTextItem::WidgetTypeName, getName() + "__autoTextItem"));
    item->setTextColour(Colour(1.0f, 0.0f, 0.0f, 1.0f));
    item->setEnabled(false);
    return item;
}

void TLSmartButtonNodeItem::NbChildrenChanged(unsigned count) {
    if (TextItem* item = GetTextItem()) item->setText(count ? PropertyHelper<uint>::toString(count) : String());
}

float TLSmartButtonNodeItem::openedWidth() const { return TLImageWidth(getOpenedImage()); }

Sizef TLSmartButtonNodeItem::GetSizeToFit(bool selectedState) const {
    Sizef size = getStoredSize(selectedState);
    if (size.d_width == 0.0f && size.d_height == 0.0f) return getPixelSize();
    if (selectedState) size.d_width += openedWidth();
    return size;
}

Sizef TLSmartButtonNodeItem::GetAbsoluteButtonSize() const {
    Sizef size = getPixelSize();
    if (IsSelected()) size.d_width -= openedWidth();
    return size;
}

void TLSmartButtonNodeItem::SetSelected(bool selected) {
    const bool before = IsSelected();
    SmartButtonNodeItem::SetSelected(selected);
    if (!isEffectiveVisible() || IsSelected() == before) return;
    const Sizef size = getPixelSize();
    const float change = IsSelected() ? openedWidth() : -openedWidth();
    TLMetrics::SetAbsoluteSize(*this, Sizef(size.d_width + change, size.d_height));
    invalidate();
}

void TLSmartButtonNodeItem::drawLook() {
    const Image* opened = getOpenedImage();
    if (!opened || !IsSelected() || IsClippedAway(*this)) return;
    const Sizef image = opened->getRenderedSize();
    const Sizef size = getPixelSize();
    float x = size.d_width - image.d_width;
    const float y = size.d_height / 2 - image.d_height / 2;
    const float selectedWidth = GetSizeToFit(true).d_width, unselectedWidth = GetSizeToFit(false).d_width;
    // The arrow slides in as the node widens; without a change of width it is simply there.
    if (GetSizeToFit(true) != GetSizeToFit(false) && selectedWidth != unselectedWidth)
        x -= (selectedWidth - size.d_width) / (selectedWidth - unselectedWidth) * image.d_width;
    opened->render(getGeometryBuffer(), Rectf(x, y, x + image.d_width, y + image.d_height), nullptr,
                   TLColours::OpaqueWhite());
}

const Window* TLSmartButtonNodeItem::container() const {
    const Window* window = getParent();
    while (window && dynamic_cast<const NodeItem*>(window)) window = window->getParent();
    return window;
}

Rectf TLSmartButtonNodeItem::getOuterRectClipper_impl() const {
    const Window* above = container();
    const Rectf own = getUnclippedOuterRect().get();
    return above ? own.getIntersection(above->getClipRect(isNonClient()))
                 : SmartButtonNodeItem::getOuterRectClipper_impl();
}

Rectf TLSmartButtonNodeItem::getInnerRectClipper_impl() const {
    const Window* above = container();
    const Rectf own = getUnclippedInnerRect().get();
    return above ? own.getIntersection(above->getClipRect(isNonClient()))
                 : SmartButtonNodeItem::getInnerRectClipper_impl();
}

Rectf TLSmartButtonNodeItem::getHitTestRect_impl() const {
    const Window* above = container();
    const Rectf own = getUnclippedOuterRect().get();
    return above ? own.getIntersection(above->getHitTestRect().getIntersection(above->getClipRect(isNonClient())))
                 : SmartButtonNodeItem::getHitTestRect_impl();
}

} // namespace CEGUI
