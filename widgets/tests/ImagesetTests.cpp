/*
 * Looks up by name the images that the button, static layout, scrollbar and thumb looks use, and
 * reports each one the image manager does not know. The base fixture has to be set up first, since
 * the lookup goes to the image manager's singleton. Most names come from constants of the widget
 * classes, so a changed constant is followed here without an edit. Only the presence of a name is
 * checked, not the size or content of its image.
 */
#include "NullGui.h"
#include "TLButton.h"
#include "TLHorzScrollbar.h"
#include "TLHorzScrollbarThumb.h"
#include "TLStaticLayout.h"
#include "TLVertScrollbar.h"
#include "TLVertScrollbarThumb.h"

using namespace CEGUI;

namespace {

// Adds nothing to the base fixture; it only gives the test a suite name of its own. No widget is
// created in it, so a name that is not defined shows up as a failed check and not as an exception
// from a window being built.
class ImagesetTest : public TambleLookTest::NullGui {};

// A missing image makes CEGUI refuse to create the window, so every name the
// looks fetch must be in the generated imageset.
TEST_F(ImagesetTest, EveryImageTheLooksFetchIsInTheImageset) {
    // The list is kept by hand: a new image constant in a look is not checked until it is added
    // here, and the literals at the end must be changed together with the looks that use them.
    // Order does not matter, and a name that occurs twice, for instance because two constants hold
    // the same text, is merely looked up twice. The entries are bare names without the imageset's
    // prefix, which the loop below puts in front.
    const char* const names[] = {
        TLButton::BackgroundImageName,
        TLButton::MouseCursorImageName,
        TLButton::NormalLeftImageName,
        TLButton::NormalRightImageName,
        TLButton::NormalTopImageName,
        TLButton::NormalBottomImageName,
        TLButton::NormalTopLeftImageName,
        TLButton::NormalTopRightImageName,
        TLButton::NormalBottomLeftImageName,
        TLButton::NormalBottomRightImageName,
        TLButton::HoverLeftImageName,
        TLButton::HoverRightImageName,
        TLButton::HoverTopImageName,
        TLButton::HoverBottomImageName,
        TLButton::HoverTopLeftImageName,
        TLButton::HoverTopRightImageName,
        TLButton::HoverBottomLeftImageName,
        TLButton::HoverBottomRightImageName,
        TLButton::PushedLeftImageName,
        TLButton::PushedRightImageName,
        TLButton::PushedTopImageName,
        TLButton::PushedBottomImageName,
        TLButton::PushedTopLeftImageName,
        TLButton::PushedTopRightImageName,
        TLButton::PushedBottomLeftImageName,
        TLButton::PushedBottomRightImageName,
        TLStaticLayout::TopLeftImage,
        TLStaticLayout::TopImage,
        TLStaticLayout::TopRightImage,
        TLStaticLayout::LeftImage,
        TLStaticLayout::RightImage,
        TLStaticLayout::BottomLeftImage,
        TLStaticLayout::BottomImage,
        TLStaticLayout::BottomRightImage,
        TLStaticLayout::BackgroundImage,
        TLHorzScrollbar::TopLeftFrameImageName,
        TLHorzScrollbar::TopRightFrameImageName,
        TLHorzScrollbar::BottomLeftFrameImageName,
        TLHorzScrollbar::BottomRightFrameImageName,
        TLHorzScrollbar::LeftFrameImageName,
        TLHorzScrollbar::RightFrameImageName,
        TLHorzScrollbar::TopFrameImageName,
        TLHorzScrollbar::BottomFrameImageName,
        TLHorzScrollbar::BackgroundImageName,
        TLHorzScrollbar::LeftButtonNormalImageName,
        TLHorzScrollbar::LeftButtonHighlightImageName,
        TLHorzScrollbar::RightButtonNormalImageName,
        TLHorzScrollbar::RightButtonHighlightImageName,
        TLHorzScrollbar::MouseCursorImageName,
        TLVertScrollbar::UpButtonNormalImageName,
        TLVertScrollbar::UpButtonHighlightImageName,
        TLVertScrollbar::DownButtonNormalImageName,
        TLVertScrollbar::DownButtonHighlightImageName,
        TLVertScrollbar::BackgroundImageName,
        TLHorzScrollbarThumb::BackgroundImageName,
        TLHorzScrollbarThumb::NormalLeftImageName,
        TLHorzScrollbarThumb::NormalRightImageName,
        TLHorzScrollbarThumb::NormalTopImageName,
        TLHorzScrollbarThumb::NormalBottomImageName,
        TLHorzScrollbarThumb::NormalTopLeftImageName,
        TLHorzScrollbarThumb::NormalTopRightImageName,
        TLHorzScrollbarThumb::NormalBottomLeftImageName,
        TLHorzScrollbarThumb::NormalBottomRightImageName,
        TLHorzScrollbarThumb::HoverLeftImageName,
        TLHorzScrollbarThumb::HoverRightImageName,
        TLHorzScrollbarThumb::HoverTopImageName,
        TLHorzScrollbarThumb::HoverBottomImageName,
        TLHorzScrollbarThumb::HoverTopLeftImageName,
        TLHorzScrollbarThumb::HoverTopRightImageName,
        TLHorzScrollbarThumb::HoverBottomLeftImageName,
        TLHorzScrollbarThumb::HoverBottomRightImageName,
        TLHorzScrollbarThumb::PushedLeftImageName,
        TLHorzScrollbarThumb::PushedRightImageName,
        TLHorzScrollbarThumb::PushedTopImageName,
        TLHorzScrollbarThumb::PushedBottomImageName,
        TLHorzScrollbarThumb::PushedTopLeftImageName,
        TLHorzScrollbarThumb::PushedTopRightImageName,
        TLHorzScrollbarThumb::PushedBottomLeftImageName,
        TLHorzScrollbarThumb::PushedBottomRightImageName,
        TLHorzScrollbarThumb::GripperImageName,
        TLHorzScrollbarThumb::MouseCursorImageName,
        TLVertScrollbarThumb::GripperImageName,
        // The static text and image looks name their images by literals.
        "StaticFrameTopLeft",
        "StaticFrameTopRight",
        "StaticFrameBottomLeft",
        "StaticFrameBottomRight",
        "StaticFrameLeft",
        "StaticFrameTop",
        "StaticFrameRight",
        "StaticFrameBottom",
        "Background",
    };
    // The manager knows images by imageset and name, so an entry "Background" is looked up as
    // "TambleLook/Background". The first operand is made a String because two plain character
    // pointers cannot be added. EXPECT_TRUE lets the loop go on after a failure, so one run names
    // every absent image, and the streamed name tells which entry failed.
    for (const char* name : names)
        EXPECT_TRUE(ImageManager::getSingleton().isDefined(String("TambleLook/") + name)) << name;
}

} // namespace
