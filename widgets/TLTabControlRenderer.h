#pragma once
#include <CEGUI/widgets/TabControl.h>
#include "TLLook.h"

namespace CEGUI {

// What CEGUI's tab control asks of its renderer; the tab control look answers.
class TLTabControlLook {
public:
    virtual ~TLTabControlLook() = default;
    virtual TabButton* createTabButton(const String& name) const = 0;
};

class TLTabControlRenderer : public TLLookRenderer<TabControlWindowRenderer> {
public:
    static const char Name[];
    explicit TLTabControlRenderer(const String& name) : TLLookRenderer<TabControlWindowRenderer>(name) {}
    TabButton* createTabButton(const String& name) const override {
        return dynamic_cast<const TLTabControlLook&>(*d_window).createTabButton(name);
    }
};

} // namespace CEGUI
