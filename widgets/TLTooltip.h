#pragma once
#include "TLFrame.h"
#include "TLImageFill.h"
#include "TLWindowFactory.h"
#include "TooltipEx.h"

namespace CEGUI {

// The tooltip look: the tooltip frame round its middle image, the tip's text
// word-wrapped inside, the tooltip grown to hold the frame and every line.
class TLTooltip : public TooltipEx {
public:
    static const char WidgetTypeName[];

    TLTooltip(const String& type, const String& name) : TooltipEx(type, name) {}
    ~TLTooltip() override;

    void initialiseComponents() override;
    void drawLook() override;
    const TLFrame& getFrame() const { return d_frame; }

protected:
    // Grows by the frame, and down to the last line of the wrapped text,
    // before anything is drawn.
    void onSized(ElementEventArgs& e) override;
    Rectf innerRect() const;

private:
    TLFrame d_frame;
    TLImageFill d_middle;
    float d_leftSize = 0, d_rightSize = 0, d_topSize = 0, d_bottomSize = 0;
};

TL_DECLARE_FACTORY(TLTooltip);

} // namespace CEGUI
