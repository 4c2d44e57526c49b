#pragma once
#include <CEGUI/Colour.h>

namespace CEGUI {

// The text and selection colours that the edit boxes keep as the old ones
// did (CEGUI 0.8 keeps them in its look'n'feel); a change asks the box, the
// Owner, for a redraw.
template <class Owner>
class TLSelectionColours {
public:
    TLSelectionColours(const Colour& normalText, const Colour& selectedText, const Colour& selectBrush,
                       const Colour& inactiveSelectBrush)
        : d_normalTextColour(normalText), d_selectTextColour(selectedText), d_selectBrushColour(selectBrush),
          d_inactiveSelectBrushColour(inactiveSelectBrush) {}

    void setNormalTextColour(const Colour& colour) { change(d_normalTextColour, colour); }
    void setSelectedTextColour(const Colour& colour) { change(d_selectTextColour, colour); }
    void setNormalSelectBrushColour(const Colour& colour) { change(d_selectBrushColour, colour); }
    void setInactiveSelectBrushColour(const Colour& colour) { change(d_inactiveSelectBrushColour, colour); }
    const Colour& getNormalTextColour() const { return d_normalTextColour; }
    const Colour& getSelectedTextColour() const { return d_selectTextColour; }
    const Colour& getNormalSelectBrushColour() const { return d_selectBrushColour; }
    const Colour& getInactiveSelectBrushColour() const { return d_inactiveSelectBrushColour; }

private:
    void change(Colour& field, const Colour& colour) {
        field = colour;
        static_cast<Owner*>(this)->invalidate();
    }

    Colour d_normalTextColour;
    Colour d_selectTextColour;
    Colour d_selectBrushColour;
    Colour d_inactiveSelectBrushColour;
};

} // namespace CEGUI
