/*
 * Checks that one helper drops the non-ASCII bytes of a text and that another reads a colour from
 * comma-separated numbers.
 */
#include <gtest/gtest.h>
#include "Graphics/GraphicsText.h"

TEST(GraphicsText, StripNonAsciiDropsAccentedLettersWhole) {
    // Each accented letter is two UTF-8 bytes, both above 0x7F, so neither may survive.
    EXPECT_EQ(Toolbox::StripNonAscii("Ch\xC3\xA2teau d'\xC3\xA9t\xC3\xA9"), "Chteau d't");
    EXPECT_EQ(Toolbox::StripNonAscii("caf\xE9"), "caf"); // Latin-1
    EXPECT_EQ(Toolbox::StripNonAscii(""), "");
    EXPECT_EQ(Toolbox::StripNonAscii(nullptr), "");
}

TEST(GraphicsText, ParseColourReadsFourPartsAndToleratesShortTexts) {
    CEGUI::Colour c = Tarnwick::Graphics::ParseColour("1.0,0.5,0.25,0.75");
    EXPECT_FLOAT_EQ(c.getRed(), 1.0f);
    EXPECT_FLOAT_EQ(c.getGreen(), 0.5f);
    EXPECT_FLOAT_EQ(c.getBlue(), 0.25f);
    EXPECT_FLOAT_EQ(c.getAlpha(), 0.75f);
    CEGUI::Colour shortText = Tarnwick::Graphics::ParseColour("0.5");
    // Missing parts differ: green becomes 0, alpha 1.
    EXPECT_FLOAT_EQ(shortText.getRed(), 0.5f);
    EXPECT_FLOAT_EQ(shortText.getGreen(), 0.0f);
    EXPECT_FLOAT_EQ(shortText.getAlpha(), 1.0f);
}
