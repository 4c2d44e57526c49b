/*
 * Gives each new text item a pale blue-grey text colour and adds nothing else.
 */
#include "TLTextItem.h"

namespace CEGUI {

const char TLTextItem::WidgetTypeName[] = "TambleLook/TextItem";

TLTextItem::TLTextItem(const String& type, const String& name) : TextItem(type, name) {
    setTextColour(Colour(0.76f, 0.8f, 0.862f, 1.0f));
}

TLTextItem::~TLTextItem() = default;

} // namespace CEGUI
