#pragma once
#include "MultiImage.h"
#include "StaticImage.h"

namespace CEGUI {

// A static image that shows any number of extra images laid out inside it.
class StaticImageEx : public StaticImage, public MultiImage {
public:
    StaticImageEx(const String& type, const String& name) : StaticImage(type, name) {}
    ~StaticImageEx() override;

    Rectf GetLocalUnclippedInnerRect() const override;
    Rectf GetLocalInnerRect() const override;
    void MyOnSized() override;
    void MyRequestRedraw() override;
    Rectf MyGetInnerRect() const override;

protected:
    void onSized(ElementEventArgs& e) override;
    void populateRenderCache() override;
};

} // namespace CEGUI
