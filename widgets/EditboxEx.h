#pragma once
#include <CEGUI/widgets/Editbox.h>
#include <memory>
#include "TLRegexMatcher.h"

namespace CEGUI {

// CEGUI's single-line edit box with a switch that turns its frame and
// background off, so that it can sit inside another framed widget. It also
// keeps the text and selection colours that the old edit box had and CEGUI
// 0.8's keeps in its look'n'feel, and a validator of its own where CEGUI was
// built without one.
class EditboxEx : public Editbox {
public:
    EditboxEx(const String& type, const String& name);
    ~EditboxEx() override;

    // Requests no redraw: the change shows at the next one.
    void setFrameEnabled(bool setting) { d_frameEnabled = setting; }
    bool isFrameEnabled() const { return d_frameEnabled; }

    void setNormalTextColour(const Colour& colour);
    void setSelectedTextColour(const Colour& colour);
    void setNormalSelectBrushColour(const Colour& colour);
    void setInactiveSelectBrushColour(const Colour& colour);
    const Colour& getNormalTextColour() const { return d_normalTextColour; }
    const Colour& getSelectedTextColour() const { return d_selectTextColour; }
    const Colour& getNormalSelectBrushColour() const { return d_selectBrushColour; }
    const Colour& getInactiveSelectBrushColour() const { return d_inactiveSelectBrushColour; }

private:
    bool d_frameEnabled;
    Colour d_normalTextColour;
    Colour d_selectTextColour;
    Colour d_selectBrushColour;
    Colour d_inactiveSelectBrushColour;
    std::unique_ptr<TLRegexMatcher> d_ownValidator;
};

} // namespace CEGUI
