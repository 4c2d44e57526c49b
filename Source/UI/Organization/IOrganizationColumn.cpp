/*
 * Runs one column of the organisation window: its widgets, the stacking and sizing of its item
 * panels, drag and drop, and its part of the save. CreateWindow looks up the widgets that the
 * layout and event methods work on, so it comes before them. Changes to the items end in Relayout,
 * which stacks the panels and then sizes the column, and mostly in a call that lets the owner
 * arrange its columns again. While m_refreshing is set, the column is changing its items itself
 * and ignores their change messages.
 */
#include "UI/Organization/IOrganizationColumn.h"
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <map>
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ParameterMessage.h"
#include "DragEventArgs.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Message.h"
#include "Messenger.h"
#include "MultiImage.h"
#include "Serializer.h"
#include "StaticLayout.h"
#include "TLScrollablePane.h"
#include "Text/LocalizedWidgetManager.h"
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"
#include "UI/Items/IItem.h"
#include "UI/Items/ItemManager.h"
#include "UI/Items/ItemStringMessage.h"
#include "UI/Organization/OrganizationWindow.h"
#include "UI/Organization/PaneContentMover.h"

namespace Build {

namespace {

CEGUI::Window* Find(const std::string& name) { return Tarnwick::GUIWidgetHandler::GetInstance().GetWidget(name); }

float Width(const CEGUI::Window* window) { return window->getPixelSize().d_width; }
float Height(const CEGUI::Window* window) { return window->getPixelSize().d_height; }

void SetWidth(CEGUI::Window* window, float width) { window->setWidth(CEGUI::UDim(0, width)); }

// How much wider and taller the frame is than its pane: the pane stands in
// the frame's inner area, inside its border, and keeps the margin of its near
// edges at its far ones too; otherwise the frame's border cuts the pane's
// last rows and its bar.
CEGUI::Sizef FrameAllowance(const CEGUI::Window& frame, const CEGUI::Window& pane) {
    const CEGUI::Sizef outer = frame.getUnclippedOuterRect().get().getSize();
    const CEGUI::Sizef inner = frame.getUnclippedInnerRect().get().getSize();
    const CEGUI::Vector2f margin = CEGUI::CoordConverter::asAbsolute(pane.getPosition(), inner);
    // Border of both sides plus the pane's offset twice: an outer width of 220, an inner width of
    // 210 and an offset of 5 give 220 - 210 + 10 = 20.
    return CEGUI::Sizef(outer.d_width - inner.d_width + 2.0f * margin.d_x,
                        outer.d_height - inner.d_height + 2.0f * margin.d_y);
}

bool IsLeftButton(const CEGUI::EventArgs& args) {
    // The cast is unchecked, so this may only be given the arguments of a mouse event.
    return static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton;
}

void PassMouseToPanel(CEGUI::Window& window) {
    for (size_t i = 0; i < window.getChildCount(); ++i) {
        CEGUI::Window* child = window.getChildAtIdx(i);
        // Skipping a button skips its children as well, so nothing inside it lets the mouse
        // through.
        if (dynamic_cast<CEGUI::ButtonBase*>(child)) continue;
        child->setMousePassThroughEnabled(true);
        PassMouseToPanel(*child);
    }
}

} // namespace

IOrganizationColumn::IOrganizationColumn(OrganizationWindow& owner, const std::string& name)
    : m_owner(owner), m_name(name) {}

// The name stays empty and the mode provisional until Serialize reads both.
IOrganizationColumn::IOrganizationColumn(OrganizationWindow& owner) : m_owner(owner), m_displayMode(1) {}

IOrganizationColumn::~IOrganizationColumn() {
    DisconnectAll();
    // Without the window manager there is nothing left to destroy the widgets with. A virtual call
    // in a destructor stays in this class, so an override of DestroyWindow in a derived column is
    // not reached from here.
    if (CEGUI::WindowManager::getSingletonPtr()) DestroyWindow();
}

void IOrganizationColumn::SubscribeToMessenger() { Tarnwick::Messenger::GetInstance().Subscribe(this); }

void IOrganizationColumn::UnsubscribeFromMessenger() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

IItem* IOrganizationColumn::GetItem(const std::vector<std::string>& parameters) {
    static const std::map<std::string, int32_t> kinds = {
        {"_ItemWorker", IItem::KindWorker},
        {"_ItemAdvisor", IItem::KindAdvisor},
        {"_ItemVehicle", IItem::KindVehicle},
        {"_ItemVehicleCatalog", IItem::KindVehicleCatalog},
        {"_ItemCrewCreation", IItem::KindCrewCreation},
        {"_ItemBonus", IItem::KindBonus},
        {"_ItemBonusSlot", IItem::KindBonusSlot},
        {"_ItemWork", IItem::KindWork},
    };
    // An empty list is sent straight to end(), because front() on an empty vector is undefined.
    const auto kind = parameters.empty() ? kinds.end() : kinds.find(parameters.front());
    if (kind == kinds.end() || parameters.size() < 3) {
        Tarnwick::ExceptionLog::GetInstance().Trace("An organisation column asked for an item of no known kind");
        return nullptr;
    }
    // The failures caught here are logged and end in the null below, so callers must test the
    // result. Exceptions of other types pass through.
    try {
        return ItemManager::GetInstance().GetItem(kind->second, parameters);
    } catch (const std::exception& error) {
        Tarnwick::ExceptionLog::GetInstance().Trace(std::string("An organisation column's item was not made: ") +
                                                    error.what());
    } catch (const Tarnwick::Error& error) {
        Tarnwick::ExceptionLog::GetInstance().Trace("An organisation column's item was not made: " +
                                                    error.GetMessage());
    } catch (const VehiclePark::UnknownVehicle&) {
        Tarnwick::ExceptionLog::GetInstance().Trace("An organisation column's vehicle item names no vehicle");
    }
    return nullptr;
}

void IOrganizationColumn::HighlightItems(const Tarnwick::Message& message, int32_t advisorType) {
    const unsigned id = message.GetId();
    if (id != MSG_ADVISOR_HIGHLIGHT_ON && id != MSG_ADVISOR_HIGHLIGHT_OFF) return;
    // The cast is unchecked and relies on the id test above, which lets through just the two
    // highlight messages.
    const auto& highlight = static_cast<const ParameterMessage&>(message);
    if (highlight.GetAdvisorType() != advisorType) return;
    for (IItem* item : m_items)
        if (item->MatchesCriteria(highlight.GetParameters())) item->ShowMarkee(id == MSG_ADVISOR_HIGHLIGHT_ON);
}

CEGUI::StaticLayout* IOrganizationColumn::LayoutOf(const IItem& item) {
    return dynamic_cast<CEGUI::StaticLayout*>(item.GetWindow());
}

float IOrganizationColumn::GetPriority(unsigned) const { return 0.0f; }

bool IOrganizationColumn::IsInterestedIn(unsigned id) const { return id == MSG_ORGANIZATION_ITEM; }

void IOrganizationColumn::SetVisible(bool visible) {
    m_visible = visible;
    if (m_root) m_root->setVisible(visible);
}

void IOrganizationColumn::CreateWindow() {
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    m_root = widgets.LoadLayout(Layout, m_name);
    m_headerPanel = Find(m_name + "_headerPanel");
    m_headerIcon = Find(m_name + "_headerIcon");
    m_headerInfoPanel = Find(m_name + "_headerInfoPanel");
    m_maximizeButton = Find(m_name + "_maximizeButton");
    m_minimizeButton = Find(m_name + "_minimizeButton");
    m_columnPanelFrame = Find(m_name + "_columnPanelFrame");
    m_columnPanel = Find(m_name + "_columnPanel");
    // The header comes after the lookups because it is loaded into the header info panel, and
    // before UpdateTitle because a crew header ignores Fill until it is loaded.
    CreateHeader();
    UpdateTitle();
    SetIcon();
    // These are the buttons of normal mode. When a save is read, Serialize sets the mode
    // afterwards and with it the right button.
    m_maximizeButton->setVisible(true);
    m_minimizeButton->setVisible(false);
    SubscribeEvents();
    Tarnwick::LocalizedWidgetManager::GetInstance().LocalizeWindow(m_root, m_name);
}

void IOrganizationColumn::ReleaseItems() {
    for (IItem* item : m_items)
        if (CEGUI::Window* window = item->GetWindow(); m_columnPanel && window && window->isAncestor(m_columnPanel))
            window->getParent()->removeChild(window);
    m_items.clear();
}

void IOrganizationColumn::DestroyWindow() {
    // The item panels leave the pane before the root is destroyed, since CEGUI by default destroys
    // attached children along with their parent and the items would keep dangling windows.
    if (m_columnPanel)
        for (IItem* item : m_items)
            // The pane keeps its children in its content container.
            if (CEGUI::Window* window = item->GetWindow(); window && window->isAncestor(m_columnPanel))
                window->getParent()->removeChild(window);
    ClearItems(m_items);
    if (m_root) {
        if (CEGUI::Window* parent = m_root->getParent()) parent->removeChild(m_root);
        Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(m_root, true);
    }
    // With the pointers null, SetVisible, Relayout and SetHeight return or skip their widget work,
    // and a second DestroyWindow finds no widgets to take down.
    m_root = m_headerPanel = m_headerIcon = m_headerInfoPanel = nullptr;
    m_maximizeButton = m_minimizeButton = m_columnPanelFrame = m_columnPanel = nullptr;
}

void IOrganizationColumn::Relayout() {
    if (!m_columnPanel) return;
    // The items move first and the panel is sized once after: each change of
    // the pane's size or content lays all its items out again.
    PaneContentMover mover;
    // The top edge of the next panel in whole pixels: panels 40 and 60 high stand at 0 and 40, and
    // a third would start at 100. Items without a window take no room.
    uint16_t y = 0;
    for (IItem* item : m_items) {
        CEGUI::Window* window = item->GetWindow();
        if (!window) continue;
        mover.Move(*window, CEGUI::UVector2(CEGUI::UDim(0, 0), CEGUI::UDim(0, y)));
        window->setVisible(true);
        y = uint16_t(y + Height(window));
    }
    mover.Finish();
    SizePanels();
}

void IOrganizationColumn::SizePanels() {
    if (!m_columnPanel) return;
    // Every item stands at the left edge: the widest is the panel's width.
    float total = 0.0f, panelWidth = 0.0f;
    for (IItem* item : m_items)
        if (CEGUI::Window* window = item->GetWindow()) {
            total += Height(window);
            panelWidth = std::max(panelWidth, Width(window));
        }
    // Extra width is added only when the stack is higher than the panel. Items 120 wide and 500
    // high in total, in a panel 400 high, give 120 + 24 = 144; with a total of exactly 400 the
    // width stays 120. The panel's present height decides, and SetHeight does not redo this sum.
    const float allowance = total > Height(m_columnPanel) ? ScrollAllowance : 0.0f;
    const float frame = FrameAllowance(*m_columnPanelFrame, *m_columnPanel).d_width;
    if (!m_items.empty()) {
        SetWidth(m_columnPanel, panelWidth > 0.0f ? panelWidth + allowance : 0.0f);
        if (panelWidth > 0.0f) SetWidth(m_columnPanelFrame, panelWidth + allowance + frame);
        // If no item had a width, the frame was left as it was, and the header and the column
        // follow that present width.
        const float width = Width(m_columnPanelFrame);
        SetWidth(m_headerPanel, width);
        SetWidth(m_root, width);
        return;
    }
    // An empty column has no item to measure, so the mode picks a fixed width. With a frame
    // allowance of 20, the frame, header and root become 320 wide when large and 135 when normal.
    const float width = IsLarge() ? EmptyLargeWidth : EmptyNormalWidth;
    SetWidth(m_columnPanel, width);
    SetWidth(m_columnPanelFrame, width + frame);
    SetWidth(m_headerPanel, width + frame);
    SetWidth(m_root, width + frame);
}

void IOrganizationColumn::SetHeight(float height) {
    if (!m_root) return;
    m_root->setHeight(CEGUI::UDim(0, height - 25.0f));
    // A height of 700 with a header of 80 gives a root of 675 and a frame of 700 - 25 - 25 - 80 =
    // 570. With an allowance of 20 the panel gets 550. The frame is resized before its allowance
    // is measured, as the pane's offset may depend on the frame's size.
    const float frame = height - 25.0f - 25.0f - Height(m_headerPanel);
    m_columnPanelFrame->setHeight(CEGUI::UDim(0, frame));
    m_columnPanel->setHeight(CEGUI::UDim(0, frame - FrameAllowance(*m_columnPanelFrame, *m_columnPanel).d_height));
}

void IOrganizationColumn::SubscribeEvents() {
    // A pointer to a virtual member still calls the override, so a click in a crew column runs
    // CrewRelatedColumn's handler, which switches the header and then calls the one here.
    AddConnection(m_maximizeButton->subscribeEvent(
        CEGUI::Window::EventMouseClick, CEGUI::Event::Subscriber(&IOrganizationColumn::OnMaximizeClicked, this)));
    AddConnection(m_minimizeButton->subscribeEvent(
        CEGUI::Window::EventMouseClick, CEGUI::Event::Subscriber(&IOrganizationColumn::OnMinimizeClicked, this)));
    // CEGUI throws when an event is added to a window that already has it, hence the test here and
    // in SetItemDrag.
    if (!m_columnPanel->isEventPresent(CEGUI::StaticLayout::EventDrop))
        m_columnPanel->addEvent(CEGUI::StaticLayout::EventDrop);
    AddConnection(m_columnPanel->subscribeEvent(CEGUI::StaticLayout::EventDrop,
                                                CEGUI::Event::Subscriber(&IOrganizationColumn::OnDrop, this)));
}

bool IOrganizationColumn::OnMaximizeClicked(const CEGUI::EventArgs& args) {
    if (IsLeftButton(args)) SetLargeLayout();
    return true;
}

bool IOrganizationColumn::OnMinimizeClicked(const CEGUI::EventArgs& args) {
    if (IsLeftButton(args)) SetNormalLayout();
    return true;
}

void IOrganizationColumn::RefreshItems() {
    // With the flag set, OnItemChanged ignores the messages of the items changed in the loop, so
    // one layout at the end serves them all instead of one for each item.
    m_refreshing = true;
    for (IItem* item : m_items) item->SetDisplayMode(item->GetDisplayMode(), true);
    Relayout();
    m_owner.ArrangeColumns();
    m_refreshing = false;
}

void IOrganizationColumn::SetItemDrag(IItem& item) {
    CEGUI::StaticLayout* layout = LayoutOf(item);
    if (!layout) return;
    // The kind of column decides by item type whether the panel can be dragged; AddItem reads this
    // setting back to see whether the item needs drop targets.
    layout->SetDragAuthorized(IsDragAuthorized(item.GetItemType()));
    // A press on the panel's pictures and texts starts its drag too; its buttons keep their clicks.
    PassMouseToPanel(*layout);
    if (!layout->isEventPresent(CEGUI::StaticLayout::EventMyDrag)) layout->addEvent(CEGUI::StaticLayout::EventMyDrag);
    AddConnection(layout->subscribeEvent(CEGUI::StaticLayout::EventMyDrag,
                                         CEGUI::Event::Subscriber(&IOrganizationColumn::OnDragStarted, this)));
}

// Takes the list as it is: there is no test for null or for items already present, and neither the
// display mode nor the drop targets are set. Serialize sets the mode afterwards through the layout
// calls; for a single item, AddItem does all of this.
void IOrganizationColumn::AddItems(const std::list<IItem*>& items, bool relayout) {
    for (IItem* item : items) {
        SetItemDrag(*item);
        m_items.push_back(item);
        if (m_columnPanel && item->GetWindow()) m_columnPanel->addChild(item->GetWindow());
    }
    if (!relayout) return;
    Relayout();
    m_owner.ArrangeColumns();
}

void IOrganizationColumn::AddItem(IItem* item, bool relayout) {
    // A null item or one already in the list is ignored, so adding twice does not show it twice.
    if (!item || FindItem(item)) return;
    SetItemDrag(*item);
    if (LayoutOf(*item) && LayoutOf(*item)->IsDragAuthorized()) UpdateItemDropTargets(*item);
    // The old value is put back instead of false, so that adding an item in the middle of a
    // refresh does not let the column react to item messages before that refresh is over.
    const bool refreshing = m_refreshing;
    m_refreshing = true;
    item->SetDisplayMode(IsLarge() ? 1 : 0, false);
    m_refreshing = refreshing;
    m_items.push_back(item);
    if (m_columnPanel && item->GetWindow()) m_columnPanel->addChild(item->GetWindow());
    if (!relayout) return;
    Relayout();
    m_owner.ArrangeColumns();
}

void IOrganizationColumn::RemoveItem(IItem* item, bool relayout) {
    const auto found = std::find(m_items.begin(), m_items.end(), item);
    if (found == m_items.end()) return;
    auto* pane = dynamic_cast<CEGUI::ScrollablePane*>(m_columnPanel);
    // Read before the panel is taken out and set again after the layout, since both change the
    // pane's content and could move the list under the user.
    const float scroll = pane ? pane->getVerticalScrollPosition() : 0.0f;
    // A panel that hangs elsewhere by now, for instance in another column, stays there. The direct
    // parent has to do the removing, and that is the pane's content container, not the pane.
    if (m_columnPanel && item->GetWindow() && item->GetWindow()->isAncestor(m_columnPanel))
        item->GetWindow()->getParent()->removeChild(item->GetWindow());
    m_items.erase(found);
    // Unlike AddItem, this does not ask the owner to arrange the columns, so a caller that needs
    // the neighbours to close up has to do so itself.
    if (relayout) Relayout();
    if (pane) pane->setVerticalScrollPosition(scroll);
}

void IOrganizationColumn::SetLargeLayout() {
    if (m_headerInfoPanel) m_headerInfoPanel->setSize(CEGUI::USize(CEGUI::UDim(0, 200), CEGUI::UDim(0, 80)));
    // Set before Relayout, because SizePanels picks the width of an empty column by the mode.
    m_displayMode = 1;
    m_refreshing = true;
    for (IItem* item : m_items) item->SetDisplayMode(1, false);
    Relayout();
    m_owner.ArrangeColumns();
    m_refreshing = false;
    // One button is shown at a time, the one that leads to the other mode. The null tests let the
    // mode change while the column has no window.
    if (m_maximizeButton) m_maximizeButton->setVisible(false);
    if (m_minimizeButton) m_minimizeButton->setVisible(true);
}

// The counterpart of SetLargeLayout with a narrower info panel; a change to the order of steps in
// one belongs in the other too.
void IOrganizationColumn::SetNormalLayout() {
    if (m_headerInfoPanel) m_headerInfoPanel->setSize(CEGUI::USize(CEGUI::UDim(0, 160), CEGUI::UDim(0, 80)));
    m_displayMode = 0;
    m_refreshing = true;
    for (IItem* item : m_items) item->SetDisplayMode(0, false);
    Relayout();
    m_owner.ArrangeColumns();
    m_refreshing = false;
    if (m_maximizeButton) m_maximizeButton->setVisible(true);
    if (m_minimizeButton) m_minimizeButton->setVisible(false);
}

bool IOrganizationColumn::FindItem(const IItem* item) const {
    return std::find(m_items.begin(), m_items.end(), item) != m_items.end();
}

void IOrganizationColumn::UpdateItemDropTargets(IItem& item) {
    CEGUI::StaticLayout* layout = LayoutOf(item);
    if (!layout) return;
    // The targets are built anew from the column's set, so repeated calls do not pile them up on
    // the panel.
    layout->ClearDropTargets();
    for (CEGUI::Window* target : m_dropTargets) layout->AddDropTarget(target);
}

void IOrganizationColumn::AddDropTargetColumn(IOrganizationColumn& other) {
    // The other column must already have its window, because its panel is the target; without one
    // nothing is added. The loop brings the present items up to date, and later ones get their
    // targets in AddItem.
    if (other.m_columnPanel) m_dropTargets.insert(other.m_columnPanel);
    for (IItem* item : m_items) UpdateItemDropTargets(*item);
}

bool IOrganizationColumn::OnDragStarted(const CEGUI::EventArgs& args) {
    // Drop turns this back on for the pane the panel was dragged from.
    OrganizationWindow::SetScrollBarsOnTop(m_columnPanel, false);
    (void)args;
    return true;
}

bool IOrganizationColumn::OnDrop(const CEGUI::EventArgs& args) {
    // A source that is not a StaticLayout is ignored, though the event still counts as handled.
    auto* dragged = dynamic_cast<CEGUI::StaticLayout*>(static_cast<const CEGUI::DragEventArgs&>(args).source);
    if (!dragged) return true;
    Drop(*dragged);
    return true;
}

bool IOrganizationColumn::Drop(CEGUI::StaticLayout& dragged) {
    // The panel's parent is the content container of the pane it came from, so the grandparent is
    // that pane, often in another column than this one. This comes before OnItemDropped, which may
    // move the panel and so change its parent.
    if (CEGUI::Window* parent = dragged.getParent()) OrganizationWindow::SetScrollBarsOnTop(parent->getParent(), true);
    return OnItemDropped(dragged);
}

void IOrganizationColumn::OnItemChanged(const Tarnwick::Message& message) {
    // A mode the column sets itself is laid out by the column.
    if (message.GetId() != MSG_ORGANIZATION_ITEM || m_refreshing) return;
    const std::string& name = static_cast<const ItemStringMessage&>(message).GetText();
    // The message carries only the item's name, so a column that does not show that item finds
    // this out here and leaves its layout alone.
    const bool shown = std::any_of(m_items.begin(), m_items.end(),
                                   [&name](const IItem* item) { return item->GetRegisteredName() == name; });
    if (!shown) return;
    Relayout();
    m_owner.ArrangeColumns();
}

void IOrganizationColumn::AddHeaderImage(const std::string& imageset, const std::string& image) {
    auto* images = dynamic_cast<CEGUI::MultiImage*>(m_headerIcon);
    if (!images || image.empty()) return;
    // CEGUI knows an image of an imageset by the joined name, such as Advisors/ followed by the
    // image's name.
    const std::string full = imageset + "/" + image;
    if (!CEGUI::ImageManager::getSingleton().isDefined(full)) return;
    images->AddImage(imageset, image, 0, 0, 1.0f, CEGUI::MultiImage::ImageAlignment(9),
                     CEGUI::ColourRect(CEGUI::Colour(0u)));
}

void IOrganizationColumn::SetCrewIcon() {
    CrewManagement* crews = m_owner.GetServices().crews;
    if (!crews) return;
    // The base GetCrewNumber throws NotCrewRelated, so only kinds that override it may use this
    // icon.
    if (Crew* crew = crews->FindCrew(GetCrewNumber())) AddHeaderImage("Advisors", crew->GetIconName());
}

// One routine both writes and reads, so the order of its calls and marks is the save format. Items
// are stored by registered name alone, which means the item manager must already hold them when a
// column is read.
void IOrganizationColumn::Serialize(Tarnwick::Serializer& s) {
    s.Mark("IOrganizationColumn_Begin");
    s.ReadWriteString(m_name);
    bool visible = m_visible;
    s.SerializeByte(visible);
    // Always written as false and dropped on reading: the flag belongs to a running operation and
    // only keeps its place in the format.
    bool refreshing = false;
    s.SerializeByte(refreshing);
    s.SerializeInt(m_sortKey);
    s.SerializeInt(m_displayMode);
    s.SerializeByte(m_spare);
    s.SerializeByte(m_fixed);
    // The item list by registered name.
    uint32_t count = uint32_t(m_items.size());
    s.SerializeInt(count);
    std::list<IItem*> items;
    if (s.IsReading()) {
        // The count comes from the save, so it is checked before the loop relies on it.
        s.RequireCount(count, 12, "column items");
        for (uint32_t i = 0; i < count; ++i) {
            s.Mark("Item_Begin");
            std::string name;
            s.ReadWriteString(name);
            s.Mark("Item_End");
            IItem* item = ItemManager::GetInstance().FindItem(name);
            if (!item) s.Refuse("A column's item is unknown: " + name);
            items.push_back(item);
        }
    } else {
        for (IItem* item : m_items) {
            s.Mark("Item_Begin");
            std::string name = item->GetRegisteredName();
            s.ReadWriteString(name);
            s.Mark("Item_End");
        }
    }
    // The values read back are not used, because the layout call at the end sets the buttons from
    // the display mode.
    bool maximize = m_maximizeButton && m_maximizeButton->isVisible();
    bool minimize = m_minimizeButton && m_minimizeButton->isVisible();
    s.SerializeByte(maximize);
    s.SerializeByte(minimize);
    s.Mark("IOrganizationColumn_End");
    if (!s.IsReading()) return;
    m_visible = visible;
    if (m_displayMode != 0 && m_displayMode != 1) s.Refuse("A column's display mode is neither normal nor large");
    m_items.clear();
    // The widgets need the name read above as their prefix, and AddItems needs the panel created
    // here. AddItems skips its own layout, since the layout call for the saved mode lays
    // everything out once the items are in.
    CreateWindow();
    AddItems(items, false);
    UpdateTitle();
    if (IsLarge())
        SetLargeLayout();
    else
        SetNormalLayout();
}

} // namespace Build
