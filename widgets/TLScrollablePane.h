#pragma once
#include <CEGUI/widgets/ScrollablePane.h>
#include <map>
#include "TLScrollablePaneRenderer.h"
#include "TLWindowFactory.h"

namespace CEGUI {

// The scrollable pane look: two 23-pixel bars laid out as a pair, kept below
// a content child that is always on top and above the content otherwise.
class TLScrollablePane : public ScrollablePane, public TLLook, public TLScrollablePaneLook {
public:
    static const char WidgetTypeName[];
    static const unsigned ScrollbarThickness;
    static const char HorzScrollbarTypeName[];
    static const char VertScrollbarTypeName[];

    TLScrollablePane(const String& type, const String& name);
    ~TLScrollablePane() override;

    Scrollbar* GetHorzScrollBar() const { return getHorzScrollbar(); }
    Scrollbar* GetVertScrollBar() const { return getVertScrollbar(); }

    void initialiseComponents() override;
    void performChildWindowLayout(bool nonclient_sized_hint = false, bool client_sized_hint = false) override;
    Rectf getViewableArea() const override;
    void drawLook() override {}

    size_t GetSubscriptionCount() const { return d_alwaysOnTopConnections.size(); }

protected:
    void addChild_impl(Element* element) override;
    void removeChild_impl(Element* element) override;
    virtual Scrollbar* createHorizontalScrollbar(const String& name) const;
    virtual Scrollbar* createVerticalScrollbar(const String& name) const;

private:
    bool alwaysOnTopHandle(const EventArgs& e);

    std::map<Window*, Event::Connection> d_alwaysOnTopConnections;
};

TL_DECLARE_FACTORY(TLScrollablePane);

// The layout of a vertical and a horizontal bar owned by a look: both bars as
// thick as the vertical one, the horizontal one stopping short of a visible
// vertical bar.
void LayoutScrollbarPair(Window& owner, Scrollbar& vertical, Scrollbar& horizontal);

} // namespace CEGUI
