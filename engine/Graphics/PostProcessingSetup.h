#pragma once
#include <list>
#include <memory>
#include <string>

namespace Tarnwick::Graphics {

class PostProcessingStep;

// Builds the post-processing chain from its configuration file: STEP items in
// file order, each sized from the one before, the first after a "BaseFP" step
// that shows the window's part of its power-of-two texture, each linked to the next.
class PostProcessingSetup {
public:
    using StepList = std::list<std::shared_ptr<PostProcessingStep>>;
    static constexpr const char* BaseProgram = "BaseFP";

    // The smallest power of two not below the value (1 for 0).
    static unsigned PowerOfTwoAtLeast(unsigned value);
    // "relSize" r: above 1 the size doubles n times, below 1 it halves n times,
    // with n the halvings of the whole part of r (or of 1/r), at least one.
    // A size of 0 or below means nothing and keeps the size; no side goes below 1.
    static void ApplyRelativeSize(double r, unsigned& width, unsigned& height);
    // Texture scale and scroll of the base step: the window's W x H corner of
    // the w x h texture, flipped vertically.
    static void BaseTextureTransform(unsigned w, unsigned h, unsigned windowWidth, unsigned windowHeight,
                                     float scale[2], float scroll[2]);

    // Appends the file's steps to the list.
    static void Read(const std::string& fileName, unsigned windowWidth, unsigned windowHeight, StepList& steps);
};

} // namespace Tarnwick::Graphics
