/*
 * Keeps an icon for each crew and moves it between the floor rows and the waiting panel, by mouse
 * and by message. A press on an icon sets m_dragged, the next move over it calls SetIdle(false),
 * and from then on the disabled icons leave the mouse to the panels' handlers. Those handlers
 * change no crew themselves: they post MSG_CREW_MOVED, and the bar, itself a receiver of it, puts
 * the icon in its place, goes idle and clears m_dragged. Saving writes the icons before their
 * rows, so that loading can find a row's icon by its crew number.
 */
#include "UI/Interface/ControlBar/BuildingCrewBar.h"
#include <CEGUI/CEGUI.h>
#include <cmath>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Scene/Lego.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Messenger.h"
#include "Serializer.h"
#include "TLMetrics.h"
#include "UI/Interface/MouseTransparency.h"

namespace Build::BuildingConstruction {

namespace TL = CEGUI::TLMetrics;

namespace {
// The least bytes of a saved icon without marks: its number and two empty names.
constexpr uint64_t IconBytes = 1 + 4 + 4;
// Of an icon on a row: its number and the row's floor.
constexpr uint64_t RowIconBytes = 1 + 2;

// Fractions are cut off towards zero: 12.9 becomes 12.
Tarnwick::Vector<short> ScreenPoint(const CEGUI::Vector2f& p) { return {short(p.d_x), short(p.d_y)}; }

// The cast is unchecked, so this may only be used on events that carry MouseEventArgs; Serialize
// builds such arguments by hand for OnPanelMouseLeaves.
const CEGUI::Vector2f& MousePosition(const CEGUI::EventArgs& args) {
    return static_cast<const CEGUI::MouseEventArgs&>(args).position;
}

bool IsLeftButton(const CEGUI::EventArgs& args) {
    return static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton;
}

CEGUI::Window* WindowOf(const CEGUI::EventArgs& args) {
    return static_cast<const CEGUI::WindowEventArgs&>(args).window;
}
} // namespace

// The panel gets the initial size before InitPanels runs, because InitPanels reads the panel's
// pixel width back as the bar's width. m_crews can still be null when the engine has none; the
// handlers that need it test for that.
BuildingCrewBar::BuildingCrewBar(int16_t bottomFloor, int16_t topFloor, int16_t groundFloor, CrewManagement* crews)
    : HudElement(bottomFloor, topFloor, groundFloor), m_barSize(InitialWidth, InitialHeight),
      m_crews(crews ? crews : GameEngine::GetInstance().GetCrewManagement()) {
    CrewPanel().setSize(TL::AbsoluteSize(m_barSize));
    InitPanels();
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

// The subscribers hold a bare pointer to this bar, so every connection must be cut before it dies.
// The icons' connections are kept apart in m_iconConnections, and ForgetIcons cuts those.
BuildingCrewBar::~BuildingCrewBar() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
    DisconnectAll();
    ForgetIcons();
}

// Looked up by name on each call and dereferenced untested: the widget must exist before the bar
// is constructed.
CEGUI::Window& BuildingCrewBar::CrewPanel() const { return *m_widgets->GetWidget(PanelName); }

CEGUI::Window& BuildingCrewBar::WaitingPanel() const { return *m_widgets->GetWidget(WaitingPanelName); }

void BuildingCrewBar::InitPanels() {
    CEGUI::Window& panel = CrewPanel();
    CEGUI::Window& waiting = WaitingPanel();
    SetMouseTransparent(&panel, true);
    SetMouseTransparent(&waiting, true);
    panel.setPosition(TL::AbsolutePoint(0, GetScaleTopOffset().d_y));
    // One row for each floor, both ends included: floors -2 to 5 make 5 + 2 + 1 = 8 rows. The
    // width must be read here, before the panel is given a relative size below.
    m_barSize =
        CEGUI::Sizef(panel.getPixelSize().d_width, GetFloorRowSize().d_y * float(m_topFloor - m_bottomFloor + 1));
    panel.setSize(TL::RelativeSize(1, 1));
    AddConnection(panel.subscribeEvent(CEGUI::Window::EventMouseButtonUp,
                                       CEGUI::Event::Subscriber(&BuildingCrewBar::OnPanelMouseUp, this)));
    AddConnection(panel.subscribeEvent(CEGUI::Window::EventMouseLeavesArea,
                                       CEGUI::Event::Subscriber(&BuildingCrewBar::OnPanelMouseLeaves, this)));
    AddConnection(panel.subscribeEvent(CEGUI::Window::EventMouseMove,
                                       CEGUI::Event::Subscriber(&BuildingCrewBar::OnPanelMouseMove, this)));
    AddConnection(
        waiting.subscribeEvent(CEGUI::Window::EventMouseLeavesArea,
                               CEGUI::Event::Subscriber(&BuildingCrewBar::OnUnassignedPanelMouseLeaves, this)));
}

CEGUI::Sizef BuildingCrewBar::GetSize() const { return CrewPanel().getPixelSize(); }
// Resizes the panel alone. m_barSize keeps its value, so FloorAtPoint's rows and the size that
// SetCollapsed(false) restores do not change.
void BuildingCrewBar::SetSize(const CEGUI::Sizef& size) { CrewPanel().setSize(TL::AbsoluteSize(size)); }
void BuildingCrewBar::SetWidth(float width) { CrewPanel().setWidth(TL::Absolute(width)); }
void BuildingCrewBar::SetHeight(float height) { CrewPanel().setHeight(TL::Absolute(height)); }
CEGUI::Vector2f BuildingCrewBar::GetPosition() const { return TL::GetAbsolutePosition(CrewPanel()); }
void BuildingCrewBar::SetPosition(const CEGUI::Vector2f& position) { TL::SetAbsolutePosition(CrewPanel(), position); }

void BuildingCrewBar::SetCollapsed(bool collapsed) {
    CrewPanel().setSize(collapsed ? TL::AbsoluteSize(0, 0) : TL::AbsoluteSize(m_barSize));
}

// During a drag (idle false) the icons are disabled, so that moves and releases reach the panel
// under them instead of the icon being dragged.
void BuildingCrewBar::SetIdle(bool idle) {
    SetMouseTransparent(&CrewPanel(), idle);
    // Reaches just the icons that hang in one of the two panels at this moment. An icon must be
    // put back into a panel before SetIdle(true), or it stays disabled.
    for (CEGUI::Window* panel : {&CrewPanel(), &WaitingPanel()})
        for (size_t i = 0; i < panel->getChildCount(); ++i) panel->getChildAtIdx(i)->setEnabled(idle);
    BuildingManager::GetInstance().HideControlBar(idle);
}

// Finds the free place by summing the widths of the other icons on the row. With two icons of 32
// pixels there, x is -64, and the new one stands to their left. The order in which icons are added
// is thus their order from right to left.
void BuildingCrewBar::AddIconToRow(CEGUI::Window* icon, int16_t floor) {
    CEGUI::Window& panel = CrewPanel();
    const float y = GetFloorPosition(floor).d_y;
    float x = 0;
    for (size_t i = 0; i < panel.getChildCount(); ++i) {
        CEGUI::Window* child = panel.getChildAtIdx(i);
        // The heights can be compared exactly because the icons on a row all got theirs from
        // GetFloorPosition. The icon itself is left out, in case it already hangs in the panel.
        if (child != icon && TL::GetAbsolutePosition(*child).d_y == y) x -= child->getPixelSize().d_width;
    }
    // Unclipped before it is placed: CEGUI sets the drawing's clip when the
    // window's screen area changes, not when its clipping does, and the
    // panel has no size.
    icon->setClippedByParent(false);
    // Makes x an offset from the panel's right edge, which is why it runs from 0 into the
    // negative.
    icon->setHorizontalAlignment(CEGUI::HA_RIGHT);
    panel.addChild(icon);
    icon->setPosition(TL::AbsolutePoint(x, y));
}

// Does nothing for an icon that hangs in neither panel, so callers need not check. With icons of
// 32 pixels at 0, -32 and -64, taking out the middle one moves the last from -64 to -32, while the
// one at 0 stays.
void BuildingCrewBar::RemoveIconFromRow(CEGUI::Window* icon) {
    CEGUI::Window* parent = icon->getParent();
    if (parent != &CrewPanel() && parent != &WaitingPanel()) return;
    const CEGUI::Vector2f removed = TL::GetAbsolutePosition(*icon);
    const float width = icon->getPixelSize().d_width;
    parent->removeChild(icon);
    for (size_t i = 0; i < parent->getChildCount(); ++i) {
        CEGUI::Window* child = parent->getChildAtIdx(i);
        const CEGUI::Vector2f p = TL::GetAbsolutePosition(*child);
        // Rows are matched within one pixel here, and only icons further left than the removed one
        // move.
        if (std::fabs(p.d_y - removed.d_y) <= 1.0f && p.d_x < removed.d_x)
            child->setPosition(TL::AbsolutePoint(p.d_x + width, p.d_y));
    }
}

// Searches by window, since the mouse events know only that; the handlers catch the exception for
// a window that is no longer an icon.
uint8_t BuildingCrewBar::GetCrewNumber(const CEGUI::Window* icon) const {
    for (const auto& [number, crewIcon] : m_icons)
        if (crewIcon->GetWindow() == icon) return number;
    throw CrewNumberNotFound();
}

// Null for a crew without an icon; the message handlers then ignore the crew, and loading refuses
// the row.
CEGUI::Window* BuildingCrewBar::IconOf(uint8_t crew) const {
    auto found = m_icons.find(crew);
    return found == m_icons.end() ? nullptr : found->second->GetWindow();
}

// Rows are counted down from the top floor. With 8 rows of 20 pixels and top floor 5, a point 45
// pixels below the panel's top lies in row int(2.25) = 2, which is floor 3.
int16_t BuildingCrewBar::FloorAtPoint(const CEGUI::Vector2f& point) const {
    const float relY = point.d_y - TL::GetAbsolutePosition(CrewPanel()).d_y;
    const int rows = m_topFloor - m_bottomFloor + 1;
    // Taken from m_barSize and not from the panel, whose own size follows its parent or is 0 when
    // collapsed.
    const float row = m_barSize.d_height / float(rows);
    if (relY < 0) throw PositionTooHigh();
    if (relY > float(rows) * row) throw PositionTooLow();
    return int16_t(m_topFloor - int(relY / row));
}

// Unlike FloorAtPoint this does not throw, so a drag may pass the ends of the rows. It measures
// from the top of the panel's parent, or from 0 without one; above and below may be null when the
// caller does not need the side.
int16_t BuildingCrewBar::ClampedFloorAt(const CEGUI::Vector2f& point, bool* above, bool* below) const {
    const CEGUI::Window* parent = CrewPanel().getParent();
    const float parentTop = parent ? parent->getUnclippedOuterRect().get().top() : 0.0f;
    return GetFloorAt(ScreenPoint(point), parentTop, above, below);
}

// Mode 0 sets the crew's rally point to the position, mode 1 clears it and leaves the position
// unused by this bar. No icon is touched here; that happens when the message comes back through
// HandleMessage.
void BuildingCrewBar::PostMoved(uint8_t crew, int32_t mode, const Tarnwick::Vector3D<float>& position) {
    CrewMessage moved(MSG_CREW_MOVED);
    moved.rallyCrew = crew;
    moved.action = mode;
    moved.point = position;
    Tarnwick::Messenger::GetInstance().Post(moved);
}

// Connections the crew already had are cut first, otherwise a click would run the handlers more
// than once.
void BuildingCrewBar::SubscribeIcon(uint8_t crew, CEGUI::Window* icon) {
    std::vector<CEGUI::Event::Connection>& connections = m_iconConnections[crew];
    for (CEGUI::Event::Connection& connection : connections) connection->disconnect();
    connections = {icon->subscribeEvent(CEGUI::Window::EventMouseButtonDown,
                                        CEGUI::Event::Subscriber(&BuildingCrewBar::OnIconPressed, this)),
                   icon->subscribeEvent(CEGUI::Window::EventMouseMove,
                                        CEGUI::Event::Subscriber(&BuildingCrewBar::OnIconMoved, this)),
                   icon->subscribeEvent(CEGUI::Window::EventMouseButtonUp,
                                        CEGUI::Event::Subscriber(&BuildingCrewBar::OnIconReleased, this))};
}

// Cuts the handlers before the map lets go of the icon. A number without an icon is harmless.
// m_dragged is not touched, so a caller that forgets the dragged icon must clear it.
void BuildingCrewBar::ForgetIcon(uint8_t crew) {
    auto connections = m_iconConnections.find(crew);
    if (connections != m_iconConnections.end()) {
        for (CEGUI::Event::Connection& connection : connections->second) connection->disconnect();
        m_iconConnections.erase(connections);
    }
    m_icons.erase(crew);
}

// ForgetIcon erases from m_icons, which would invalidate a running iterator; taking the first
// entry anew each time avoids that. The number is passed by value and so outlives its map entry.
void BuildingCrewBar::ForgetIcons() {
    while (!m_icons.empty()) ForgetIcon(m_icons.begin()->first);
}

// ---- icon handlers

bool BuildingCrewBar::OnIconPressed(const CEGUI::EventArgs& args) {
    // A press alone is not yet a drag; it becomes one in OnIconMoved, or a click in
    // OnIconReleased.
    if (IsLeftButton(args)) m_dragged = WindowOf(args);
    return true;
}

bool BuildingCrewBar::OnIconMoved(const CEGUI::EventArgs& args) {
    // SetIdle(false) disables the icon, so the moves that follow go to the panel and not here
    // again.
    if (m_dragged && WindowOf(args) == m_dragged) SetIdle(false);
    return true;
}

// Handles a press that ended without a drag, which counts as a click. A drag ends in
// OnPanelMouseUp instead, because the icon is disabled by then.
bool BuildingCrewBar::OnIconReleased(const CEGUI::EventArgs& args) {
    CEGUI::Window* icon = WindowOf(args);
    if (!IsLeftButton(args) || icon != m_dragged) return true;
    // A release ends the press: a later move over the icon starts no drag.
    m_dragged = nullptr;
    if (!m_crews) return true;
    try {
        const uint8_t number = GetCrewNumber(icon);
        // The crew may be gone while its icon still stands; the exception then ends the click
        // without effect.
        const Crew& crew = m_crews->GetCrew(number);
        GameEngine::GetInstance().SetCurrentFloor(crew.GetRallyBlock().floor);
        m_crews->SelectCrew(true, number, nullptr);
    } catch (const CrewManagement::UnknownCrew&) {
    } catch (const CrewNumberNotFound&) {}
    return true;
}

// ---- panel handlers

bool BuildingCrewBar::OnPanelMouseMove(const CEGUI::EventArgs& args) {
    // While dragging, the icon jumps from row to row as a preview; the crew itself is not moved
    // until the button is released.
    if (!m_dragged) return true;
    const CEGUI::Vector2f corner = m_dragged->getUnclippedOuterRect().get().getPosition();
    const int16_t iconFloor = ClampedFloorAt(corner, nullptr, nullptr);
    const int16_t mouseFloor = ClampedFloorAt(MousePosition(args), nullptr, nullptr);
    // Compares the row of the icon's top left corner with the row under the mouse, so the icon is
    // repacked only on a change of row and not on each move.
    if (iconFloor != mouseFloor) {
        RemoveIconFromRow(m_dragged);
        AddIconToRow(m_dragged, mouseFloor);
    }
    return true;
}

bool BuildingCrewBar::OnPanelMouseUp(const CEGUI::EventArgs& args) {
    if (!m_dragged || !IsLeftButton(args) || !m_crews) return true;
    try {
        const uint8_t number = GetCrewNumber(m_dragged);
        // The rally block keeps its place within the floor; only the floor is replaced by the one
        // under the mouse. m_dragged stays set until the posted message is handled.
        GridPosition block = m_crews->GetCrew(number).GetRallyBlock();
        block.floor = ClampedFloorAt(MousePosition(args), nullptr, nullptr);
        PostMoved(number, 0, GameScene::GetInstance().GetBlockCentre(block, false));
    } catch (const CrewManagement::UnknownCrew&) {
    } catch (const CrewNumberNotFound&) {}
    return true;
}

bool BuildingCrewBar::OnPanelMouseLeaves(const CEGUI::EventArgs& args) {
    if (!m_dragged) return true;
    bool below = false;
    ClampedFloorAt(MousePosition(args), nullptr, &below);
    // Leaving over the top or a side changes nothing and the drag goes on; only leaving under the
    // last row takes the crew off its floor.
    if (!below) return true;
    try {
        PostMoved(GetCrewNumber(m_dragged), 1, Tarnwick::Vector3D<float>(0, 0, 0));
    } catch (const CrewNumberNotFound&) {}
    return true;
}

bool BuildingCrewBar::OnUnassignedPanelMouseLeaves(const CEGUI::EventArgs&) {
    if (!m_dragged || !m_crews) return true;
    CEGUI::Window* icon = m_dragged;
    try {
        const uint8_t number = GetCrewNumber(icon);
        GameScene& scene = GameScene::GetInstance();
        GridPosition block = m_crews->GetCrew(number).GetRallyBlock();
        // The crew's rally block is moved to the floor of the site's origin, as a first row from
        // which the icon can be dragged on.
        block.floor = scene.WorldToBlock(scene.GetSiteOrigin()).floor;
        PostMoved(number, 0, scene.GetBlockCentre(block, false));
    } catch (const CrewManagement::UnknownCrew&) {
        return true;
    } catch (const CrewNumberNotFound&) {
        return true;
    }
    // Handling MSG_CREW_MOVED clears m_dragged and makes the bar idle. Both are set back, from the
    // copy taken above, so that the drag goes on over the rows with the button still down.
    m_dragged = icon;
    SetIdle(false);
    return true;
}

// ---- messages

bool BuildingCrewBar::IsInterestedIn(unsigned id) const {
    return id == MSG_CREW_CREATED || id == MSG_CREW_DELETED || id == MSG_CREW_MOVED;
}

void BuildingCrewBar::HandleMessage(const Tarnwick::Message& message) {
    // The cast is unchecked, so an id added to IsInterestedIn must belong to a CrewMessage too.
    const auto& crew = static_cast<const CrewMessage&>(message);
    switch (message.GetId()) {
    case MSG_CREW_CREATED: OnCrewCreated(crew.crew, crew.iconName); break;
    case MSG_CREW_DELETED: OnCrewDeleted(crew.crew); break;
    // A rally point set moves the crew's icon to its floor; one cleared leaves it waiting.
    case MSG_CREW_MOVED:
        // A moved message names its crew in rallyCrew, the other two in crew. Actions besides 0
        // and 1 are ignored.
        if (crew.action == 0)
            OnCrewMovedToFloor(crew.rallyCrew, crew.point);
        else if (crew.action == 1)
            OnCrewUnassigned(crew.rallyCrew);
        break;
    default: break;
    }
}

void BuildingCrewBar::OnCrewCreated(uint8_t number, const std::string& image) {
    // Number 0 gets no icon; OnCrewDeleted skips it in the same way.
    if (number == 0) return;
    auto icon = std::make_shared<CrewIcon>(number, image, CrewIcon::WindowNameOf(number));
    CEGUI::Window* window = icon->CreateWindow();
    // A crew announced twice keeps one icon, the newer.
    ForgetIcon(number);
    m_icons[number] = icon;
    SubscribeIcon(number, window);
    window->setClippedByParent(true);
    WaitingPanel().addChild(window);
}

void BuildingCrewBar::OnCrewDeleted(uint8_t number) {
    if (number == 0) return;
    CEGUI::Window* icon = IconOf(number);
    if (!icon) return;
    // Cleared first, since m_dragged must not point to a window whose icon is about to go. The row
    // is closed up next, while the window can still be found.
    if (icon == m_dragged) m_dragged = nullptr;
    RemoveIconFromRow(icon);
    ForgetIcon(number);
}

void BuildingCrewBar::OnCrewMovedToFloor(uint8_t number, const Tarnwick::Vector3D<float>& position) {
    CEGUI::Window* icon = IconOf(number);
    if (!icon) return;
    GameScene& scene = GameScene::GetInstance();
    Tarnwick::Vector3D<float> point = position;
    // A height of exactly 0 is raised to 10 before the block is looked up; other heights are taken
    // as they are.
    if (point.y == 0.0f) point.y = 10.0f;
    const GridPosition block = scene.WorldToBlock(point);
    RemoveIconFromRow(icon);
    // The site's own ground (its entry and its delivery area) is no floor to work on.
    bool onRow = true;
    // The cell is looked up on the ground floor alone, and where no node is found there the icon
    // still goes on the row.
    if (block.floor == scene.GetGroundFloor())
        if (const Lego* cell = scene.FindPartitionNode(block, RoomLayer::Default))
            onRow = cell->GetSettledTag() != 1 && cell->GetSettledTag() != 32;
    // Otherwise the icon hangs in neither panel and is not shown, but it stays in m_icons, so a
    // later message can place it.
    if (onRow) AddIconToRow(icon, block.floor);
    // Must follow AddIconToRow, because SetIdle enables just the icons that are in a panel.
    SetIdle(true);
    m_dragged = nullptr;
}

void BuildingCrewBar::OnCrewUnassigned(uint8_t number) {
    CEGUI::Window* icon = IconOf(number);
    if (!icon) return;
    RemoveIconFromRow(icon);
    // Undoes the unclipping done by AddIconToRow.
    icon->setClippedByParent(true);
    WaitingPanel().addChild(icon);
    SetIdle(true);
    m_dragged = nullptr;
}

// ---- save

void BuildingCrewBar::Serialize(Tarnwick::Serializer& s) {
    s.Mark("BuildingCrewBar");
    CEGUI::Window& panel = CrewPanel();
    CEGUI::Vector2f position = TL::GetAbsolutePosition(panel);
    s.SerializeInt(position.d_x);
    s.SerializeInt(position.d_y);
    s.SerializeInt(m_barSize.d_width);
    s.SerializeInt(m_barSize.d_height);
    panel.setPosition(TL::AbsolutePoint(position));
    // The panel's own size is not saved: saving and loading both set it relative to its parent,
    // and m_barSize carries the size of the rows.
    panel.setSize(TL::RelativeSize(1, 1));
    // Saving in the middle of a drag ends the drag. With the cursor under the rows, the handler
    // posts the unassignment as if the mouse had just left; elsewhere it posts nothing.
    if (s.IsWriting() && m_dragged) {
        CEGUI::MouseEventArgs leaving(&panel);
        leaving.position = panel.getGUIContext().getMouseCursor().getPosition();
        OnPanelMouseLeaves(leaving);
    }
    m_dragged = nullptr;

    s.Mark("BuildingCrewBar::SerializeMapCrewFloorIcons");
    uint32_t count = uint32_t(m_icons.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& [number, icon] : m_icons) {
            // The serializer takes references it can also write to, and a map key is const, so
            // copies are handed over.
            uint8_t crew = number;
            std::string image = icon->GetImageName(), window = icon->GetWindowName();
            s.SerializeByte(crew);
            s.ReadWriteString(image);
            s.ReadWriteString(window);
        }
    } else {
        // Checked before the count drives the loop: 10 icons need at least 10 * 9 = 90 bytes.
        s.RequireCount(count, IconBytes, "crew icons");
        ForgetIcons();
        for (uint32_t i = 0; i < count; ++i) {
            uint8_t crew = 0;
            std::string image, window;
            s.SerializeByte(crew);
            s.ReadWriteString(image);
            s.ReadWriteString(window);
            auto icon = std::make_shared<CrewIcon>(crew, image, window);
            // If the data names a crew twice, the later icon replaces the earlier one and its
            // handlers.
            ForgetIcon(crew);
            SubscribeIcon(crew, icon->CreateWindow());
            m_icons[crew] = icon;
        }
    }
    s.Mark("BuildingCrewBar::SerializeMapCrewFloorIcons_End");

