#pragma once
#include <map>
#include "MultiImage.h"
#include "NodeItem.h"

namespace CEGUI {

class ButtonEx;
class TextItem;

namespace SmartButtonNodeItemProperties {

#define TL_SMART_NODE_PROPERTY(Name)                                                                                   \
    class Name : public TLProperty {                                                                                   \
    public:                                                                                                            \
        Name();                                                                                                        \
    }
TL_SMART_NODE_PROPERTY(ResizeStepNumberProperty);
TL_SMART_NODE_PROPERTY(NormalIconProperty);
TL_SMART_NODE_PROPERTY(HoverIconProperty);
TL_SMART_NODE_PROPERTY(DisableIconProperty);
TL_SMART_NODE_PROPERTY(PushedIconProperty);
TL_SMART_NODE_PROPERTY(OpenedImageProperty);
TL_SMART_NODE_PROPERTY(SelectionRelativeSizeProperty);
TL_SMART_NODE_PROPERTY(HoverSelectionEnabledProperty);
TL_SMART_NODE_PROPERTY(DisplayNbChildrenEnableProperty);
TL_SMART_NODE_PROPERTY(UseStandardImageryProperty);
TL_SMART_NODE_PROPERTY(TextColorProperty);
#undef TL_SMART_NODE_PROPERTY

// An icon value: an image, "selected:" and a boolean, optionally " imageAlignment:" and a name.
struct IconValue {
    const Image* image;
    bool selected;
    MultiImage::ImageAlignment alignment;
};
IconValue ParseIconValue(const String& text);
// A size value: a size, "selected:" and a boolean.
void ParseSizeValue(const String& text, Sizef& size, bool& selected);

} // namespace SmartButtonNodeItemProperties

// The node of a window tree that shows one extended button: the node's text,
// an icon per state and, optionally, the number of children. Clicking the
// button opens or closes the node, and the node grows or shrinks between a
// size for each state over a number of frames.
class SmartButtonNodeItem : public NodeItem {
public:
    SmartButtonNodeItem(const String& type, const String& name);
    ~SmartButtonNodeItem() override;

    // Creates the button and its text item.
    void initialiseComponents() override;

    ButtonEx* GetButton() const { return d_button; }
    TextItem* GetTextItem() const { return d_textItem; }

    void SetResizeStepNumber(float steps) { d_resizeStepNumber = steps; }
    float GetResizeStepNumber() const { return d_resizeStepNumber; }
    void SetOpenedImage(const Image* image);
    const Image* getOpenedImage() const { return d_openedImage; }
    // Applied at once when the state is the node's current one; 0 x 0 unsets it.
    void SetAbsoluteSize(const Sizef& size, bool selectedState);
    void SetHoverSelectionEnabled(bool enabled) { d_hoverSelection = enabled; }
    void SetDisplayNbChildrenEnable(bool enabled);
    void UseStandardImagery(bool use);
    void SetTextColor(const Colour& colour);
    void SetNormalIcon(bool selectedState, const Image* image, MultiImage::ImageAlignment alignment);
    void SetHoverIcon(bool selectedState, const Image* image, MultiImage::ImageAlignment alignment);
    void SetDisabledIcon(bool selectedState, const Image* image, MultiImage::ImageAlignment alignment);
    void SetPushedIcon(bool selectedState, const Image* image, MultiImage::ImageAlignment alignment);

    // The size to reach in a state: the stored one, or the current size when none is.
    virtual Sizef GetSizeToFit(bool selectedState) const;
    virtual Sizef GetAbsoluteButtonSize() const;

    // Only the button's area counts.
    bool isHit(const Vector2f& position, bool allowDisabled = false) const override;
    void SetSelected(bool selected) override;
    void RemoveChildAtIdx(unsigned index) override;
    void RemoveChild(Window* window) override;

    // The icon's scale: the button against the shown state's size, 1 on an axis without one.
    float GetIconScale() const;
    // The shown icon is the selected state's from half-way through the resize.
    bool IsSelectedIconNeeded() const;

protected:
    virtual ButtonEx* CreateButton() = 0;
    virtual TextItem* CreateTextItem() = 0;
    // The size stored for a state, 0 x 0 when none is.
    const Sizef& getStoredSize(bool selectedState) const { return selectedState ? d_selectedSize : d_unselectedSize; }

    void onSized(ElementEventArgs& e) override;
    void onEnabled(WindowEventArgs& e) override;
    void onDisabled(WindowEventArgs& e) override;
    // One frame of the resize, and the button's refresh when it is due.
    void updateSelf(float elapsed) override;
    void removeChild_impl(Element* element) override;

    // Clears the button's images, shows the icon of the state, sizes the text item.
    void UpdateButton();

private:
    enum IconKind { NormalIcon, DisabledIcon, HoverIcon, PushedIcon, IconKinds };
    void setIcon(IconKind kind, bool selectedState, const Image* image, MultiImage::ImageAlignment alignment);
    const Image* GetIconToUse(bool selectedState) const;
    MultiImage::ImageAlignment GetAlignment(const Image* icon, bool selectedState) const;
    bool OnButtonClicked(const EventArgs& e);
    bool OnButtonEntered(const EventArgs& e);
    bool OnButtonStateChanged(const EventArgs& e);

    bool d_hoverSelection;
    bool d_refreshNeeded;
    bool d_displayNbChildren;
    float d_resizeStepNumber;
    float d_resizeStepCounter;
    Sizef d_carriedRemainder;
    Sizef d_selectedSize;
    Sizef d_unselectedSize;
    ButtonEx* d_button;
    TextItem* d_textItem;
    const Image* d_unselectedIcons[IconKinds];
    const Image* d_selectedIcons[IconKinds];
    const Image* d_openedImage;
    std::map<const Image*, MultiImage::ImageAlignment> d_selectedAlignments;
    std::map<const Image*, MultiImage::ImageAlignment> d_unselectedAlignments;
};

} // namespace CEGUI
