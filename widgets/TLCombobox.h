#pragma once
#include <CEGUI/widgets/Combobox.h>
#include "TLLook.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The combo box look: its edit box, drop-down button and drop list by the
// module's types, laid out from the font's line spacing. It draws nothing itself.
class TLCombobox : public Combobox, public TLLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char ButtonNormalImageName[], ButtonHighlightedImageName[];
    static const char EditboxTypeName[], DropListTypeName[], ButtonTypeName[];

    TLCombobox(const String& type, const String& name);
    ~TLCombobox() override;

    void initialiseComponents() override;
    void performChildWindowLayout(bool nonclientSizedHint = false, bool clientSizedHint = false) override;

    // The edit line's height, which is also the button's side: 1.5 line spacings.
    float getEditLineHeight() const;

    void drawLook() override {}

protected:
    virtual Editbox* createEditbox(const String& name) const;
    virtual PushButton* createPushButton(const String& name) const;
    virtual ComboDropList* createDropList(const String& name) const;
};

TL_DECLARE_FACTORY(TLCombobox);

} // namespace CEGUI
