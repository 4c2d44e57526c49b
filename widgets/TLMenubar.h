#pragma once
#include <CEGUI/widgets/Menubar.h>
#include "TLItemListRenderer.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The menu bar look: a stretched background in a four-corner gradient, no frame.
class TLMenubar : public Menubar, public TLLook, public TLItemListLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char BackgroundImageName[];

    TLMenubar(const String& type, const String& name);
    ~TLMenubar() override;

    // The background colours the old menu base kept.
    void setBackgroundColours(const ColourRect& colours);
    const ColourRect& getBackgroundColours() const { return d_backgroundColours; }

    // The whole window.
    Rectf getItemRenderArea() const override;
    void drawLook() override { populateRenderCache(); }

protected:
    void sizeToContent_impl() override;
    virtual void populateRenderCache();

private:
    ColourRect d_backgroundColours;
};

TL_DECLARE_FACTORY(TLMenubar);

} // namespace CEGUI
