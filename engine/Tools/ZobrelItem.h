#pragma once
#include <string>
#include "Tools/Zobrel.h"

namespace Tarnwick {

// Base of every item a Zobrel handler builds. Items handed to the reader
// (delete flag set) are deleted through this base.
class ZobrelItem {
public:
    virtual ~ZobrelItem() = default;
    // Called when the item's element closes; attributes and texts are those of element.
    virtual void End(Zobrel::Element& element, Zobrel::AttributeMap& attributes, const std::string& text,
                     const std::wstring& wideText) {
        (void)element, (void)attributes, (void)text, (void)wideText;
    }
};

} // namespace Tarnwick
