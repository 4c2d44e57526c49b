#pragma once
#include "SmartButtonNodeItem.h"
#include "TLButtonEx.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The smart node look: a navigation button, a red child count and the opened
// arrow right of a selected node, sliding in as the node widens.
class TLSmartButtonNodeItem : public SmartButtonNodeItem {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char OpenedImageName[];
    TL_FRAMED_STATE_IMAGE_NAMES(Normal);
    TL_FRAMED_STATE_IMAGE_NAMES(Hover);
    TL_FRAMED_STATE_IMAGE_NAMES(Pushed);
    TL_FRAMED_STATE_IMAGE_NAMES(Disabled);

    TLSmartButtonNodeItem(const String& type, const String& name) : SmartButtonNodeItem(type, name) {}
    ~TLSmartButtonNodeItem() override;

    void initialiseComponents() override;
    void NbChildrenChanged(unsigned count) override;
    // The selected size is wider by the opened image.
    Sizef GetSizeToFit(bool selectedState) const override;
    // The button leaves room for the opened image while the node is selected.
    Sizef GetAbsoluteButtonSize() const override;
    void SetSelected(bool selected) override;
    void drawLook() override;

protected:
    ButtonEx* CreateButton() override;
    TextItem* CreateTextItem() override;

    // Nodes are clipped by the first window above them that is not a node, as
    // its own children are: child nodes lie outside their parents.
    Rectf getOuterRectClipper_impl() const override;
    Rectf getInnerRectClipper_impl() const override;
    Rectf getHitTestRect_impl() const override;

private:
    const Window* container() const;
    float openedWidth() const;
};

TL_DECLARE_FACTORY(TLSmartButtonNodeItem);

} // namespace CEGUI
