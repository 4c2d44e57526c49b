#pragma once
#include <CEGUI/widgets/PushButton.h>
#include <memory>
#include "TLClipRedraw.h"
#include "TLImageFill.h"
#include "TLLook.h"

namespace CEGUI {

// CEGUI 0.8's push button without the parts of the old one that the looks
// draw with: standard imagery, a custom image per state, the label colours
// per state and the label's horizontal offset. The state draws are the
// look's; drawLook picks one of them.
class ClassicPushButton : public TLClipRedraw<PushButton>, public TLLook {
public:
    ClassicPushButton(const String& type, const String& name);

    virtual void setStandardImageryEnabled(bool setting);
    bool isStandardImageryEnabled() const { return d_useStandardImagery; }

    // The images are copied; null removes the state's image.
    void setNormalImage(const TLImageFill* image) { setCustomImage(d_normalImage, image); }
    void setHoverImage(const TLImageFill* image) { setCustomImage(d_hoverImage, image); }
    void setPushedImage(const TLImageFill* image) { setCustomImage(d_pushedImage, image); }
    void setDisabledImage(const TLImageFill* image) { setCustomImage(d_disabledImage, image); }
    const TLImageFill* getNormalImage() const { return d_normalImage.get(); }
    const TLImageFill* getHoverImage() const { return d_hoverImage.get(); }
    const TLImageFill* getPushedImage() const { return d_pushedImage.get(); }
    const TLImageFill* getDisabledImage() const { return d_disabledImage.get(); }
    // Auto-sized custom images cover the whole button, others keep their own size.
    void setCustomImageryAutoSized(bool setting);
    bool isCustomImageryAutoSized() const { return d_autoSizeImages; }

    void setNormalTextColour(const Colour& value) {
        d_normalColour = value;
        invalidate();
    }
    void setHoverTextColour(const Colour& value) {
        d_hoverColour = value;
        invalidate();
    }
    void setPushedTextColour(const Colour& value) {
        d_pushedColour = value;
        invalidate();
    }
    void setDisabledTextColour(const Colour& value) {
        d_disabledColour = value;
        invalidate();
    }
    const Colour& getNormalTextColour() const { return d_normalColour; }
    const Colour& getHoverTextColour() const { return d_hoverColour; }
    const Colour& getPushedTextColour() const { return d_pushedColour; }
    const Colour& getDisabledTextColour() const { return d_disabledColour; }

    // Fraction of the width by which the label moves right.
    void setTextXOffset(float offset) {
        d_textXOffset = offset;
        invalidate();
    }
    float getTextXOffset() const { return d_textXOffset; }

    void drawLook() override;

protected:
    virtual void drawNormal(float z) = 0;
    virtual void drawHover(float z) = 0;
    virtual void drawPushed(float z) = 0;
    virtual void drawDisabled(float z) = 0;

    // Draws a custom image over the area (window coordinates), its colours at the alpha.
    void drawCustomImage(const TLImageFill& image, const Rectf& area, float alpha, const Rectf* clip);

private:
    void setCustomImage(std::unique_ptr<TLImageFill>& slot, const TLImageFill* image);

    bool d_useStandardImagery;
    bool d_autoSizeImages;
    std::unique_ptr<TLImageFill> d_normalImage, d_hoverImage, d_pushedImage, d_disabledImage;
    Colour d_normalColour, d_hoverColour, d_pushedColour, d_disabledColour;
    float d_textXOffset;
};

} // namespace CEGUI
