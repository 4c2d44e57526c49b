#pragma once
#include "TLWindowFactory.h"
#include "TextItem.h"

namespace CEGUI {

// The text item look: it only gives the text its colour.
class TLTextItem : public TextItem {
public:
    static const char WidgetTypeName[];

    TLTextItem(const String& type, const String& name);
    ~TLTextItem() override;
};

TL_DECLARE_FACTORY(TLTextItem);

} // namespace CEGUI
