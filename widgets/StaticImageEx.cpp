/*
 * Joins the static image to the MultiImage interface: size changes are passed on to the extra
 * images, and these are drawn after the base image, so they lie on top of it.
 */
#include "StaticImageEx.h"

namespace CEGUI {

StaticImageEx::~StaticImageEx() = default;

Rectf StaticImageEx::GetLocalUnclippedInnerRect() const { return ToLocal(*this, getUnclippedInnerRect().get()); }

Rectf StaticImageEx::GetLocalInnerRect() const { return ToLocal(*this, getInnerRectClipper()); }

void StaticImageEx::MyOnSized() {
    // Calls the base handler by its qualified name; the virtual onSized would run
    // MyOnSizedInternal a second time.
    ElementEventArgs args(this);
    StaticImage::onSized(args);
    MyOnSizedInternal();
}

void StaticImageEx::MyRequestRedraw() { invalidate(); }

Rectf StaticImageEx::MyGetInnerRect() const { return getInnerRectClipper(); }

void StaticImageEx::onSized(ElementEventArgs& e) {
    StaticImage::onSized(e);
    MyOnSizedInternal();
}

void StaticImageEx::populateRenderCache() {
    StaticImage::populateRenderCache();
    if (!IsClippedAway(*this)) drawImages(getGeometryBuffer());
}

} // namespace CEGUI
