/*
 * Declares a list box that is three things at once: the CEGUI widget, the look its renderer calls
 * to draw, and the source of the item area. The renderer reaches the last two by dynamic_cast from
 * the window, so both bases must stay public.
 */
#pragma once
#include <CEGUI/widgets/Scrollbar.h>
#include "ListboxEx.h"
#include "TLFrame.h"
#include "TLImageFill.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The list box look: the static frame round a stretched background, the
// module's scrollbars, and the items inside the frame.
class TLListbox : public ListboxEx, public TLLook, public TLListLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char TopLeftImageName[], TopRightImageName[], BottomLeftImageName[], BottomRightImageName[];
    static const char LeftEdgeImageName[], RightEdgeImageName[], TopEdgeImageName[], BottomEdgeImageName[];
    static const char BackgroundImageName[], SelectionBrushImageName[];
    static const char MouseCursorImageName[];
    static const char VertScrollbarTypeName[], HorzScrollbarTypeName[];

    TLListbox(const String& type, const String& name);
    ~TLListbox() override;

    void initialiseComponents() override;
    void performChildWindowLayout(bool nonclientSizedHint = false, bool clientSizedHint = false) override;
    // Answers the renderer's question of the same name, and places the items in drawLook as well.
    Rectf getListRenderArea() const override;
    void drawLook() override;

    void setBackgroundImage(const Image* image) override;
    const Image* getBackgroundImage() const override { return d_background.getImage(); }
    const TLFrame& getFrame() const { return d_frame; }

protected:
    // Overridable so that a derived look can supply other scrollbars; the name passed in must be
    // kept, as the scrollbars are later found by it.
    virtual Scrollbar* createVertScrollbar(const String& name) const;
    virtual Scrollbar* createHorzScrollbar(const String& name) const;
    // The background, then the frame.
    void cacheListboxBaseImagery();
    void onSized(ElementEventArgs& e) override;

private:
    void storeFrameSizes();

    TLFrame d_frame;
    TLImageFill d_background;
    // Pixel sizes of the edge images, read once in the constructor; replacing the images later
    // does not update them.
    float d_leftWidth, d_rightWidth, d_topHeight, d_bottomHeight;
};

TL_DECLARE_FACTORY(TLListbox);

} // namespace CEGUI
