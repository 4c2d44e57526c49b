/*
 * Plays a list of images in a static image widget. Frames are added one by one, in code or through
 * the "Frame" property, and updateSelf adds up the elapsed time and passes the next frame to
 * setImage when a period is over.
 */
#include "AnimatedStaticImage.h"
#include "TLProperty.h"

namespace CEGUI {

const int AnimatedStaticImage::DefaultFrequency = 25;

namespace {
// Setting this property again appends another frame instead of replacing the last one.
TLProperty frameProperty("Frame", "The frame is one image added in the frame flow of the widget", "",
                         "AnimatedStaticImage",
                         &TLProperty::SetAs<AnimatedStaticImage, Image*, &AnimatedStaticImage::addFrame>,
                         &TLProperty::ReadsEmpty);
TLProperty frameFrequencyProperty("FrameFrequency", "This is the number of frames per second.", "25",
                                  "AnimatedStaticImage",
                                  &TLProperty::SetAs<AnimatedStaticImage, int, &AnimatedStaticImage::setFrequency>,
                                  &TLProperty::GetAs<AnimatedStaticImage, int, &AnimatedStaticImage::getFrequency>);
} // namespace

AnimatedStaticImage::AnimatedStaticImage(const String& type, const String& name)
    : StaticImage(type, name), d_period(1.0f / DefaultFrequency), d_elapsed(0), d_current(0) {}

AnimatedStaticImage::~AnimatedStaticImage() = default;

void AnimatedStaticImage::initialiseComponents() {
    StaticImage::initialiseComponents();
    addProperty(&frameProperty);
    addProperty(&frameFrequencyProperty);
}

// Only the pointer is kept, so the image must outlive the widget.
void AnimatedStaticImage::addFrame(const Image* image) { d_frames.push_back(image); }

void AnimatedStaticImage::setFrequency(int framesPerSecond) {
    d_period = framesPerSecond > 0 ? 1.0f / static_cast<float>(framesPerSecond) : 0.0f;
}

int AnimatedStaticImage::getFrequency() const {
    // Read back in double from the float period, so 25, 4 and 50 come back
    // as they were, 10 as 9 and 3 as 2.
    return d_period > 0 ? static_cast<int>(1.0 / static_cast<double>(d_period)) : 0;
}

void AnimatedStaticImage::updateSelf(float elapsed) {
    if (d_period > 0) {
        d_elapsed += elapsed;
        if (d_elapsed >= d_period) {
            // The rest is carried over: at a period of 0.04, an update of 0.1 changes one frame
            // and leaves 0.06 for the next update.
            d_elapsed -= d_period;
            if (!d_frames.empty()) {
                // Shown first, then advanced, so d_current is the frame that comes next.
                setImage(d_frames[d_current]);
                d_current = static_cast<unsigned>((d_current + 1) % d_frames.size());
            }
        }
    }
    StaticImage::updateSelf(elapsed);
}

} // namespace CEGUI
