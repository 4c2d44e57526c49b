/*
 * Builds a column of floor state views inside one panel and keeps each floor's view on its row.
 * Views are stored from the bottom floor up, so a floor's place in the vector is its distance from
 * the bottom floor, and every change by floor goes through that lookup. Windows hang in the panel
 * as its children, and a layout pass places them and records their summed height. A bar read from
 * a save holds views without windows; they gain them when their floor states are handed in again,
 * which attaches and places them then.
 */
#include "UI/Interface/ControlBar/BuildingWorkBar.h"
#include <CEGUI/Window.h>
#include "Core/Save/SaveVersions.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Serializer.h"
#include "TLMetrics.h"
#include "UI/Interface/MouseTransparency.h"

namespace Build::BuildingConstruction {

namespace TL = CEGUI::TLMetrics;

namespace {
// The least bytes of a saved view without marks: an empty icon map's count.
constexpr uint64_t ViewBytes = 4;
} // namespace

BuildingWorkBar::BuildingWorkBar(int16_t bottomFloor, int16_t topFloor, int16_t groundFloor,
                                 const std::vector<std::shared_ptr<FloorState>>& states)
    : HudElement(bottomFloor, topFloor, groundFloor), m_icons(std::make_shared<FloorStateViewInfo::IconMap>()),
      m_size(InitialWidth, InitialHeight) {
    Panel().setSize(TL::AbsoluteSize(m_size));
    FloorStateViewInfo::Read(FloorStateViewInfo::FileName, *m_icons);
    // The order of the states decides which floor a view answers for: the first belongs to the
    // bottom floor. All views share the one icon map read just before.
    for (const std::shared_ptr<FloorState>& state : states) {
        auto view = std::make_shared<FloorStateView>(state, m_icons);
        m_views.push_back(view);
    }
    // The windows must be children of the panel before the layout positions them.
    AttachViews();
    SetMouseTransparent(&Panel(), true);
    Layout();
}

BuildingWorkBar::~BuildingWorkBar() {
    SetMouseTransparent(&Panel(), false);
    // Dropping the last reference to a view runs its destructor, which hands its windows back to
    // the widget handler.
    m_views.clear();
}

CEGUI::Window& BuildingWorkBar::Panel() const { return *m_widgets->GetWidget(PanelName); }

CEGUI::Vector2f BuildingWorkBar::GetPosition() const { return TL::GetAbsolutePosition(Panel()); }

void BuildingWorkBar::SetPosition(const CEGUI::Vector2f& position) { TL::SetAbsolutePosition(Panel(), position); }

void BuildingWorkBar::AttachViews() {
    for (const std::shared_ptr<FloorStateView>& view : m_views)
        if (CEGUI::Window* window = view->GetWindow()) {
            Panel().addChild(window);
            window->setClippedByParent(false);
        }
}

FloorStateView* BuildingWorkBar::ViewOf(int16_t floor) const {
    // With a bottom floor of -2, floor 1 gives index 3 and floor -3 gives -1, which yields null.
    const int index = floor - m_bottomFloor;
    return index >= 0 && size_t(index) < m_views.size() ? m_views[size_t(index)].get() : nullptr;
}

void BuildingWorkBar::SetCollapsed(bool collapsed) {
    Panel().setSize(collapsed ? TL::AbsoluteSize(0, 0) : TL::AbsoluteSize(m_size));
}

void BuildingWorkBar::RefreshFloorStateView(int16_t floor, bool needsOnly) {
    if (FloorStateView* view = ViewOf(floor)) view->Refresh(needsOnly);
}

void BuildingWorkBar::SetFloorState(int16_t floor, const std::shared_ptr<FloorState>& state) {
    FloorStateView* view = ViewOf(floor);
    if (!view) return;
    // A view read from a save has no window until its first state arrives. Only that first time is
    // the new window added to the panel and the rows laid out; later states just refresh the view.
    const bool attached = view->GetWindow() != nullptr;
    view->SetFloorState(state);
    if (!attached && view->GetWindow()) {
        Panel().addChild(view->GetWindow());
        view->GetWindow()->setClippedByParent(false);
        Layout();
    }
}

void BuildingWorkBar::Layout() {
    float height = 0;
    for (int f = m_topFloor; f >= m_bottomFloor; --f) {
        FloorStateView* view = ViewOf(int16_t(f));
        CEGUI::Window* window = view ? view->GetWindow() : nullptr;
        // A view still without a window takes no row and adds nothing to the height.
        if (!window) continue;
        window->setClippedByParent(false);
        window->setPosition(TL::AbsolutePoint(0, GetFloorPosition(int16_t(f)).d_y));
        height += window->getPixelSize().d_height;
    }
    m_size.d_height = height;
    Panel().setSize(TL::RelativeSize(1, 1));
}

void BuildingWorkBar::Serialize(Tarnwick::Serializer& s) {
    s.Mark("BuildingWorkBar");
    // A fresh map, so that reading does not write into the one the present views still share.
    if (s.IsReading()) m_icons = std::make_shared<FloorStateViewInfo::IconMap>();
    FloorStateViewInfo::SerializeMap(s, *m_icons);
    uint32_t count = uint32_t(m_views.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (const std::shared_ptr<FloorStateView>& view : m_views) view->Serialize(s);
    } else {
        s.RequireCount(count, ViewBytes, "floor state views");
        // A view per floor of the bar, or the floors' states cannot be given back.
        if (count != uint32_t(m_topFloor - m_bottomFloor + 1))
            s.Refuse(std::to_string(count) + " floor state views for " +
                     std::to_string(m_topFloor - m_bottomFloor + 1) + " floors");
        m_views.clear();
        for (uint32_t i = 0; i < count; ++i) {
            auto view = std::make_shared<FloorStateView>();
            view->Serialize(s);
            m_views.push_back(view);
        }
        // Runs after loading; views that have no window by then are passed over and join through
        // SetFloorState. The callback holds a plain pointer to the bar, which must still exist
        // when it runs.
        s.ConnectPostLoad([this](Tarnwick::Serializer&) {
            AttachViews();
            Panel().setSize(TL::RelativeSize(1, 1));
            Layout();
        });
    }
    // For older saves the size stays as it was before reading.
    if (s.GetVersion() >= SaveVersion::WorkBarSize) {
        s.SerializeInt(m_size.d_width);
        s.SerializeInt(m_size.d_height);
    }
    s.Mark("BuildingWorkBarEnd");
}

} // namespace Build::BuildingConstruction
