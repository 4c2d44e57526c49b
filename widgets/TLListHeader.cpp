/*
 * Sets the header's renderer and cursor, and makes and destroys its segments through the window
 * manager.
 */
#include "TLListHeader.h"

namespace CEGUI {

const char TLListHeader::WidgetTypeName[] = "TambleLook/ListHeader";
const char TLListHeader::ImagesetName[] = "TambleLook";
const char TLListHeader::MouseCursorImageName[] = "MouseArrow";
const char TLListHeader::SegmentWidgetType[] = "TambleLook/ListHeaderSegment";

TLListHeader::TLListHeader(const String& type, const String& name) : ListHeader(type, name) {
    setWindowRenderer(TLListHeaderRenderer::Name);
    setMouseCursor(ImageOf(ImagesetName, MouseCursorImageName));
}

TLListHeader::~TLListHeader() = default;

ListHeaderSegment* TLListHeader::createNewSegment(const String& name) const {
    // The cast is unchecked, so the type registered under SegmentWidgetType must derive from
    // ListHeaderSegment.
    return static_cast<ListHeaderSegment*>(WindowManager::getSingleton().createWindow(SegmentWidgetType, name));
}

void TLListHeader::destroyListSegment(ListHeaderSegment* segment) const {
    // Segments come from the window manager, so they go back to it and are not deleted directly.
    WindowManager::getSingleton().destroyWindow(segment);
}

} // namespace CEGUI
