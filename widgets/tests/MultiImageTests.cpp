/*
 * Checks how a TLStaticImageEx places, keeps and removes the images it is given. Each test gets a
 * new GUI from NullGui, adds a host under the root window, feeds it images and reads the resulting
 * entries back. Positions are checked as numbers in the entry list, so nothing is drawn here.
 */
#include "NullGui.h"
#include "TLStaticImageEx.h"

using namespace CEGUI;

namespace {

class MultiImageTest : public TambleLookTest::NullGui {
protected:
    // The host sits at (100, 50) rather than at the origin, so an entry position that wrongly
    // included the screen position would show. Its window name is fixed, so a test calls this
    // once.
    TLStaticImageEx* MakeHost(float width, float height) {
        auto* host = static_cast<TLStaticImageEx*>(Create("TambleLook/StaticImageEx", "Host"));
        Root()->addChild(host);
        host->setArea(UVector2(UDim(0, 100), UDim(0, 50)), USize(UDim(0, width), UDim(0, height)));
        return host;
    }
    // A fresh image of the given size, defined for the test.
    const Image* MakeImage(const String& name, float width, float height) {
        // The cast holds because the type asked for is BasicImage. The manager owns the image and
        // refuses a name it already has, so names must differ within a test. No texture is set, so
        // these images serve for measuring only.
        auto& image = static_cast<BasicImage&>(ImageManager::getSingleton().create("BasicImage", name));
        image.setArea(Rectf(0, 0, width, height));
        return &image;
    }
};

TEST_F(MultiImageTest, ImagesArePlacedInTheirNinePositionsWithTruncation) {
    struct Case {
        MultiImage::ImageAlignment alignment;
        float imageWidth, imageHeight, scale;
        int offsetX, offsetY;
        int x, y;
    };
    // Inner area 100 x 30.
    const Case cases[] = {
        {MultiImage::BottomRight, 10, 10, 2, -2, -3, 78, 7},
        {MultiImage::TopLeft, 10, 10, 1, 4, 5, 4, 5},
        {MultiImage::Top, 11, 10, 1, 0, 0, 44, 0},
        {MultiImage::TopRight, 10, 10, 1, 0, 0, 90, 0},
        {MultiImage::Left, 10, 11, 1, 0, 0, 0, 9},
        {MultiImage::Center, 11, 10, 1, 3, 0, 47, 10},
        {MultiImage::Right, 10, 10, 1, 0, 1, 90, 11},
        {MultiImage::BottomLeft, 10, 10, 1, 0, 0, 0, 20},
        {MultiImage::Bottom, 10, 10, 1, 0, 0, 45, 20},
        // Larger than the area: a negative position, halved toward zero.
        {MultiImage::Center, 103, 33, 1, 0, 0, -1, -1},
        {MultiImage::None, 10, 10, 1, 7, 8, 7, 8},
    };
    TLStaticImageEx* host = MakeHost(100, 30);
    int index = 0;
    // The free space is what the scaled image leaves, and the offset is added last. BottomRight at
    // scale 2 gives 100 - 20 - 2 = 78 and 30 - 20 - 3 = 7. Centring drops the fraction: (100 - 11)
    // / 2 = 44.5 becomes 44, and (100 - 103) / 2 = -1.5 becomes -1, where rounding down would give
    // -2.
    for (const Case& c : cases) {
        // Without this, front() below would still be the first case's entry.
        host->ClearImages();
        // The increment gives each case its own image name and also means that failure messages
        // count cases from 1.
        host->AddImage(MakeImage("Case" + PropertyHelper<int>::toString(index++), c.imageWidth, c.imageHeight),
                       c.offsetX, c.offsetY, c.scale, c.alignment, ColourRect());
        const MultiImage::ImageEntry& entry = host->GetImageEntries().front();
        EXPECT_EQ(entry.x, c.x) << "case " << index;
        EXPECT_EQ(entry.y, c.y) << "case " << index;
    }
}

TEST_F(MultiImageTest, PositionsFollowTheHostsSizeAndTheLocalInnerRectangle) {
    TLStaticImageEx* host = MakeHost(100, 30);
    host->AddImage(MakeImage("Badge", 10, 10), 0, 0, 1, MultiImage::BottomRight, ColourRect());
    // Resizing after the image was added must move it from (90, 20) to (60 - 10, 40 - 10).
    host->setSize(USize(UDim(0, 60), UDim(0, 40)));
    EXPECT_EQ(host->GetImageEntries().front().x, 50);
    EXPECT_EQ(host->GetImageEntries().front().y, 30);

    // With its frame on, the inner area starts inside the frame, whatever the host's screen position.
    host->setFrameImages(TLLook::ImageOf("TambleLook", "StaticFrameTopLeft"), nullptr, nullptr, nullptr,
                         TLLook::ImageOf("TambleLook", "StaticFrameLeft"),
                         TLLook::ImageOf("TambleLook", "StaticFrameTop"), nullptr, nullptr);
    host->setFrameEnabled(true);
    const Rectf local = host->GetLocalUnclippedInnerRect();
    EXPECT_EQ(local.left(), TLLook::ImageOf("TambleLook", "StaticFrameLeft")->getRenderedSize().d_width);
    EXPECT_EQ(local.top(), TLLook::ImageOf("TambleLook", "StaticFrameTop")->getRenderedSize().d_height);
    // MyGetInnerRect is in screen coordinates, so it differs from the local rectangle by the
    // host's x of 100.
    EXPECT_EQ(host->MyGetInnerRect().left(), 100 + local.left());
}

TEST_F(MultiImageTest, TheListKeepsDuplicatesAndRemovesTheFirstMatchOnly) {
    TLStaticImageEx* host = MakeHost(100, 30);
    const Image* badge = MakeImage("Badge", 10, 10);
    const Image* mark = MakeImage("Mark", 5, 5);
    host->AddImage(badge, 0, 0, 1, MultiImage::TopLeft, ColourRect());
    host->AddImage(mark, 0, 0, 1, MultiImage::TopLeft, ColourRect());
    host->AddImage(badge, 0, 0, 1, MultiImage::TopLeft, ColourRect());
    EXPECT_EQ(host->GetImageCount(), 3u);

    // From badge, mark, badge only the first goes, so the order becomes mark, badge. Indexes past
    // the end or below zero give null.
    host->RemoveImage(badge);
    EXPECT_TRUE(host->HasImage(badge));
    EXPECT_EQ(host->GetImage(0), mark);
    EXPECT_EQ(host->GetImage(1), badge);
    EXPECT_EQ(host->GetImage(2), nullptr);
    EXPECT_EQ(host->GetImage(-1), nullptr);

    host->SetVisibilityImage("TambleLook", "Background", false); // shown by no entry: no change
    EXPECT_THROW(host->AddImage("TambleLook", "NoSuchImage", 0, 0, 1, MultiImage::TopLeft, ColourRect()),
                 UnknownObjectException);
    // The failed add must leave the list as it was.
    EXPECT_EQ(host->GetImageCount(), 2u);
    host->ClearImages();
    EXPECT_EQ(host->GetImageCount(), 0u);
    EXPECT_FALSE(host->HasImage(mark));
}

TEST_F(MultiImageTest, TheStaticImageExKeepsCEGUIsOwnStaticDefaults) {
    TLStaticImageEx* host = MakeHost(100, 30);
    EXPECT_FALSE(host->isFrameEnabled());
    EXPECT_FALSE(host->isBackgroundEnabled());
    EXPECT_EQ(host->getFrame().getLeftImage(), nullptr);
}

} // namespace
