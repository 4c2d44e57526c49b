#pragma once
#include <CEGUI/Window.h>
#include <CEGUI/widgets/Scrollbar.h>
#include <cstdint>
#include <vector>
#include "TLFrame.h"
#include "TLLook.h"

namespace CEGUI {

// A framed, scrollable list of items, each with a key, a text, a tooltip and
// an image drawn behind the text.
class WidgetDropDownList : public Window, public TLLook {
public:
    struct Item {
        String key;
        String text;
        String tooltip;
        const Image* image;
        uint32_t index;
        float height;
        // Where the open list last drew it, on the screen.
        Rectf rect;
    };

    WidgetDropDownList(const String& type, const String& name);
    ~WidgetDropDownList() override;

    void initialiseComponents() override;

    // An image name that the imageset lacks fails as CEGUI's look-up does.
    void AddItem(const String& key, const String& text, const String& tooltip, const String& imageset,
                 const String& image);
    void Clear();
    size_t GetItemCount() const { return d_items.size(); }
    // std::out_of_range beyond the items.
    const Item& GetItem(size_t index) const { return d_items.at(index); }
    void SetItemHeight(float height);
    float getItemHeight() const { return d_itemHeight; }
    void SetVisibilityLimits(unsigned maximum, unsigned minimum);
    // The item drawn under a screen point; none on the scrollbar or beside the items.
    const Item* GetItemAtPosition(const Vector2f& point) const;
    // The number of rows shown: the item count within the limits.
    unsigned getVisibleCount() const;
    void LayoutContent();
    Scrollbar* getScrollbar() const { return d_scrollbar; }
    // The tooltip of an item as the list shows it: its own, else its text
    // when that is wider than the item, else none.
    String tooltipOf(const Item& item) const;

    void drawLook() override;
    // Draws an item into a window's buffer: its image over the row, its text
    // over the image; row and clip in the window's own pixels.
    static void drawItem(Window& window, const Item& item, const Rectf& row, const Rectf& clip);

protected:
    virtual TLFrame InitialiseFrame() = 0;
    virtual Scrollbar* CreateVertScrollbar() = 0;

    Rectf getUnclippedInnerRect_impl(bool skipAllPixelAlignment) const override;
    void onSized(ElementEventArgs& e) override;
    void onFontChanged(WindowEventArgs& e) override;
    void onMouseMove(MouseEventArgs& e) override;
    void onMouseWheel(MouseEventArgs& e) override;

    TLFrame d_frame;

private:
    bool OnScrollBarMoved(const EventArgs& e);

    Scrollbar* d_scrollbar;
    std::vector<Item> d_items;
    float d_itemHeight;
    unsigned d_minVisible;
    unsigned d_maxVisible;
};

} // namespace CEGUI
