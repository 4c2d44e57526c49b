#pragma once
#include <CEGUI/widgets/ItemEntry.h>
#include "TLItemEntryRenderer.h"
#include "TLText.h"

namespace CEGUI {

// The old text item, gone from CEGUI 0.8: an item entry that shows its window
// text in one colour with one formatting.
class TextItem : public ItemEntry, public TLLook, public TLItemEntryLook {
public:
    TextItem(const String& type, const String& name);

    void setTextColour(const Colour& colour);
    const Colour& getTextColour() const { return d_textColour; }
    void setTextFormatting(TLTextFormatting formatting);
    TLTextFormatting getTextFormatting() const { return d_textFormatting; }

    // One line of the text.
    Sizef getItemPixelSize() const override;
    void drawLook() override;

private:
    Colour d_textColour;
    TLTextFormatting d_textFormatting;
};

} // namespace CEGUI
