#pragma once
#include <CEGUI/widgets/Editbox.h>
#include <memory>
#include "TLRegexMatcher.h"
#include "TLSelectionColours.h"

namespace CEGUI {

// CEGUI's single-line edit box with a switch that turns its frame and
// background off, so that it can sit inside another framed widget. It also
// keeps the text and selection colours that the old edit box had, and a
// validator of its own where CEGUI was built without one.
class EditboxEx : public Editbox, public TLSelectionColours<EditboxEx> {
public:
    EditboxEx(const String& type, const String& name);
    ~EditboxEx() override;

    // Requests no redraw: the change shows at the next one.
    void setFrameEnabled(bool setting) { d_frameEnabled = setting; }
    bool isFrameEnabled() const { return d_frameEnabled; }

private:
    bool d_frameEnabled;
    std::unique_ptr<TLRegexMatcher> d_ownValidator;
};

} // namespace CEGUI