    uint16_t onRows = 0;
    std::vector<std::pair<uint8_t, int16_t>> rows;
    if (s.IsWriting()) {
        const float top = GetScaleTopOffset().d_y, row = GetFloorRowSize().d_y;
        // The children come in the order they were added. Loading adds them in that order again,
        // so each row is packed as before.
        for (size_t i = 0; i < panel.getChildCount(); ++i) {
            CEGUI::Window* child = panel.getChildAtIdx(i);
            for (const auto& [number, icon] : m_icons)
                if (icon->GetWindow() == child) {
                    const float y = TL::GetAbsolutePosition(*child).d_y;
                    // The floor is worked out from the icon's height: with the rows starting at
                    // 10, rows of 20 and top floor 5, a y of 50 is 2 steps down, floor 3. Rounding
                    // absorbs small deviations, and a row height of 0 gives the top floor instead
                    // of a division by zero.
                    const int steps = row > 0 ? int(std::lround((y - top) / row)) : 0;
                    rows.emplace_back(number, int16_t(m_topFloor - steps));
                }
        }
        onRows = uint16_t(rows.size());
    }
    s.ReadWrite16(onRows);
    if (s.IsReading()) s.RequireCount(onRows, RowIconBytes, "crew icons on rows");
    // Gives the loop below entries to read into; when writing, the same loop goes over the rows
    // gathered above.
    if (s.IsReading()) rows.resize(onRows);
    for (auto& [crew, floor] : rows) {
        s.SerializeByte(crew);
        s.ReadWrite16(floor);
        if (!s.IsReading()) continue;
        CEGUI::Window* icon = IconOf(crew);
        if (!icon) s.Refuse("The crew icon " + std::to_string(crew) + " on a row, which has no icon,");
        AddIconToRow(icon, floor);
    }
    if (s.IsReading()) {
        // The icons of crews on no row wait in their panel.
        for (const auto& [number, icon] : m_icons)
            if (CEGUI::Window* window = icon->GetWindow(); window && !window->getParent()) {
                window->setClippedByParent(true);
                WaitingPanel().addChild(window);
            }
    }
    s.Mark("BuildingCrewBarEnd");
}

} // namespace Build::BuildingConstruction
