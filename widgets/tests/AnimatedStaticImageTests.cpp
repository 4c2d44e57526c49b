/*
 * Drives an animated image widget through the GUI context's clock and checks which frame it shows.
 * The fixture hangs one widget under the root and makes three images in the order in which they
 * are later added; frames go in by property or by addFrame, time by injected pulses, and getImage
 * gives the result.
 */
#include <vector>
#include "NullGui.h"
#include "TLAnimatedStaticImage.h"

using namespace CEGUI;

namespace {

class AnimatedImageTest : public TambleLookTest::NullGui {
protected:
    void SetUp() override {
        NullGui::SetUp();
        image = static_cast<TLAnimatedStaticImage*>(Create(TLAnimatedStaticImage::WidgetTypeName, "Smoke"));
        Root()->addChild(image);
        for (const char* name : {"Smoke0", "Smoke1", "Smoke2"}) frames.push_back(MakeImage(name, 16, 16));
    }
    void Update(float seconds) { Context().injectTimePulse(seconds); }

    TLAnimatedStaticImage* image = nullptr;
    std::vector<const Image*> frames;
};

TEST_F(AnimatedImageTest, TheImageChangesOncePerPeriodAndCycles) {
    for (const char* name : {"Test/Smoke0", "Test/Smoke1", "Test/Smoke2"}) image->setProperty("Frame", name);
    EXPECT_EQ(image->getFrames(), frames);
    // Setting the property appends a frame, so three sets give three frames; reading it gives an
    // empty string.
    EXPECT_EQ(image->getProperty("Frame"), "");
    // 25 frames per second, updates every 0.02 s: a new frame every second update.
    const std::vector<const Image*> expected = {nullptr,   nullptr,   frames[0], frames[0], frames[1],
                                                frames[1], frames[2], frames[2], frames[0]};
    // Starts at 1 because expected[0] stands for the time before an update. The period is 0.04 s,
    // so the first 0.02 s shows nothing and the second brings frames[0].
    for (size_t update = 1; update < expected.size(); ++update) {
        Update(0.02f);
        EXPECT_EQ(image->getImage(), expected[update]) << "after " << update << " updates";
    }
    // Updates slower than the period: still one frame per update.
    Update(1.0f);
    // The eighth update left frames[0] showing. One second spans 25 periods, yet the image moves
    // on by one.
    EXPECT_EQ(image->getImage(), frames[1]);
    Update(1.0f);
    EXPECT_EQ(image->getImage(), frames[2]);
}

TEST_F(AnimatedImageTest, TheFrequencyReadsBackThroughItsFloatPeriod) {
    const struct {
        const char* set;
        int frequency;
    } cases[] = {{"25", 25}, {"4", 4}, {"50", 50}, {"10", 9}, {"3", 2}, {"0", 0}, {"-5", 0}};
    // 0.1 as a float lies slightly above 0.1, so its reciprocal falls just short of 10 and is cut
    // to 9; 3 becomes 2 in the same way. The float for 0.04 lies slightly below, so 25 survives.
    for (const auto& c : cases) {
        image->setProperty("FrameFrequency", c.set);
        EXPECT_EQ(image->getFrequency(), c.frequency) << c.set;
        EXPECT_EQ(image->getProperty("FrameFrequency"), PropertyHelper<int>::toString(c.frequency)) << c.set;
    }
}

TEST_F(AnimatedImageTest, AFrequencyOfZeroHoldsTheImageStill) {
    image->addFrame(frames[0]);
    image->addFrame(frames[1]);
    image->setFrequency(0);
    for (int i = 0; i < 5; ++i) Update(1.0f);
    EXPECT_EQ(image->getImage(), nullptr);
    image->setFrequency(1);
    // A full period at frequency 1. The still seconds before have not used up a frame, so the
    // first one comes up.
    Update(1.0f);
    EXPECT_EQ(image->getImage(), frames[0]);
    // Without frames, updates show nothing.
    auto* empty = static_cast<TLAnimatedStaticImage*>(Create(TLAnimatedStaticImage::WidgetTypeName, "Empty"));
    Root()->addChild(empty);
    Update(0.5f);
    EXPECT_EQ(empty->getImage(), nullptr);
}

} // namespace
