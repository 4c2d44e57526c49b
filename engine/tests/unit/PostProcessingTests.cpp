// The post-processing set-up's size arithmetic: power-of-two base sizes, the
// relSize shifts and the base step's view of its texture.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "Graphics/PostProcessingSetup.h"

using Tarnwick::Graphics::PostProcessingSetup;

// Exact powers such as 1024 stay as they are and are not doubled, 1280 goes up to 2048, and a
// window of 0 still gets a size of 1.
TEST(PostProcessingSetup, TheBaseSizeIsTheSmallestPowerOfTwoNotBelowTheWindow) {
    const std::pair<unsigned, unsigned> cases[] = {{0, 1},      {1, 1},       {2, 2},      {3, 4},
                                                   {768, 1024}, {1024, 1024}, {1280, 2048}};
    for (auto [window, size] : cases) EXPECT_EQ(PostProcessingSetup::PowerOfTwoAtLeast(window), size) << window;
}

// From 1 up, the whole part of r is halved until it reaches 1, and each halving doubles the sides:
// 4 gives two doublings, 3 gives one. Below 1 the same is done with 1 / r and the sides are
// halved: 0.2 gives 5, then 2, then 1, so 64 becomes 16.
TEST(PostProcessingSetup, RelativeSizesShiftByTheHalvingsOfTheirWholePart) {
    struct Case {
        double r;
        unsigned w, h, expectedW, expectedH;
    } const cases[] = {
        {0.25, 1024, 512, 256, 128},
        {2, 1024, 512, 2048, 1024},
        {1, 64, 32, 128, 64}, // at least one shift: 1 doubles
        {1.5, 64, 32, 128, 64},
        {3, 64, 32, 128, 64},
        {4, 64, 32, 256, 128},
        {0.75, 64, 32, 32, 16},
        {0.5, 64, 32, 32, 16},
        {0.3, 64, 32, 32, 16}, // 1 / 0.3 is 3.33: one halving
        {0.2, 64, 32, 16, 8},
        // meaningless sizes keep the size
        {0, 64, 32, 64, 32},
        {-2, 64, 32, 64, 32},
        {std::numeric_limits<double>::quiet_NaN(), 64, 32, 64, 32},
        // no side goes to 0 and no shift overflows
        {1e-12, 4, 4, 1, 1},
        {1e12, 4, 4, 1u << 31, 1u << 31},
    };
    for (const Case& c : cases) {
        // The sizes are changed in place, so each case works on copies.
        unsigned w = c.w, h = c.h;
        PostProcessingSetup::ApplyRelativeSize(c.r, w, h);
        EXPECT_EQ(w, c.expectedW) << c.r;
        EXPECT_EQ(h, c.expectedH) << c.r;
    }
}

TEST(PostProcessingSetup, TheBaseStepShowsTheWindowsCornerOfItsTextureUpsideDown) {
    struct Case {
        unsigned windowW, windowH;
        float scale[2], scroll[2];
    } const cases[] = {
        {1280, 1024, {1.6f, -1.0f}, {-0.1875f, 0}},
        {1024, 768, {1.0f, -4.0f / 3}, {0, -0.125f}},
        {512, 512, {1, -1}, {0, 0}},
    };
    for (const Case& c : cases) {
        unsigned w = PostProcessingSetup::PowerOfTwoAtLeast(c.windowW);
        unsigned h = PostProcessingSetup::PowerOfTwoAtLeast(c.windowH);
        float scale[2], scroll[2];
        PostProcessingSetup::BaseTextureTransform(w, h, c.windowW, c.windowH, scale, scroll);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(scale[i], c.scale[i], 1e-6) << c.windowW << " x " << c.windowH;
            EXPECT_NEAR(scroll[i], c.scroll[i], 1e-6) << c.windowW << " x " << c.windowH;
        }
    }
}
