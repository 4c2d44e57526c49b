#pragma once
#include <CEGUI/widgets/ScrolledContainer.h>
#include <unordered_map>
#include "TLWindowFactory.h"

namespace CEGUI {

// A scrollable pane's content that finds its children by name through an
// index. CEGUI looks a child's name up among all its siblings, one by one, at
// every child added, so that a pane filled with many rows costs the square of
// their number; the index refuses a taken name just the same, with CEGUI's
// AlreadyExistsException. A name path below a child is CEGUI's to follow.
// Its content, which the pane scrolls over, is what its shown children
// cover: a hidden one (a column the filters took out) leaves nothing to
// scroll to where it stood. A child shown or hidden is measured by the next
// frame at the latest.
class TLScrolledContainer : public ScrolledContainer {
public:
    static const char WidgetTypeName[];

    TLScrolledContainer(const String& type, const String& name);
    ~TLScrolledContainer() override;

protected:
    void addChild_impl(Element* element) override;
    void removeChild_impl(Element* element) override;
    NamedElement* getChildByNamePath_impl(const String& name_path) const override;
    void onChildAdded(ElementEventArgs& e) override;
    void onContentChanged(WindowEventArgs& e) override;
    void updateSelf(float elapsed) override;

private:
    struct NameHash {
        size_t operator()(const String& name) const;
    };
    // A child renamed keeps its entry under the name it has now.
    static bool onAnyNameChanged(const EventArgs& e);
    bool onChildShownOrHidden(const EventArgs& e);
    // CEGUI's extents of the children, of the shown ones only.
    Rectf getShownChildExtentsArea() const;

    std::unordered_map<String, NamedElement*, NameHash> d_childrenByName;
    bool d_shownChanged = false;
};

TL_DECLARE_FACTORY(TLScrolledContainer);

} // namespace CEGUI
