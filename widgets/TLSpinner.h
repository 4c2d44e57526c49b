#pragma once
#include <CEGUI/widgets/Spinner.h>
#include "TLLook.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The spinner look: the module's edit box with an up and a down button at its
// right, one above the other. It draws nothing itself.
class TLSpinner : public Spinner, public TLLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char UpButtonNormalImageName[], UpButtonHighlightImageName[];
    static const char DownButtonNormalImageName[], DownButtonHighlightImageName[];
    static const char* const IncreaseButtonWidgetType;
    static const char* const DecreaseButtonWidgetType;
    static const char* const EditboxWidgetType;

    TLSpinner(const String& type, const String& name);
    ~TLSpinner() override;

    void initialiseComponents() override;
    void performChildWindowLayout(bool nonclientSizedHint = false, bool clientSizedHint = false) override;
    float getButtonWidth() const { return d_buttonWidth; }

    void drawLook() override {}

protected:
    virtual PushButton* createIncreaseButton(const String& name) const;
    virtual PushButton* createDecreaseButton(const String& name) const;
    virtual Editbox* createEditbox(const String& name) const;

private:
    float d_buttonWidth;
};

TL_DECLARE_FACTORY(TLSpinner);

} // namespace CEGUI
