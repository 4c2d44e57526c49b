/*
 * Declares the names and the least thumb height that make a TLScrollbar vertical.
 */
#pragma once
#include "TLScrollbar.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The vertical scrollbar look.
class TLVertScrollbar : public TLScrollbar {
public:
    static const char WidgetTypeName[];
    static const char UpButtonNormalImageName[], UpButtonHighlightImageName[];
    static const char DownButtonNormalImageName[], DownButtonHighlightImageName[];
    static const float MinThumbHeight;
    // A constant pointer rather than an array; the constructor passes it on as the thumb's type.
    static const char* const ThumbWidgetType;

    TLVertScrollbar(const String& type, const String& name);
    ~TLVertScrollbar() override;
};

TL_DECLARE_FACTORY(TLVertScrollbar);

} // namespace CEGUI
