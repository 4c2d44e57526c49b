#pragma once
#include <CEGUI/widgets/Slider.h>
#include "TLSliderRenderer.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The slider look: a horizontal track with tick marks and a thumb riding
// along its bottom edge.
class TLSlider : public Slider, public TLLook, public TLSliderLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char TrackLeftImageName[], TrackMiddleImageName[], TrackRightImageName[];
    static const char CalibrationMarkImageName[];
    static const char MouseCursorImageName[];
    static const float DefaultTickFrequency;
    static const char ThumbType[];

    TLSlider(const String& type, const String& name);
    ~TLSlider() override;

    void initialiseComponents() override;
    void performChildWindowLayout(bool nonclientSizedHint = false, bool clientSizedHint = false) override;

    void setTickFrequency(float frequency);
    float getTickFrequency() const { return d_tickFrequency; }

    void updateThumb() override;
    float getValueFromThumb() const override;
    float getAdjustDirectionFromPoint(const Vector2f& point) const override;

    // Pixels between two ticks of a track (travel: the thumb's travel in
    // pixels), and how many ticks a track of the given width shows.
    static int tickSpacing(float travel, float maximum, float step, float frequency, float width);
    static int tickCount(int spacing, float width);

    void drawLook() override { drawSelf(0.0f); }

protected:
    virtual Thumb* createThumb(const String& name) const;
    using Window::drawSelf;
    void drawSelf(float z);

private:
    const Image* d_trackLeft;
    const Image* d_trackMiddle;
    const Image* d_trackRight;
    const Image* d_tick;
    float d_tickFrequency;
};

TL_DECLARE_FACTORY(TLSlider);

} // namespace CEGUI
