#pragma once
#include "TLListRenderer.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The list header look: it draws nothing itself and makes its segments of the
// module's segment type.
class TLListHeader : public ListHeader, public TLLook, public TLListHeaderLook {
public:
    static const char WidgetTypeName[];
    static const char ImagesetName[];
    static const char MouseCursorImageName[];
    static const char SegmentWidgetType[];

    TLListHeader(const String& type, const String& name);
    ~TLListHeader() override;

    ListHeaderSegment* createNewSegment(const String& name) const override;
    void destroyListSegment(ListHeaderSegment* segment) const override;
    void drawLook() override {}
};

TL_DECLARE_FACTORY(TLListHeader);

} // namespace CEGUI
