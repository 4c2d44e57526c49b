/*
 * Lays the organisation window's columns side by side in a fixed and a scrolling panel and decides
 * which of them show. Columns enter through AddColumn, which sorts them by key, links them to the
 * columns they exchange items with and runs ApplyFilters. That sets each column's visibility from
 * m_filters and ends in ArrangeColumns, which places the visible ones and drops those of deleted
 * crews. Crew messages and loading both take this path. Showing and closing the window pause and
 * resume the game through the services.
 */
#include "UI/Organization/OrganizationWindow.h"
#include <CEGUI/CEGUI.h>
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Messenger.h"
#include "Core/Save/SaveVersions.h"
#include "Serializer.h"
#include "StaticLayout.h"
#include "TLScrollablePane.h"
#include "Text/LocalizedWidgetManager.h"
#include "Tools/ExceptionLog.h"
#include "UI/Organization/OrganizationColumnFactory.h"
#include "UI/Organization/OrganizationColumnCrew.h"
#include "UI/Organization/OrganizationColumnOrder.h"
#include "UI/Organization/OrganizationControlBar.h"
#include "UI/Organization/PaneContentMover.h"
#include "UI/Items/IItem.h"

namespace Build {

namespace {

constexpr const char* RootWindowName = "IHMRoot";
// The space before the first column of a panel and after each one. ArrangeColumns also compares
// its cursor with it to tell that no fixed column is visible.
constexpr float Gap = 4.0f;

CEGUI::Window* Find(const std::string& name) { return Tarnwick::GUIWidgetHandler::GetInstance().GetWidget(name); }

// The stage after which no work is left.
constexpr int16_t NoWorkLeftStage = 3;

} // namespace

// ConnectDropTargets tries a newly added column as the source alone, so a pair of kinds stands
// here both ways round: with {CV, Crew} but no {Crew, CV}, a Crew column added after the CV column
// would match no rule. A match that is not one-way links both columns at once.
const std::vector<OrganizationWindow::DropRule>& OrganizationWindow::DropRules() {
    using K = ColumnKind;
    static const std::vector<DropRule> rules = {
        {K::CV, K::Crew, false},
        {K::Crew, K::CV, false},
        {K::Crew, K::Crew, false},
        {K::CV, K::Career, false},
        {K::Career, K::CV, false},
        {K::AdvisorCatalog, K::Advisor, false},
        {K::Advisor, K::AdvisorCatalog, false},
        {K::Vehicle, K::Vehicle, false},
        {K::VehicleCatalog, K::Vehicle, false},
        {K::Vehicle, K::VehicleCatalog, false},
        {K::Bonus, K::Bonus, false},
        {K::BonusCatalog, K::Bonus, false},
        {K::Bonus, K::BonusCatalog, false},
    };
    return rules;
}

OrganizationWindow::OrganizationWindow(const std::string& prefix, Services services)
    : m_prefix(prefix), m_services(std::move(services)) {
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    m_root = widgets.LoadLayout(Layout, m_prefix);
    m_columnsPanel = Find(m_prefix + "_columnsPanel");
    m_columnsPanelFrame = Find(m_prefix + "_columnsPanelFrame");
    m_fixedPanel = Find(m_prefix + "_columnsPanelFixed");
    if (widgets.HasWidget(RootWindowName)) widgets.GetWidget(RootWindowName)->addChild(m_root);
    // OnSized calls into the control bar, so the bar must exist before the resize event is
    // connected.
    m_controlBar = std::make_unique<ControlBar>(*this);
    AddConnection(m_root->subscribeEvent(CEGUI::Window::EventSized,
                                         CEGUI::Event::Subscriber(&OrganizationWindow::OnSized, this)));
    AddConnection(m_root->subscribeEvent(CEGUI::FrameWindow::EventCloseClicked,
                                         CEGUI::Event::Subscriber(&OrganizationWindow::OnCloseClicked, this)));
    m_root->setVisible(false);
    Tarnwick::Messenger::GetInstance().Subscribe(this);
    // The bar goes to the container's north border, the fixed columns to the west and the
    // scrolling frame to the centre. A panel already inside the container is left where it is, and
    // without such a StaticLayout the panels keep their places.
    if (auto* container = dynamic_cast<CEGUI::StaticLayout*>(Find(m_prefix + "_mainContainer"))) {
        if (m_controlBar->GetPanel()->getParent() != container)
            container->addChildWindowInBorder(m_controlBar->GetPanel(), CEGUI::StaticLayout::NorthBorder);
        if (m_fixedPanel->getParent() != container)
            container->addChildWindowInBorder(m_fixedPanel, CEGUI::StaticLayout::WestBorder);
        // The frame inside too: a click on a fixed column raises the container,
        // which must then hold the frame the drops look for.
        if (m_columnsPanelFrame->getParent() != container)
            container->addChildWindowInBorder(m_columnsPanelFrame, CEGUI::StaticLayout::CenterBorder);
    }
    Tarnwick::LocalizedWidgetManager::GetInstance().LocalizeWindow(m_root, m_prefix);
    m_controlBar->ResizePanels();
}

OrganizationWindow::~OrganizationWindow() {
    // Events and messages are cut first, so that none of them calls into the window while it comes
    // apart. The columns and the control bar then go while the root window still exists, since
    // their widgets hang in its tree.
    DisconnectAll();
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
    m_columns.clear();
    m_controlBar.reset();
    if (m_root && CEGUI::WindowManager::getSingletonPtr()) {
        if (CEGUI::Window* parent = m_root->getParent()) parent->removeChild(m_root);
        m_root->setVisible(false);
        Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(m_root, true);
    }
}

void OrganizationWindow::ReleaseItems() {
    for (const auto& column : m_columns) column->ReleaseItems();
}

float OrganizationWindow::GetPriority(unsigned) const { return 0.0f; }

bool OrganizationWindow::IsInterestedIn(unsigned id) const {
    // These ids and the cases of HandleMessage belong together: a message handled there has to be
    // listed here too.
    return id == MSG_CONSTRUCTION_STAGE_CHANGED || id == MSG_CREW_CREATED || id == MSG_CREW_DELETED;
}

void OrganizationWindow::HandleMessage(const Tarnwick::Message& message) {
    switch (message.GetId()) {
    case MSG_CONSTRUCTION_STAGE_CHANGED:
        // The stage travels in the block message's x. A hidden window is left alone, since Hide
        // would post the closed message once more.
        if (static_cast<const BlockMessage&>(message).x == NoWorkLeftStage && m_root->isVisible()) Hide();
        break;
    case MSG_CREW_CREATED: OnCrewCreated(static_cast<const CrewMessage&>(message).crew); break;
    case MSG_CREW_DELETED: OnCrewDeleted(static_cast<const CrewMessage&>(message).crew); break;
    default: break;
    }
}

bool OrganizationWindow::IsVisible() const { return m_root && m_root->isVisible(); }

void OrganizationWindow::Show() {
    // Shown again on another page, the game stays paused once: a second pause
    // would take the paused speed for the one to come back to on closing.
    const bool wasVisible = IsVisible();
    m_root->show();
    m_root->activate();
    m_root->moveToFront();
    SetColumnHeights();
    if (!wasVisible && m_services.pause) m_services.pause();
}

void OrganizationWindow::Hide() {
    // Read before hiding, because Closed resumes the game only if the window was showing. Hiding
    // an already hidden window still posts the closed message but does not resume a second time.
    const bool wasVisible = IsVisible();
    m_root->hide();
    Closed(wasVisible);
}

void OrganizationWindow::Closed(bool wasVisible) {
    Tarnwick::Message closed(MSG_ORGANIZATION_WINDOW_CLOSED);
    Tarnwick::Messenger::GetInstance().Post(closed);
    if (wasVisible && m_services.resume) m_services.resume();
}

bool OrganizationWindow::OnSized(const CEGUI::EventArgs&) {
    m_controlBar->ResizePanels();
    SetColumnHeights();
    return true;
}

bool OrganizationWindow::OnCloseClicked(const CEGUI::EventArgs&) {
    // The frame hides itself before it tells of its close button's click:
    // the window was shown, and the game it paused runs again.
    m_root->hide();
    Closed(true);
    return true;
}

void OrganizationWindow::SetColumnHeights() {
    // What the control bar leaves of the window, less 35 pixels: a window 700 high with a bar of
    // 100 gives columns of 565. It uses the current pixel sizes, so OnSized resizes the bar's
    // panels before it asks for this.
    const float height =
        m_root->getPixelSize().d_height - 15.0f - m_controlBar->GetPanel()->getPixelSize().d_height - 20.0f;
    for (const auto& column : m_columns) column->SetHeight(height);
}

// Keys grow from left to right: advisors and catalogues take 0 to 4, careers start at 5, and the
// crews' columns follow at careers + 5. With 3 careers, crew 1 gets 8 for its Crew column and 9
// for its vehicles, crew 2 gets 12 and 13. The result depends on the career and crew counts at the
// moment of the call. Without the services both counts are 0.
int32_t OrganizationWindow::ComputeSortKey(const IOrganizationColumn& column) const {
    const int32_t careers = m_services.workers ? m_services.workers->GetCareerCount() : 0;
    const int32_t crews = m_services.crews ? m_services.crews->GetCrewCount() : 0;
    const auto crew = [&column] { return int32_t(column.GetCrewNumber()); };
    switch (column.GetColumnKind()) {
    case ColumnKind::Career: {
        int32_t index = 0;
        try {
            if (m_services.workers) index = m_services.workers->GetCareerIndex(column.GetPrefix());
        } catch (const HumanResource::UnknownCareer&) {
            // A career the workforce does not know sorts behind the known ones: with 3 careers,
            // index 2 gives 7 and an unknown career gives 8.
            index = careers;
        }
        return index + 5;
    }
    case ColumnKind::Crew: return 4 * crew() - 4 + careers + 5;
    // Far above the crews' keys, which for crew 255 come to little more than a thousand plus the
    // careers, so the creation column sorts behind them.
    case ColumnKind::CrewCreation: return 1000000000;
    case ColumnKind::CV: return 2;
    case ColumnKind::Advisor: return 1;
    case ColumnKind::AdvisorCatalog: return 0;
    case ColumnKind::Vehicle: return 4 * crew() - 3 + careers + 5;
    case ColumnKind::VehicleCatalog: return 3;
    case ColumnKind::Bonus: return 4 * crew() - 2 + (crews - 1) + careers + 5;
    case ColumnKind::BonusCatalog: return 4;
    case ColumnKind::Order: return 4 * crew() - 1 + (crews - 1) + careers + 5;
    }
    return 0;
}

// Fixed and scrolling columns share one list, and the order holds within each group, not across
// the two. The new column goes before the first of its own group with a greater key. Among keys 5,
// 8 and 12, another 8 lands after the first 8, so equal keys keep the order in which they were
// added.
void OrganizationWindow::InsertColumn(const std::shared_ptr<IOrganizationColumn>& column) {
    column->SetSortKey(ComputeSortKey(*column));
    const uint32_t key = uint32_t(column->GetSortKey());
    for (auto at = m_columns.begin(); at != m_columns.end(); ++at)
        if (uint32_t((*at)->GetSortKey()) > key && (*at)->IsFixed() == column->IsFixed()) {
            m_columns.insert(at, column);
            return;
        }
    m_columns.push_back(column);
}

void OrganizationWindow::AddColumn(const std::shared_ptr<IOrganizationColumn>& column) {
    // Callers pass on what the factory gives them, so a null is turned away here, as is an Order
    // column.
    if (!column || column->GetColumnKind() == ColumnKind::Order) return;
    // A first place to the right of the last column in the same panel. It is looked up before
    // InsertColumn, after which the search could meet the new column itself. ArrangeColumns later
    // replaces the x of a visible column but keeps the y set below.
    float x = 1.0f;
    for (auto at = m_columns.rbegin(); at != m_columns.rend(); ++at)
        if ((*at)->IsFixed() == column->IsFixed() && (*at)->GetRoot()) {
            CEGUI::Window* root = (*at)->GetRoot();
            x = root->getPosition().d_x.d_offset + root->getPixelSize().d_width + 1.0f;
            break;
        }
    InsertColumn(column);
    if (CEGUI::Window* root = column->GetRoot()) {
        (column->IsFixed() ? m_fixedPanel : m_columnsPanel)->addChild(root);
        root->setPosition(CEGUI::UVector2(CEGUI::UDim(0, x), CEGUI::UDim(0, 5)));
        root->show();
    }
    ConnectDropTargets(*column);
    ApplyFilters();
}

// Takes the column's window off its panel and drops the list's share of the column. The object
// lives on while someone else holds a shared pointer to it.
void OrganizationWindow::RemoveColumn(const std::shared_ptr<IOrganizationColumn>& column) {
    if (!column) return;
    if (CEGUI::Window* root = column->GetRoot())
        if (CEGUI::Window* parent = root->getParent()) parent->removeChild(root);
    m_columns.remove(column);
}

void OrganizationWindow::ConnectDropTargets(IOrganizationColumn& column) {
    for (const auto& other : m_columns) {
        if (other.get() == &column) continue;
        for (const DropRule& rule : DropRules()) {
            if (rule.source != column.GetColumnKind() || rule.target != other->GetColumnKind()) continue;
            column.AddDropTargetColumn(*other);
            if (!rule.oneWay) other->AddDropTargetColumn(column);
        }
    }
}

bool OrganizationWindow::IsColumnRemovable(const IOrganizationColumn& column) {
    // All three must hold. A deleted crew's column that is not removable yet stays in the list,
    // and ArrangeColumns asks again the next time it runs.
    return column.IsCrewRelated() && column.IsCrewDeleted() && column.IsRemovable();
}

void OrganizationWindow::ArrangeColumns() {
    float fixedX = Gap, scrollingX = Gap;
    // The panes hear of their columns' moves once, after the last.
    PaneContentMover fixedMover, scrollingMover;
    for (auto at = m_columns.begin(); at != m_columns.end();) {
        IOrganizationColumn& column = **at;
        if (IsColumnRemovable(column)) {
            // The iterator steps on before the call, because RemoveColumn erases the list node it
            // stood on.
            RemoveColumn(*at++);
            continue;
        }
        // A hidden column takes no room and keeps its old position. Two visible columns 200 wide
        // land at 4 and 208 and leave the cursor at 412, closing gap included.
        if (column.IsVisible() && column.GetRoot()) {
            float& cursor = column.IsFixed() ? fixedX : scrollingX;
            CEGUI::Window* root = column.GetRoot();
            (column.IsFixed() ? fixedMover : scrollingMover)
                .Move(*root, CEGUI::UVector2(CEGUI::UDim(0, cursor), root->getPosition().d_y));
            cursor += root->getPixelSize().d_width + Gap;
        }
        ++at;
    }
    fixedMover.Finish();
    scrollingMover.Finish();
    // The cursor still equals Gap exactly when no visible fixed column has moved it, and the panel
    // then hides.
    m_fixedPanel->setVisible(fixedX != Gap);
    const float oldWidth = m_fixedPanel->getPixelSize().d_width;
    m_fixedPanel->setWidth(CEGUI::UDim(0, fixedX));
    // The scrolling frame gives up what the fixed panel gains: when that grows from 208 to 412,
    // the frame starts 204 further right and is 204 narrower, so its right edge stays put. A
    // negative growth hands the room back. The old width must be read before setWidth replaces it.
    const float growth = fixedX - oldWidth;
    m_columnsPanelFrame->setWidth(CEGUI::UDim(0, m_columnsPanelFrame->getPixelSize().d_width - growth));
    m_columnsPanelFrame->setXPosition(CEGUI::UDim(0, m_columnsPanelFrame->getPosition().d_x.d_offset + growth));
}

void OrganizationWindow::OnCrewCreated(uint8_t crew) {
    if (crew == 0) return;
    m_columns.remove_if([crew](const std::shared_ptr<IOrganizationColumn>& column) {
        return column->GetColumnKind() == ColumnKind::Crew && column->GetCrewNumber() == crew;
    });
    const std::string number = std::to_string(crew);
    // The factory may have no column for a kind. Each AddColumn applies the filters again, so a
    // crew with no entry in crewShown shows its columns through allCrews alone.
    for (ColumnKind kind : {ColumnKind::Crew, ColumnKind::Vehicle, ColumnKind::Bonus, ColumnKind::Order})
        if (auto column = OrganizationColumnFactory::CreateForCrew(*this, kind, crew)) AddColumn(column);
    SetColumnHeights();
    ArrangeColumns();
}

void OrganizationWindow::OnCrewDeleted(uint8_t crew) {
    // The columns are marked here and removed in ArrangeColumns, after the loop, since removing
    // one now would pull the list from under it. Those not removable yet stay behind, hidden.
    for (const auto& column : m_columns)
        if (column->IsCrewRelated() && column->GetCrewNumber() == crew) {
            column->SetVisible(false);
            column->MarkCrewDeleted();
        }
    ArrangeColumns();
}

void OrganizationWindow::SetScrollBarsOnTop(CEGUI::Window* pane, bool onTop) {
    // A pane of another type is passed over, and so is a scroll bar the pane does not have.
    auto* scrollable = dynamic_cast<CEGUI::TLScrollablePane*>(pane);
    if (!scrollable) return;
    if (CEGUI::Window* bar = scrollable->GetHorzScrollBar()) bar->setAlwaysOnTop(onTop);
    if (CEGUI::Window* bar = scrollable->GetVertScrollBar()) bar->setAlwaysOnTop(onTop);
}

// Each call moves the position by one hundredth of its range from 0 to 1, so it takes repeated
// calls during the drag to keep the pane scrolling. With the panel's right edge at 1200, x from
// 1191 to 1200 scrolls right and x from 0 to 9 scrolls left. The limits stop it at either end.
void OrganizationWindow::AutoScrollDuringDrag(float mouseX) {
    if (!IsVisible() || !CEGUI::StaticLayout::IsDraggingOperationInProgress()) return;
    auto* pane = dynamic_cast<CEGUI::ScrollablePane*>(m_columnsPanel);
    if (!pane) return;
    const float x = float(uint16_t(mouseX));
    const float right = m_columnsPanel->getUnclippedOuterRect().get().d_max.d_x;
    const float position = pane->getHorizontalScrollPosition();
    if (right - 10.0f < x && x <= right)
        pane->setHorizontalScrollPosition(std::min(1.0f, position + 0.01f));
    else if (x < 10.0f)
        pane->setHorizontalScrollPosition(std::max(0.0f, position - 0.01f));
}

std::string OrganizationWindow::GetVehicleItemName(uint8_t crew, const std::string& model, uint16_t vehicle) const {
    IOrganizationColumn* column = FindColumn(ColumnKind::Vehicle, crew);
    // A column prefix "P", model "M" and vehicle 12 give "P_M_12". Without a vehicle column for
    // the crew the name is empty.
    return column ? column->GetPrefix() + "_" + model + "_" + std::to_string(vehicle) : std::string();
}

// A negative crew takes the first column of the kind, whatever its crew. With a crew number, a
// column that belongs to no crew does not match.
IOrganizationColumn* OrganizationWindow::FindColumn(ColumnKind kind, int crew) const {
    for (const auto& column : m_columns)
        if (column->GetColumnKind() == kind &&
            (crew < 0 || (column->IsCrewRelated() && column->GetCrewNumber() == crew)))
            return column.get();
    return nullptr;
}

IOrganizationColumn* OrganizationWindow::FindColumn(const std::string& name) const {
    for (const auto& column : m_columns)
        if (column->GetPrefix() == name) return column.get();
    return nullptr;
}

void OrganizationWindow::ShowPage(int32_t page) { m_controlBar->ShowPage(page); }

// A crew's column shows either because all crews are on and its type is not hidden, or because its
// crew is switched on by itself. With vehicles hidden, allCrews on and crew 2 selected, all Crew
// columns show but only crew 2's vehicles. The advisors filter overrides this for vehicles and
// bonuses, not for Crew columns.
void OrganizationWindow::ApplyFilters() {
    const Filters& f = m_filters;
    const auto shown = [&f](int32_t type) { return f.hiddenTypes.count(type) == 0; };
    bool someCrew = false;
    // One selected crew is enough to bring back the worker, vehicle and bonus catalogues even when
    // their type is hidden, as long as the catalogue filter is on and the advisors are off.
    for (const auto& [crew, on] : f.crewShown) someCrew = someCrew || on;
    for (const auto& column : m_columns) {
        bool selected = false;
        if (column->IsCrewRelated()) {
            // A crew without an entry counts as not selected. The lookup adds none, so crewShown
            // is saved as it was set.
            const auto found = f.crewShown.find(column->GetCrewNumber());
            selected = found != f.crewShown.end() && found->second;
        }
        bool visible = false;
        switch (column->GetColumnKind()) {
        case ColumnKind::Career: visible = f.career; break;
        case ColumnKind::Crew: visible = (shown(Workers) && f.allCrews) || selected; break;
        case ColumnKind::CrewCreation: visible = shown(Workers) && f.allCrews; break;
        case ColumnKind::CV: visible = f.catalog && (shown(Workers) || someCrew) && !f.advisors; break;
        case ColumnKind::Advisor: visible = f.advisors; break;
        case ColumnKind::AdvisorCatalog: visible = f.catalog && f.advisors; break;
        case ColumnKind::Vehicle: visible = ((shown(Vehicles) && f.allCrews) || selected) && !f.advisors; break;
        case ColumnKind::VehicleCatalog: visible = f.catalog && (shown(Vehicles) || someCrew) && !f.advisors; break;
        case ColumnKind::Bonus: visible = ((shown(Bonuses) && f.allCrews) || selected) && !f.advisors; break;
        case ColumnKind::BonusCatalog: visible = f.catalog && (shown(Bonuses) || someCrew) && !f.advisors; break;
        case ColumnKind::Order: visible = ((shown(Orders) && f.allCrews) || selected) && !f.advisors; break;
        }
        column->SetVisible(visible);
    }
    ArrangeColumns();
}

void OrganizationWindow::SerializeColumns(Tarnwick::Serializer& s) {
    s.Mark("SerializeColumns_Begin");
    uint32_t count = uint32_t(m_columns.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        // A column takes its marks, kind, name and flags at least.
        s.RequireCount(count, 40, "organisation columns");
        m_columns.clear();
        // AddColumn sorts each column anew, so the saved order decides only between equal keys. It
        // also applies filters that are still those from before the load; Serialize applies the
        // loaded ones once it has read them.
        for (uint32_t i = 0; i < count; ++i) AddColumn(OrganizationColumnFactory::Create(*this, s));
    } else {
        for (const auto& column : m_columns) OrganizationColumnFactory::Write(s, *column);
    }
    s.Mark("SerializeColumns_End");
}

void OrganizationWindow::Serialize(Tarnwick::Serializer& s) {
    // The columns' items were the window's own before the item manager kept them.
    if (s.GetVersion() < SaveVersion::OrganizationItemsInManager)
        s.Refuse("An organisation window saved with its own items");
    // The same calls in the same order serve reading and writing, so the order of these lines is
    // the layout of the save. Moving or adding one changes what older saves are read as, unless
    // the version tells them apart.
    s.Mark("OrganizationWindow_Begin");
    std::string prefix = m_prefix;
    // When reading, the saved prefix lands in this local and is dropped; the window keeps the
    // prefix its widgets were created with.
    s.ReadWriteString(prefix);
    m_controlBar->Serialize(s);
    SerializeColumns(s);
    uint32_t hidden = uint32_t(m_filters.hiddenTypes.size());
    s.SerializeInt(hidden);
    if (s.IsReading()) {
        // Each hidden type is one 32-bit number, hence 4 as the least size of an entry. A type
        // listed twice is kept once.
        s.RequireCount(hidden, 4, "hidden item types");
        m_filters.hiddenTypes.clear();
        for (uint32_t i = 0; i < hidden; ++i) {
            int32_t type = 0;
            s.SerializeInt(type);
            m_filters.hiddenTypes.insert(type);
        }
    } else {
        for (int32_t type : m_filters.hiddenTypes) s.SerializeInt(type);
    }
    s.Mark("MapCollection");
    uint32_t shown = uint32_t(m_filters.crewShown.size());
    s.SerializeInt(shown);
    if (s.IsReading()) {
        // An entry is one byte for the crew and one for its flag. If a crew comes twice, the later
        // flag counts.
        s.RequireCount(shown, 2, "shown crews");
        m_filters.crewShown.clear();
        for (uint32_t i = 0; i < shown; ++i) {
            uint8_t crew = 0;
            bool on = false;
            s.SerializeByte(crew);
            s.SerializeByte(on);
            m_filters.crewShown[crew] = on;
        }
    } else {
        // The key of a map entry is const, while the serializer needs variables it could read
        // into, so copies are passed.
        for (auto entry : m_filters.crewShown) {
            uint8_t crew = entry.first;
            bool on = entry.second;
            s.SerializeByte(crew);
            s.SerializeByte(on);
        }
    }
    s.Mark("EndMapCollection");
    s.SerializeByte(m_filters.catalog);
    s.SerializeByte(m_filters.advisors);
    s.SerializeByte(m_filters.career);
    s.SerializeByte(m_filters.allCrews);
    if (s.IsReading()) {
        // This needs all the filters loaded, because the buttons are set from them. ApplyFilters
        // then replaces the visibility the columns got from the old filters while they were being
        // added.
        m_controlBar->RestoreButtons();
        ApplyFilters();
        ArrangeColumns();
    }
    bool visible = m_root->isVisible();
    // The position may be partly relative to the parent, so it is turned into pixels for the save.
    // When reading, these values are overwritten by the saved ones below.
    const CEGUI::Vector2f at = CEGUI::CoordConverter::asAbsolute(m_root->getPosition(), m_root->getParentPixelSize());
    float x = at.d_x, y = at.d_y;
    float width = m_root->getPixelSize().d_width, height = m_root->getPixelSize().d_height;
    s.SerializeByte(visible);
    s.SerializeInt(x);
    s.SerializeInt(y);
    s.SerializeInt(width);
    s.SerializeInt(height);
    if (s.IsReading()) {
        // Set directly and not through Show, so loading a visible window does not call the pause
        // service.
        m_root->setVisible(visible);
        // The area takes edges, not a size: x 100 and width 800 make a right edge of 900. The
        // window is placed in plain pixels from here on, and a changed size runs OnSized, which
        // fits the bar and the column heights.
        m_root->setArea(
            CEGUI::URect(CEGUI::UDim(0, x), CEGUI::UDim(0, y), CEGUI::UDim(0, x + width), CEGUI::UDim(0, y + height)));
    }
    s.Mark("OrganizationWindow_End");
}

} // namespace Build
