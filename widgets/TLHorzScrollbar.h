/*
 * Fixes the shared scrollbar to the horizontal axis and leaves its behaviour to the base class.
 */
#pragma once
#include "TLScrollbar.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The horizontal scrollbar look.
class TLHorzScrollbar : public TLScrollbar {
public:
    static const char WidgetTypeName[];
    static const char LeftButtonNormalImageName[], LeftButtonHighlightImageName[];
    static const char RightButtonNormalImageName[], RightButtonHighlightImageName[];
    static const float MinThumbWidth;
    // The same text as TLHorzScrollbarThumb::WidgetTypeName, so a change to one has to be made in
    // the other.
    static const char* const ThumbWidgetType;

    TLHorzScrollbar(const String& type, const String& name);
    ~TLHorzScrollbar() override;
};

TL_DECLARE_FACTORY(TLHorzScrollbar);

} // namespace CEGUI
