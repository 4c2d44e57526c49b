/*
 * Maps a slider's value linearly onto the pixels its thumb can travel, which is the slider's width
 * less the thumb's, and draws the track and tick marks. updateThumb turns the value into a
 * position and getValueFromThumb turns a position back, so a change to one needs the same change
 * in the other. The thumb is a child made in initialiseComponents; layout and drawing check that
 * it exists first.
 */
#include "TLSlider.h"
#include <cmath>
#include "TLColours.h"
#include "TLFrame.h"
#include "TLImageFill.h"
#include "TLMetrics.h"
#include "TLSliderThumb.h"

namespace CEGUI {

const char TLSlider::WidgetTypeName[] = "TambleLook/Slider";
const char TLSlider::ImagesetName[] = "TambleLook";
const char TLSlider::TrackLeftImageName[] = "SliderTrackLeft";
const char TLSlider::TrackMiddleImageName[] = "SlidertrackMiddle";
const char TLSlider::TrackRightImageName[] = "SliderTrackRight";
const char TLSlider::CalibrationMarkImageName[] = "SliderTick";
const char TLSlider::MouseCursorImageName[] = "MouseArrow";
const float TLSlider::DefaultTickFrequency = 5.0f;
const char TLSlider::ThumbType[] = "TambleLook/SliderThumb";

TLSlider::TLSlider(const String& type, const String& name)
    : Slider(type, name), d_trackLeft(ImageOf(ImagesetName, TrackLeftImageName)),
      d_trackMiddle(ImageOf(ImagesetName, TrackMiddleImageName)),
      d_trackRight(ImageOf(ImagesetName, TrackRightImageName)), d_tick(ImageOf(ImagesetName, CalibrationMarkImageName)),
      d_tickFrequency(DefaultTickFrequency) {
    setWindowRenderer(TLSliderRenderer::Name);
    setMouseCursor(ImageOf(ImagesetName, MouseCursorImageName));
    // Tick spacing is a multiple of the click step, so a step of 0 would leave a single tick.
    if (std::fabs(getClickStep()) <= 0.001f) setClickStep(20.0f);
}

TLSlider::~TLSlider() = default;

void TLSlider::initialiseComponents() {
    Thumb* thumb = createThumb(ThumbName);
    thumb->setAutoWindow(true);
    addChild(thumb);
    // The base class looks the thumb up by ThumbName, so the child must be added before this call.
    Slider::initialiseComponents();
}

Thumb* TLSlider::createThumb(const String& name) const {
    auto* thumb = static_cast<Thumb*>(WindowManager::getSingleton().createWindow(ThumbType, name));
    thumb->setHorzFree(true);
    TLMetrics::SetAbsoluteSize(*thumb,
                               ImageOf(TLSliderThumb::ImagesetName, TLSliderThumb::NormalImageName)->getRenderedSize());
    return thumb;
}

void TLSlider::setTickFrequency(float frequency) {
    d_tickFrequency = frequency;
    invalidate();
}

void TLSlider::performChildWindowLayout(bool nonclientSizedHint, bool clientSizedHint) {
    Slider::performChildWindowLayout(nonclientSizedHint, clientSizedHint);
    if (isChild(ThumbName)) updateThumb();
}

void TLSlider::updateThumb() {
    Thumb* thumb = getThumb();
    const Sizef size = getPixelSize(), thumbSize = thumb->getPixelSize();
    const float travel = size.d_width - thumbSize.d_width;
    const float maximum = getMaxValue();
    // A slider 200 wide with a thumb of 20 has a travel of 180; value 50 of 100 gives x = 90,
    // stored as 90 / 200 = 0.45. A maximum of 0 cannot be divided by, so the thumb rests at the
    // left.
    const float x = maximum != 0.0f ? travel / maximum * getCurrentValue() : 0.0f;
    // The thumb drags in fractions of the slider, so its free axis is kept relative.
    thumb->setHorzRange(0.0f, TLMetrics::ToRelativeX(*this, travel));
    thumb->setPosition(UVector2(TLMetrics::Relative(TLMetrics::ToRelativeX(*this, x)),
                                TLMetrics::Absolute(size.d_height - thumbSize.d_height)));
}

float TLSlider::getValueFromThumb() const {
    const Thumb* thumb = getThumb();
    const float width = getPixelSize().d_width;
    const float travel = width - thumb->getPixelSize().d_width;
    if (travel == 0.0f) return 0.0f;
    // Undoes updateThumb: 0.45 of 200 is 90 pixels, and 90 * 100 / 180 is 50 again.
    return CoordConverter::asAbsolute(thumb->getXPosition(), width) * getMaxValue() / travel;
}

float TLSlider::getAdjustDirectionFromPoint(const Vector2f& point) const {
    // Only x is compared, in screen pixels, and a point on either edge belongs to the thumb.
    const Rectf thumb = getThumb()->getUnclippedOuterRect().get();
    if (point.d_x < thumb.left()) return -1.0f;
    if (point.d_x > thumb.right()) return 1.0f;
    return 0.0f;
}

int TLSlider::tickSpacing(float travel, float maximum, float step, float frequency, float width) {
    // No range to mark (a maximum of 0) puts the ticks together: one tick.
    if (maximum == 0.0f) return 0;
    // Travel 180, maximum 100, step 2 and frequency 5 give 18 pixels.
    const float spacing = travel / maximum * step * frequency;
    // The negated test also catches NaN, along with a step of 0 and a slider narrower than its
    // thumb, whose travel is negative.
    if (!(spacing > 0.0f)) return 0;
    // Wider than the track is as good as a single tick, and fits an int.
    return spacing > width ? static_cast<int>(width) + 1 : static_cast<int>(spacing + 0.5f);
}

int TLSlider::tickCount(int spacing, float width) {
    if (spacing <= 0) return 1;
    // The extra one is the tick at the start: 200 / 18 holds 11 whole gaps, so 12 ticks, while a
    // spacing of 201 gives 1.
    return static_cast<int>(width / static_cast<float>(spacing)) + 1;
}

void TLSlider::drawSelf(float) {
    if (IsClippedAway(*this)) return;
    GeometryBuffer& buffer = getGeometryBuffer();
    const Rectf area(Vector2f(0.0f, 0.0f), getPixelSize());
    const ColourRect white = TLColours::Uniform(Colour(1.0f, 1.0f, 1.0f), getEffectiveAlpha());
    const Thumb* thumb = isChild(ThumbName) ? getThumb() : nullptr;
    const Sizef thumbSize = thumb ? thumb->getPixelSize() : Sizef(0.0f, 0.0f);

    // The track starts at the thumb's vertical middle.
    const float trackTop = area.bottom() - static_cast<float>(static_cast<int>(thumbSize.d_height * 0.5f + 0.5f));
    const float trackHeight = TLImageHeight(d_trackMiddle);
    const float leftWidth = TLImageWidth(d_trackLeft), rightWidth = TLImageWidth(d_trackRight);
    TLDrawStretched(buffer, d_trackLeft, Rectf(Vector2f(area.left(), trackTop), Sizef(leftWidth, trackHeight)), nullptr,
                    white);
    // The end pieces keep their image width and the middle stretches over the rest: 200 less two
    // ends of 6 leaves 188.
    TLDrawStretched(buffer, d_trackMiddle,
                    Rectf(Vector2f(area.left() + leftWidth, trackTop),
                          Sizef(area.getWidth() - leftWidth - rightWidth, trackHeight)),
                    nullptr, white);
    TLDrawStretched(
        buffer, d_trackRight,
        Rectf(Vector2f(area.left() + area.getWidth() - rightWidth, trackTop), Sizef(rightWidth, trackHeight)), nullptr,
        white);

    if (!(d_tickFrequency > 0.0f) || !thumb) return;
    const int spacing = tickSpacing(area.getWidth() - thumbSize.d_width, getMaxValue(), getClickStep(), d_tickFrequency,
                                    area.getWidth());
    const int count = tickCount(spacing, area.getWidth());
    // The first tick stands at the thumb's centre for value 0, rounded to a whole pixel: a thumb
    // 21 wide gives 11.
    float x = area.left() + static_cast<float>(static_cast<int>(thumbSize.d_width * 0.5f + 0.5f));
    const float y = area.top() + TLMetrics::GetAbsolutePosition(*thumb).d_y - TLImageHeight(d_tick);
    // A spacing of 0 still ends, as tickCount answers 1 for it.
    for (int i = 0; i < count; ++i, x += static_cast<float>(spacing))
        d_tick->render(buffer, Vector2f(x, y), nullptr, white);
}

} // namespace CEGUI
