/*
 * Drives a tree node that shows itself as one button and resizes between an unselected and a
 * selected size. Property text is parsed here and handed to setters, which store sizes, icons and
 * flags; changes to the look mostly raise d_refreshNeeded instead of redrawing at once. Button
 * events toggle the selection or raise the same flag. Once a frame updateSelf() moves the size one
 * step towards the current state's target and, if the flag is up, lets UpdateButton() rebuild the
 * icon. The button exists from initialiseComponents() until removeChild_impl() takes it away, and
 * setters that forward to it do nothing outside that time.
 */
#include "SmartButtonNodeItem.h"
#include <CEGUI/Font.h>
#include <CEGUI/ImageManager.h>
#include <CEGUI/PropertyHelper.h>
#include <CEGUI/widgets/PushButton.h>
#include <algorithm>
#include <string>
#include "ButtonEx.h"
#include "TLMetrics.h"
#include "TextItem.h"

namespace CEGUI {

namespace SmartButtonNodeItemProperties {

namespace {

// The cast is unchecked: these properties may be added to a SmartButtonNodeItem and no other
// receiver.
SmartButtonNodeItem& Node(PropertyReceiver* receiver) { return *static_cast<SmartButtonNodeItem*>(receiver); }

// Strips blanks and tabs at both ends, so " true " gives "true"; text made of nothing else gives
// an empty string.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

struct AlignmentName {
    const char* name;
    MultiImage::ImageAlignment value;
};
const AlignmentName alignmentNames[] = {
    {"TopLeft", MultiImage::TopLeft},         {"Top", MultiImage::Top},
    {"TopRight", MultiImage::TopRight},       {"Left", MultiImage::Left},
    {"Center", MultiImage::Center},           {"Right", MultiImage::Right},
    {"BottomLeft", MultiImage::BottomLeft},   {"Bottom", MultiImage::Bottom},
    {"BottomRight", MultiImage::BottomRight}, {"None", MultiImage::None},
};

// The text before "selected:" and the state after it; without the marker the
// whole text, for the unselected state.
void SplitSelected(const std::string& text, std::string& before, std::string& flag, std::string& alignment) {
    const std::string marker = "selected:", alignmentMarker = "imageAlignment:";
    const size_t at = text.find(marker);
    // The flag and alignment outputs are not touched on this path, so callers pass them in empty.
    if (at == std::string::npos) {
        before = text;
        return;
    }
    // For "icon selected:true imageAlignment:Top" this leaves "icon " here, "true" in the flag and
    // "Top" in the alignment. The pieces can keep blanks at their ends, which callers trim where
    // it matters.
    before = text.substr(0, at);
    const size_t flagStart = at + marker.size();
    // Searched from the flag onwards, so an alignment written before "selected:" stays part of the
    // first piece.
    const size_t alignmentAt = text.find(alignmentMarker, flagStart);
    if (alignmentAt == std::string::npos) {
        flag = text.substr(flagStart);
    } else {
        // The flag ends one character before the alignment: the blank between them.
        flag = alignmentAt > flagStart ? text.substr(flagStart, alignmentAt - 1 - flagStart) : std::string();
        alignment = text.substr(alignmentAt + alignmentMarker.size());
    }
}

} // namespace

IconValue ParseIconValue(const String& text) {
    std::string image, flag, alignment;
    SplitSelected(text.c_str(), image, flag, alignment);
    image = Trimmed(image);
    // Trimmed first because CEGUI compares the whole text when it reads a boolean. The alignment
    // starts as None and keeps that value if no name below matches.
    IconValue value{nullptr, PropertyHelper<bool>::fromString(Trimmed(flag)), MultiImage::None};
    // An empty name leaves the image null, which clears the icon for that state. CEGUI's get()
    // throws for a name it does not know, so such a value never reaches the setter.
    if (!image.empty()) value.image = &ImageManager::getSingleton().get(image);
    const std::string name = Trimmed(alignment);
    // The comparison is exact, case included: "TopLeft" matches, "topleft" does not.
    for (const AlignmentName& entry : alignmentNames)
        if (name == entry.name) value.alignment = entry.value;
    return value;
}

// Reads for example "w:120 h:40 selected:true" as 120 x 40 for the selected state. An alignment
// after the flag is split off and ignored.
void ParseSizeValue(const String& text, Sizef& size, bool& selected) {
    std::string before, flag, alignment;
    SplitSelected(text.c_str(), before, flag, alignment);
    size = PropertyHelper<Sizef>::fromString(before);
    selected = PropertyHelper<bool>::fromString(Trimmed(flag));
}

// Generates one constructor per icon property. The parsed flag chooses the state, so a node with
// icons for both states needs the same property written twice.
#define TL_ICON_PROPERTY(Class, Name, Help, Setter)                                                                    \
    Class::Class()                                                                                                     \
        : TLProperty(                                                                                                  \
              Name, Help, "", "SmartButtonNodeItem",                                                                   \
              [](PropertyReceiver* r, const String& v) {                                                               \
                  const IconValue icon = ParseIconValue(v);                                                            \
                  Node(r).Setter(icon.selected, icon.image, icon.alignment);                                           \
              },                                                                                                       \
              &ReadsEmpty) {}
TL_ICON_PROPERTY(NormalIconProperty, "NormalIcon", "Sets the normal icon", SetNormalIcon)
TL_ICON_PROPERTY(HoverIconProperty, "HoverIcon", "Sets the hover icon", SetHoverIcon)
TL_ICON_PROPERTY(DisableIconProperty, "DisabledIcon", "Sets the disable icon", SetDisabledIcon)
TL_ICON_PROPERTY(PushedIconProperty, "PushedIcon", "Sets the pushed icon", SetPushedIcon)
#undef TL_ICON_PROPERTY

ResizeStepNumberProperty::ResizeStepNumberProperty()
    : TLProperty("ResizeStepNumber", "Sets the number of steps to resize the widget", "1", "SmartButtonNodeItem",
                 &TLProperty::SetAs<SmartButtonNodeItem, float, &SmartButtonNodeItem::SetResizeStepNumber>,
                 &ReadsEmpty) {}

OpenedImageProperty::OpenedImageProperty()
    : TLProperty("OpenedImage", "Sets the opened image", "", "SmartButtonNodeItem",
                 &TLProperty::SetAs<SmartButtonNodeItem, Image*, &SmartButtonNodeItem::SetOpenedImage>, &ReadsEmpty) {}

// Known to layouts as "SmartAbsoluteSize", not by the class name. A write stores the size of one
// state, so two writes are needed to give a node both.
SelectionRelativeSizeProperty::SelectionRelativeSizeProperty()
    : TLProperty(
          "SmartAbsoluteSize", "Set the size to fit for the button, depends on selected state", "",
          "SmartButtonNodeItem",
          [](PropertyReceiver* r, const String& v) {
              Sizef size(0, 0);
              bool selected = false;
              ParseSizeValue(v, size, selected);
              Node(r).SetAbsoluteSize(size, selected);
          },
          &ReadsEmpty) {}

HoverSelectionEnabledProperty::HoverSelectionEnabledProperty()
    : TLProperty("HoverSelectionEnabled", "Enable/disable selection by hovering", "False", "SmartButtonNodeItem",
                 &TLProperty::SetAs<SmartButtonNodeItem, bool, &SmartButtonNodeItem::SetHoverSelectionEnabled>,
                 &ReadsEmpty) {}

DisplayNbChildrenEnableProperty::DisplayNbChildrenEnableProperty()
    : TLProperty("DisplayNbChildrenEnable", "Enable/disable the display of the number of children", "False",
                 "SmartButtonNodeItem",
                 &TLProperty::SetAs<SmartButtonNodeItem, bool, &SmartButtonNodeItem::SetDisplayNbChildrenEnable>,
                 &ReadsEmpty) {}

UseStandardImageryProperty::UseStandardImageryProperty()
    : TLProperty("UseStandardImagery", "Enable/disable the standard display (with borders, etc.)", "True",
                 "SmartButtonNodeItem",
                 &TLProperty::SetAs<SmartButtonNodeItem, bool, &SmartButtonNodeItem::UseStandardImagery>, &ReadsEmpty) {
}

TextColorProperty::TextColorProperty()
    : TLProperty(
          "TextColor", "Defines the text color (if a text has been defined).", "0xFFFFFFFF", "SmartButtonNodeItem",
          [](PropertyReceiver* r, const String& v) {
              // CEGUI reads eight hex digits: a leading "0x" would cost the colour its alpha.
              std::string text = Trimmed(v.c_str());
              // Turns "0xFF00FF00" into "FF00FF00"; text without the prefix goes through
              // unchanged.
              if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = text.substr(2);
              Node(r).SetTextColor(PropertyHelper<Colour>::fromString(text));
          },
          &ReadsEmpty) {}

} // namespace SmartButtonNodeItemProperties

namespace {
// One set of property objects serves all nodes, since the receiver is passed in with each access.
// addProperty() keeps pointers to them, so they must outlive the nodes.
SmartButtonNodeItemProperties::ResizeStepNumberProperty resizeStepNumberProperty;
SmartButtonNodeItemProperties::NormalIconProperty normalIconProperty;
SmartButtonNodeItemProperties::HoverIconProperty hoverIconProperty;
SmartButtonNodeItemProperties::DisableIconProperty disabledIconProperty;
SmartButtonNodeItemProperties::PushedIconProperty pushedIconProperty;
SmartButtonNodeItemProperties::OpenedImageProperty openedImageProperty;
SmartButtonNodeItemProperties::SelectionRelativeSizeProperty absoluteSizeProperty;
SmartButtonNodeItemProperties::HoverSelectionEnabledProperty hoverSelectionProperty;
SmartButtonNodeItemProperties::DisplayNbChildrenEnableProperty displayNbChildrenProperty;
SmartButtonNodeItemProperties::UseStandardImageryProperty useStandardImageryProperty;
SmartButtonNodeItemProperties::TextColorProperty textColorProperty;

// Both axes must be zero: 0 x 40 counts as a stored size, and GetIconScale() guards its zero axis
// separately.
bool IsUnset(const Sizef& size) { return size.d_width == 0.0f && size.d_height == 0.0f; }
} // namespace

// CreateButton() and CreateTextItem() are pure virtual and cannot be called from here, so both
// pointers stay null until initialiseComponents().
SmartButtonNodeItem::SmartButtonNodeItem(const String& type, const String& name)
    : NodeItem(type, name), d_hoverSelection(false), d_refreshNeeded(false), d_displayNbChildren(false),
      d_resizeStepNumber(1.0f), d_resizeStepCounter(0.0f), d_carriedRemainder(0, 0), d_selectedSize(0, 0),
      d_unselectedSize(0, 0), d_button(nullptr), d_textItem(nullptr), d_unselectedIcons{}, d_selectedIcons{},
      d_openedImage(nullptr) {
    for (Property* property : std::initializer_list<Property*>{
             &resizeStepNumberProperty, &normalIconProperty, &hoverIconProperty, &disabledIconProperty,
             &pushedIconProperty, &openedImageProperty, &absoluteSizeProperty, &hoverSelectionProperty,
             &displayNbChildrenProperty, &useStandardImageryProperty, &textColorProperty})
        addProperty(property);
    // Child nodes lie outside their parent's rectangle.
    setClippedByParent(false);
}

SmartButtonNodeItem::~SmartButtonNodeItem() = default;

void SmartButtonNodeItem::initialiseComponents() {
    NodeItem::initialiseComponents();
    // Neither this result nor that of CreateTextItem() is tested for null, so overrides must
    // return a real window.
    d_button = CreateButton();
    d_button->setAutoWindow(true);
    d_button->setInheritsTooltipText(true);
    // Child nodes laid out over the button stay in front of it when it is clicked.
    d_button->setRiseOnClickEnabled(false);
    TLMetrics::SetAbsoluteSize(*d_button, GetAbsoluteButtonSize());
    d_button->subscribeEvent(PushButton::EventClicked, Event::Subscriber(&SmartButtonNodeItem::OnButtonClicked, this));
    // The loop below subscribes to this event a second time: this handler may select the node, the
    // other one asks for the hover icon.
    d_button->subscribeEvent(Window::EventMouseEntersSurface,
                             Event::Subscriber(&SmartButtonNodeItem::OnButtonEntered, this));
    for (const String* event : {&Window::EventMouseButtonDown, &Window::EventMouseButtonUp,
                                &Window::EventMouseEntersSurface, &Window::EventMouseLeavesSurface})
        d_button->subscribeEvent(*event, Event::Subscriber(&SmartButtonNodeItem::OnButtonStateChanged, this));

    d_textItem = CreateTextItem();
    d_textItem->setAutoWindow(true);
    const Font* font = d_textItem->getFont();
    // The width is read from the button, which therefore has to be sized first. Without a font the
    // item gets a height of zero.
    TLMetrics::SetAbsoluteSize(*d_textItem,
                               Sizef(d_button->getPixelSize().d_width, font ? font->getLineSpacing(1.0f) : 0.0f));
    d_textItem->setVerticalAlignment(VA_BOTTOM);
    d_textItem->setTextFormatting(TLTextFormatting::Centred);
    d_button->addChild(d_textItem);
    addChild(d_button);
    // Shows the first icon now, without waiting for a frame.
    UpdateButton();
}

void SmartButtonNodeItem::removeChild_impl(Element* element) {
    // The button goes first when the node is destroyed; it takes the text item with it.
    if (element == d_button) {
        // Cleared before the base call, so code that runs during the removal finds null and leaves
        // the button alone.
        d_button = nullptr;
        d_textItem = nullptr;
    }
    NodeItem::removeChild_impl(element);
}

void SmartButtonNodeItem::SetOpenedImage(const Image* image) {
    d_openedImage = image;
    invalidate();
}

// Stores the size for one state and restarts the step count. On a closed node, a size for the
// selected state is just kept; updateSelf() grows the node to it after the node is opened.
void SmartButtonNodeItem::SetAbsoluteSize(const Sizef& size, bool selectedState) {
    d_resizeStepCounter = 0.0f;
    (selectedState ? d_selectedSize : d_unselectedSize) = size;
    if (selectedState == IsSelected()) TLMetrics::SetAbsoluteSize(*this, size);
}

void SmartButtonNodeItem::SetDisplayNbChildrenEnable(bool enabled) {
    d_displayNbChildren = enabled;
    // The text item's visibility changes in UpdateButton(), which the next updateSelf() calls.
    d_refreshNeeded = true;
    if (d_button) d_button->invalidate();
}

// Not remembered when there is no button yet: the call has to come after initialiseComponents().
// SetTextColor() has the same condition.
void SmartButtonNodeItem::UseStandardImagery(bool use) {
    if (!d_button) return;
    d_button->setStandardImageryEnabled(use);
    d_button->invalidate();
}

void SmartButtonNodeItem::SetTextColor(const Colour& colour) {
    if (!d_button) return;
    d_button->setNormalTextColour(colour);
    d_button->setHoverTextColour(colour);
    d_button->setPushedTextColour(colour);
    d_button->setDisabledTextColour(colour);
    d_button->invalidate();
}

// Alignments are filed by image, not by kind. If the normal and hover icons of a state are the
// same image, set with Left and then Top, both use Top. The image pointer is merely stored, so the
// image must stay alive while the node can show it.
void SmartButtonNodeItem::setIcon(IconKind kind, bool selectedState, const Image* image,
                                  MultiImage::ImageAlignment alignment) {
    (selectedState ? d_selectedIcons : d_unselectedIcons)[kind] = image;
    (selectedState ? d_selectedAlignments : d_unselectedAlignments)[image] = alignment;
    // Deferred, so setting several icons in a row costs one rebuild.
    d_refreshNeeded = true;
}

void SmartButtonNodeItem::SetNormalIcon(bool selectedState, const Image* image, MultiImage::ImageAlignment alignment) {
    setIcon(NormalIcon, selectedState, image, alignment);
}

void SmartButtonNodeItem::SetHoverIcon(bool selectedState, const Image* image, MultiImage::ImageAlignment alignment) {
    setIcon(HoverIcon, selectedState, image, alignment);
}

void SmartButtonNodeItem::SetDisabledIcon(bool selectedState, const Image* image,
                                          MultiImage::ImageAlignment alignment) {
    setIcon(DisabledIcon, selectedState, image, alignment);
}

void SmartButtonNodeItem::SetPushedIcon(bool selectedState, const Image* image, MultiImage::ImageAlignment alignment) {
    setIcon(PushedIcon, selectedState, image, alignment);
}

// With no stored size the target equals the current size, so updateSelf() sees nothing to do and
// the node keeps its size.
Sizef SmartButtonNodeItem::GetSizeToFit(bool selectedState) const {
    const Sizef& stored = selectedState ? d_selectedSize : d_unselectedSize;
    return IsUnset(stored) ? getPixelSize() : stored;
}

// The button fills the node. Creation and onSized() both ask here, so an override changes the
// button's size in both places, and with it the area isHit() accepts.
Sizef SmartButtonNodeItem::GetAbsoluteButtonSize() const { return getPixelSize(); }

bool SmartButtonNodeItem::isHit(const Vector2f& position, bool allowDisabled) const {
    return d_button && d_button->isHit(position, allowDisabled);
}

// A visible node changes only its state here; the resize follows in updateSelf().
void SmartButtonNodeItem::SetSelected(bool selected) {
    NodeItem::SetSelected(selected);
    d_refreshNeeded = true;
    // Hidden nodes do not animate: they take their size at once.
    if (!isEffectiveVisible()) TLMetrics::SetAbsoluteSize(*this, GetSizeToFit(IsSelected()));
}

void SmartButtonNodeItem::RemoveChildAtIdx(unsigned index) {
    NodeItem::RemoveChildAtIdx(index);
    // Tested after the base has removed the child: a node that loses its last one closes and
    // returns to its unselected size.
    if (GetNbChildren() == 0) SetSelected(false);
}

void SmartButtonNodeItem::RemoveChild(Window* window) {
    NodeItem::RemoveChild(window);
    if (GetNbChildren() == 0) SetSelected(false);
}

// Height alone decides, and the selected size is taken to be the taller. With heights 40 and 80
// the middle is 60, so the selected icons show from 60 upwards, while opening and while closing.
bool SmartButtonNodeItem::IsSelectedIconNeeded() const {
    const float middle = (GetSizeToFit(false).d_height + GetSizeToFit(true).d_height) / 2.0f;
    return getPixelSize().d_height >= middle;
}

// Averages both axes into one factor, so the icon is scaled evenly. With sizes 100 x 40 and 200 x
// 80, a button of 140 x 56 still uses the unselected icon at 1.4; at 150 x 60 the selected icon
// takes over at 0.75 and grows to 1.
float SmartButtonNodeItem::GetIconScale() const {
    const Sizef& target = IsSelectedIconNeeded() ? d_selectedSize : d_unselectedSize;
    const Sizef button = d_button ? d_button->getPixelSize() : getPixelSize();
    // A state without a size of its own scales nothing on that axis, rather than dividing by zero.
    const float x = target.d_width > 0.0f ? button.d_width / target.d_width : 1.0f;
    const float y = target.d_height > 0.0f ? button.d_height / target.d_height : 1.0f;
    return (x + y) / 2.0f;
}

// Disabled wins over pushed, and pushed over hover. A kind without an icon falls back to the
// normal one; the result is null when that is missing too.
const Image* SmartButtonNodeItem::GetIconToUse(bool selectedState) const {
    const Image* const* icons = selectedState ? d_selectedIcons : d_unselectedIcons;
    IconKind kind = NormalIcon;
    if (isEffectiveDisabled() || (d_button && d_button->isEffectiveDisabled()))
        kind = DisabledIcon;
    else if (d_button && d_button->isPushed())
        kind = PushedIcon;
    else if (d_button && d_button->isHovering())
        kind = HoverIcon;
    return icons[kind] ? icons[kind] : icons[NormalIcon];
}

// Uses find() because operator[] would add an entry for an unknown image and is not available on a
// const map.
MultiImage::ImageAlignment SmartButtonNodeItem::GetAlignment(const Image* icon, bool selectedState) const {
    const auto& alignments = selectedState ? d_selectedAlignments : d_unselectedAlignments;
    const auto found = alignments.find(icon);
    return found == alignments.end() ? MultiImage::None : found->second;
}

void SmartButtonNodeItem::UpdateButton() {
    if (!d_button) return;
    d_button->ClearImages();
    // Asked once, so that icon and alignment come from the same state. GetIconScale() repeats the
    // test on the same height and so measures against that state's size.
    const bool selectedState = IsSelectedIconNeeded();
    if (const Image* icon = GetIconToUse(selectedState))
        d_button->AddImage(icon, 0, 0, GetIconScale(), GetAlignment(icon, selectedState),
                           ColourRect(Colour(static_cast<argb_t>(0))));
    if (d_textItem) {
        // The width has to follow the button through the resize; the height stays as set at
        // creation.
        d_textItem->setWidth(TLMetrics::Absolute(d_button->getPixelSize().d_width));
        d_textItem->setVisible(d_displayNbChildren);
    }
}

// The base runs first, then the button follows the node. The icon scale depends on the button's
// size, hence the refresh.
void SmartButtonNodeItem::onSized(ElementEventArgs& e) {
    NodeItem::onSized(e);
    if (d_button) TLMetrics::SetAbsoluteSize(*d_button, GetAbsoluteButtonSize());
    d_refreshNeeded = true;
}

// CEGUI has changed the enabled flag before it calls this, so GetIconToUse() already sees the new
// state. The same holds for onDisabled().
void SmartButtonNodeItem::onEnabled(WindowEventArgs& e) {
    UpdateButton();
    NodeItem::onEnabled(e);
}

void SmartButtonNodeItem::onDisabled(WindowEventArgs& e) {
    UpdateButton();
    NodeItem::onDisabled(e);
}

void SmartButtonNodeItem::updateSelf(float elapsed) {
    NodeItem::updateSelf(elapsed);
    // Copied when it differs, which spares the button a text change on every frame.
    if (d_button && d_button->getText() != getText()) d_button->setText(getText());
    const Sizef target = GetSizeToFit(IsSelected());
    const Sizef current = getPixelSize();
    if (target != current) {
        float dx = target.d_width - current.d_width, dy = target.d_height - current.d_height;
        // Each step covers the distance left divided by the steps left. From 40 to 100 in 4 steps
        // that is 60/4, 45/3, 30/2 and 15/1, so 15 each time. Once the steps are used up, the
        // whole rest is applied. A change of target on the way does not restart the count: after 4
        // of 10 steps, the way back takes the remaining 6.
        if (d_resizeStepCounter < d_resizeStepNumber) {
            // A step count below one jumps, as one does.
            const float remaining = std::max(d_resizeStepNumber - d_resizeStepCounter, 1.0f);
            dx /= remaining;
            dy /= remaining;
            d_resizeStepCounter += 1.0f;
        }
        // Adds what the last step could not apply. If 42.5 was asked for and the node became 43,
        // the remainder is -0.5 and goes into this step, so rounding does not build up.
        const Sizef size(current.d_width + d_carriedRemainder.d_width + dx,
                         current.d_height + d_carriedRemainder.d_height + dy);
        TLMetrics::SetAbsoluteSize(*this, size);
        const Sizef applied = getPixelSize();
        d_carriedRemainder = Sizef(size.d_width - applied.d_width, size.d_height - applied.d_height);
        d_refreshNeeded = true;
    } else {
        // Target reached: the next change gets its full number of steps.
        d_resizeStepCounter = 0.0f;
    }
    if (d_refreshNeeded) {
        // Lowered before the call, so a request raised during UpdateButton() survives until the
        // next frame.
        d_refreshNeeded = false;
        UpdateButton();
    }
}

// Goes through the virtual SetSelected(), so overrides see clicks as well. Returning true marks
// the event as handled.
bool SmartButtonNodeItem::OnButtonClicked(const EventArgs&) {
    SetSelected(!IsSelected());
    return true;
}

// Entering can open the node; leaving does not close it.
bool SmartButtonNodeItem::OnButtonEntered(const EventArgs&) {
    if (d_hoverSelection) SetSelected(true);
    return true;
}

// Leaves the icon to the next updateSelf(), which reads the pushed and hover flags after the event
// has been dealt with.
bool SmartButtonNodeItem::OnButtonStateChanged(const EventArgs&) {
    d_refreshNeeded = true;
    return true;
}

} // namespace CEGUI
