#pragma once
#include <vector>
#include "StaticImage.h"

namespace CEGUI {

// A static image that cycles through its frames at a number of frames per
// second, at most one frame change per update. A frequency of 0 or less
// holds the animation still.
class AnimatedStaticImage : public StaticImage {
public:
    static const int DefaultFrequency; // 25

    AnimatedStaticImage(const String& type, const String& name);
    ~AnimatedStaticImage() override;

    // The base initialisation, then the "Frame" and "FrameFrequency" properties.
    void initialiseComponents() override;

    void addFrame(const Image* image);
    const std::vector<const Image*>& getFrames() const { return d_frames; }
    void setFrequency(int framesPerSecond);
    // The integer part of 1 / period, as the period is a float: 10 reads 9.
    int getFrequency() const;
    unsigned getCurrentFrame() const { return d_current; }

protected:
    void updateSelf(float elapsed) override;

private:
    std::vector<const Image*> d_frames;
    float d_period;  // seconds per frame; 0 while held still
    float d_elapsed; // since the last frame change
    unsigned d_current;
};

} // namespace CEGUI
