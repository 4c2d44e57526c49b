#pragma once
#include <CEGUI/widgets/ListHeader.h>
#include <CEGUI/widgets/Listbox.h>
#include <CEGUI/widgets/MultiColumnList.h>
#include "TLLook.h"

namespace CEGUI {

// What CEGUI's lists ask of their renderer; the list looks answer.
class TLListLook {
public:
    virtual ~TLListLook() = default;
    // The area the items are drawn in, in the window's own pixels.
    virtual Rectf getListRenderArea() const = 0;
};

class TLListboxRenderer : public TLLookRenderer<ListboxWindowRenderer> {
public:
    static const char Name[];
    explicit TLListboxRenderer(const String& name) : TLLookRenderer<ListboxWindowRenderer>(name) {}
    Rectf getListRenderArea() const override { return dynamic_cast<const TLListLook&>(*d_window).getListRenderArea(); }
    // The list grows or shrinks to its items plus what lies around its item area.
    void resizeListToContent(bool fitWidth, bool fitHeight) const override;
};

class TLMultiColumnListRenderer : public TLLookRenderer<MultiColumnListWindowRenderer> {
public:
    static const char Name[];
    explicit TLMultiColumnListRenderer(const String& name) : TLLookRenderer<MultiColumnListWindowRenderer>(name) {}
    Rectf getListRenderArea() const override { return dynamic_cast<const TLListLook&>(*d_window).getListRenderArea(); }
};

// What CEGUI's list header asks of its renderer; the header look answers.
class TLListHeaderLook {
public:
    virtual ~TLListHeaderLook() = default;
    virtual ListHeaderSegment* createNewSegment(const String& name) const = 0;
    virtual void destroyListSegment(ListHeaderSegment* segment) const = 0;
};

class TLListHeaderRenderer : public TLLookRenderer<ListHeaderWindowRenderer> {
public:
    static const char Name[];
    explicit TLListHeaderRenderer(const String& name) : TLLookRenderer<ListHeaderWindowRenderer>(name) {}
    ListHeaderSegment* createNewSegment(const String& name) const override {
        return dynamic_cast<const TLListHeaderLook&>(*d_window).createNewSegment(name);
    }
    void destroyListSegment(ListHeaderSegment* segment) const override {
        dynamic_cast<const TLListHeaderLook&>(*d_window).destroyListSegment(segment);
    }
};

} // namespace CEGUI
