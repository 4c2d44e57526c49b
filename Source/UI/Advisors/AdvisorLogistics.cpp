/*
 * Lets the player edit a weekly plan of deliveries and waste removals on a calendar of weekday and
 * slot cells. Clicks, drags and drops change m_schedule, the advisor's own copy; OK assigns it to
 * the logistics' schedule and Cancel copies that one back. The selected element and m_materialType
 * decide which cells can be edited, so a change of either calls for a redraw. After an edit the
 * handlers redraw the cells concerned and call SetModified, which shows the Cancel button and
 * refreshes the selected element's values. Time messages move the marker of the current cell.
 */
#include "UI/Advisors/AdvisorLogistics.h"
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include "ButtonEx.h"
#include "Core/Keys/KeyShortcuts.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MaterialMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ParameterMessage.h"
#include "Core/Messages/TimeMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Shell/GameEngine.h"
#include "DragEventArgs.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Schedule/InputCommand.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Messenger.h"
#include "MultiImage.h"
#include "NodeItem.h"
#include "RadioButtonEx.h"
#include "Serializer.h"
#include "TLImageFill.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Advisors/AdvisorElementLogistics.h"
#include "UI/Advisors/AdvisorElementLogisticsMaterial.h"
#include "UI/Advisors/AdvisorElementLogisticsRecap.h"
#include "UI/Advisors/AdvisorElementLogisticsWaste.h"

namespace Build {

namespace {

// Compared with what GetMaterialCategory and, for the next line, GetType return, so these numbers
// must agree with the ones the logistics uses.
constexpr int32_t MaterialWaste = 5, MaterialExcavatedEarth = 6;
constexpr int32_t SortedWaste = 17, UnsortedWaste = 18, Engraved = 20;
// The milestone after which no work is left.
constexpr int16_t WorkOver = 3;
constexpr const char* RecapElement = "recpElement_459";

Tarnwick::GUIWidgetHandler& Widgets() { return Tarnwick::GUIWidgetHandler::GetInstance(); }

// CEGUI's image manager throws for an unknown name, so the names put together in DrawCell must
// exist in the imageset for each material that can be planned.
const CEGUI::Image* Image(const std::string& name) {
    return &CEGUI::ImageManager::getSingleton().get("Advisors/" + name);
}

// The setter comes as a member pointer, so one helper serves the four button states. Stretching
// both ways makes the image fill the cell whatever its size.
void SetStateImage(CEGUI::ButtonEx& cell, void (CEGUI::ClassicPushButton::*set)(const CEGUI::TLImageFill*),
                   const std::string& name) {
    CEGUI::TLImageFill fill;
    fill.setImage(Image(name));
    fill.setHorzFormatting(CEGUI::HF_STRETCHED);
    fill.setVertFormatting(CEGUI::VF_STRETCHED);
    (cell.*set)(&fill);
}

void AddCellImage(CEGUI::ButtonEx& cell, const std::string& name, int x, int y, int alignment) {
    cell.AddImage(Image(name), x, y, 1.0f, CEGUI::MultiImage::ImageAlignment(alignment),
                  CEGUI::ColourRect(CEGUI::Colour(0u)));
}

// The materials whose planned cells say that they come again every week.
bool Repeats(int32_t type) { return type >= 1 && type <= 21; }

} // namespace

// The class shares its name with the advisor type's enumerator: the type is Build::AdvisorLogistics.
AdvisorLogistics::AdvisorLogistics() : Advisor(Build::AdvisorLogistics), m_materialType(MaterialNone) {
    // May be null: the methods that use it test it first.
    m_logistics = GameEngine::GetInstance().GetLogistics();
    BindHudButton(ButtonName, KeyShortcuts::Show_Advisor_Logistics);
    Create(WindowName, Imageset, "AdvisorSmall06");
    Subscribe();
}

AdvisorLogistics::~AdvisorLogistics() {
    // Both groups of connections go first, so that destroying the windows below cannot call back
    // into this object.
    DisconnectConnections(true);
    DisconnectConnections(false);
    // When CEGUI has already shut down, there are no windows left to destroy.
    if (!CEGUI::WindowManager::getSingletonPtr()) return;
    if (m_calendarRoot) {
        if (m_calendar)
            while (m_calendar->getChildCount() > 0) Widgets().DestroyWidget(m_calendar->getChildAtIdx(0), false);
        Widgets().DestroyWidget(m_calendarRoot, false);
    }
    if (m_cancelRoot) Widgets().DestroyWidget(m_cancelRoot, true);
}

// The order matters: the calendar must exist before SetDetailsLayout, which hangs it into the
// details, and the Cancel layout before its click is connected. Cancel starts hidden, as there is
// nothing to undo until SetModified(true).
void AdvisorLogistics::Initialize() {
    BuildCalendar();
    LoadDetailsLayout(DetailsLayout);
    SetDetailsLayout(DetailsLayout);
    m_cancelRoot = Widgets().LoadLayout(CancelLayout, GetWindowName());
    GetWidget("_buttonOKContainer")->addChild(m_cancelRoot);
    AddConnection(GetWidget("_buttonOK")->subscribeEvent(CEGUI::Window::EventMouseButtonUp,
                                                         CEGUI::Event::Subscriber(&AdvisorLogistics::OnOkClicked, this)),
                  false);
    AddConnection(m_cancelRoot->subscribeEvent(CEGUI::Window::EventMouseButtonUp,
                                               CEGUI::Event::Subscriber(&AdvisorLogistics::OnCancelClicked, this)),
                  false);
    m_cancelRoot->hide();
    ReadCriteriaTree(TreeFile);
}

// Cells are added slot by slot, with the weekdays inside, and GetCell finds them by that order
// alone. Swapping the loops, or putting another child into the calendar before them, would make it
// return the wrong cells.
void AdvisorLogistics::BuildCalendar() {
    m_calendarRoot = Widgets().LoadLayout(CalendarLayout, GetWindowName());
    m_calendar = Widgets().GetWidget(GetWindowName() + "_calendar");
    const CEGUI::Sizef size = m_calendarRoot->getPixelSize();
    const float width = size.d_width / float(LogisticsSchedule::Weekdays);
    const float height = size.d_height / float(LogisticsSchedule::Slots);
    for (int32_t s = 0; s < LogisticsSchedule::Slots; ++s)
        for (int32_t d = 0; d < LogisticsSchedule::Weekdays; ++d) {
            // Weekday first, then slot: day 2 and slot 1 give "_calendarItem21".
            char suffix[32];
            std::snprintf(suffix, sizeof suffix, "%s%d%d", "_calendarItem", d, s);
            auto* cell = static_cast<CEGUI::ButtonEx*>(CreateWidget("TambleLook/ButtonEx", suffix));
            // The button's own look is off; what a cell shows comes from DrawCell.
            cell->setStandardImageryEnabled(false);
            cell->SetDragAuthorized(true);
            cell->AddDropTarget(m_calendar);
            // Positions and sizes are plain pixels, with no relative part. CellOf divides one by
            // the other to find the weekday and slot again, so a cell must stay on this grid.
            cell->setPosition(CEGUI::UVector2(CEGUI::UDim(0, width * float(d)), CEGUI::UDim(0, height * float(s))));
            cell->setSize(CEGUI::USize(CEGUI::UDim(0, width), CEGUI::UDim(0, height)));
            AddConnection(cell->subscribeEvent(CEGUI::ButtonEx::EventDropCancel,
                                               CEGUI::Event::Subscriber(&AdvisorLogistics::OnCellDropCancelled, this)),
                          false);
            AddConnection(cell->subscribeEvent(CEGUI::Window::EventMouseClick,
                                               CEGUI::Event::Subscriber(&AdvisorLogistics::OnCellClicked, this)),
                          false);
            AddConnection(cell->subscribeEvent(CEGUI::Window::EventMouseDoubleClick,
                                               CEGUI::Event::Subscriber(&AdvisorLogistics::OnCellDoubleClicked, this)),
                          false);
            m_calendar->addChild(cell);
            // Only possible after addChild, as DrawCell looks the cell up among the calendar's
            // children.
            DrawCell(d, s);
        }
    // The cells name the calendar as their drop target, so it needs the drop event of a ButtonEx.
    // CEGUI throws when an event is added twice, hence the test.
    if (!m_calendar->isEventPresent(CEGUI::ButtonEx::EventDrop)) m_calendar->addEvent(CEGUI::ButtonEx::EventDrop);
    AddConnection(m_calendar->subscribeEvent(CEGUI::ButtonEx::EventDrop,
                                             CEGUI::Event::Subscriber(&AdvisorLogistics::OnCalendarDrop, this)),
                  false);
}

// The calendar is one window shared by the layouts. It is taken out before the base switches, so
// that it does not go with the old layout, and then put into the new one's root. The recap layout
// goes without it.
void AdvisorLogistics::SetDetailsLayout(const std::string& name) {
    if (m_calendarRoot && m_calendarRoot->getParent()) m_calendarRoot->getParent()->removeChild(m_calendarRoot);
    Advisor::SetDetailsLayout(name);
    if (name == RecapLayout || !m_calendarRoot) return;
    CEGUI::Window* frame = GetWidget("_detailsFrame");
    if (frame->getChildCount() > 0) frame->getChildAtIdx(0)->addChild(m_calendarRoot);
}

// Makes the elements from the logistics' materials: one of category 5 gets a waste element, one of
// category 6 both a waste and a delivery element, and the others a delivery element. Type 17 in
// category 5 gets neither. The recap element is added even when there is no logistics.
void AdvisorLogistics::ReadCriteriaTree(const std::string& fileName) {
    Advisor::ReadCriteriaTree(fileName);
    if (m_logistics) {
        for (const auto& material : m_logistics->GetMaterials()) {
            const int32_t category = material->GetMaterialCategory();
            const int32_t type = material->GetType();
            const std::string& name = material->GetName();
            const std::string& text = material->GetText();
            const std::string icon = "Material" + name;
            const bool waste = (category == MaterialWaste && type != SortedWaste) || category == MaterialExcavatedEarth;
            if (waste)
                AddMaterialElement(new AdvisorElementLogisticsWaste("Waste_" + text, icon, WasteLayout, this, name,
                                                                    material->GetDescription()),
                                   type);
            if (category != MaterialWaste)
                AddMaterialElement(new AdvisorElementLogisticsMaterial("Material_" + text, icon, DetailsLayout, this,
                                                                       name, material->GetDescription()),
                                   type);
        }
    }
    AddElement(new AdvisorElementLogisticsRecap(RecapElement, "RecapList", RecapLayout, this));
}

void AdvisorLogistics::AddMaterialElement(AdvisorElementLogistics* element, int32_t materialType) {
    AddElement(element);
    // A removal is filed under waste whatever the material's own category: category 6 becomes 5
    // for its waste element but stays 6 for its delivery element. OnCellDoubleClicked builds its
    // criteria by the same rule, and the two must agree for the search to find the element.
    const int32_t category = element->GetCommandKind() == ICommand::KindOutput
                                 ? MaterialWaste
                                 : (m_logistics ? m_logistics->GetMaterialCategory(materialType) : MaterialCategoryNone);
    element->SetCriterion("command_type", element->GetCommandKind() == ICommand::KindOutput ? "output" : "input");
    element->SetCriterion("material_type", element->GetMaterialName());
    element->SetCriterion("material_category", Logistics::GetStringFromMaterialCategory(category));
}

// The first matching command element sets the kind for the whole list: if it is a removal, later
// deliveries that match are left out. Elements that are not commands are listed either way, and
// one without a window is skipped.
void AdvisorLogistics::FillElementList(const Criteria& criteria) {
    int kind = -1;
    for (size_t i = 0; i < GetElementCount(); ++i) {
        AdvisorElement* element = GetElementAt(i);
        if (!element->Matches(criteria, 2)) continue;
        auto* command = dynamic_cast<AdvisorElementLogistics*>(element);
        if (command && command->IsCommandElement()) {
            // One node never shows deliveries and removals together.
            if (kind < 0) kind = command->GetCommandKind();
            if (command->GetCommandKind() != kind) continue;
        }
        if (CEGUI::Window* window = element->GetWindow()) GetWidget("_list")->addChild(window);
    }
}

// ---- the calendar

CEGUI::ButtonEx* AdvisorLogistics::GetCell(int32_t weekday, int32_t slot) const {
    // With 5 weekdays, day 2 of slot 1 is child 7. A negative sum turns into a huge size_t and
    // fails the test below. Only the sum is tested, so the weekday itself must be in range, or it
    // would name a cell of another row.
    const size_t index = size_t(weekday + LogisticsSchedule::Weekdays * slot);
    if (!m_calendar || index >= m_calendar->getChildCount()) return nullptr;
    return dynamic_cast<CEGUI::ButtonEx*>(m_calendar->getChildAtIdx(index));
}

void AdvisorLogistics::DrawAllCells() {
    for (int32_t d = 0; d < LogisticsSchedule::Weekdays; ++d)
        for (int32_t s = 0; s < LogisticsSchedule::Slots; ++s) DrawCell(d, s);
}

// Redraws a cell from the plan, the selection and the current time. Call it after any of these has
// changed, for it reads them and keeps nothing itself.
void AdvisorLogistics::DrawCell(int32_t weekday, int32_t slot) {
    CEGUI::ButtonEx* cell = GetCell(weekday, slot);
    if (!cell) return;
    const LogisticsSchedule::Key key{weekday, slot};
    // Images pile up on a cell, so the old ones go first.
    cell->ClearImages();
    CEGUI::Window* unique = HasWidget("_uniq") ? GetWidget("_uniq") : nullptr;
    if (!m_schedule.HasCommand(key)) {
        SetStateImage(*cell, &CEGUI::ClassicPushButton::setNormalImage, "LocMaterialNormal");
        SetStateImage(*cell, &CEGUI::ClassicPushButton::setHoverImage, "LocMaterialFocus");
        SetStateImage(*cell, &CEGUI::ClassicPushButton::setPushedImage, "LocMaterialPushed");
        SetStateImage(*cell, &CEGUI::ClassicPushButton::setDisabledImage, "LocMaterialDesactived");
        if (unique) unique->hide();
    } else {
        const ICommand& command = m_schedule.GetCommand(key);
        // A planned cell that the selected element cannot edit is drawn grey and looks the same
        // when hovered or pushed. With no command element selected, that holds for all planned
        // cells.
        const bool editable = IsCellEditable(weekday, slot);
        const std::string& name = Logistics::GetStringFromMaterialType(command.GetType());
        const std::string grey = editable ? "" : "Grey";
        SetStateImage(*cell, &CEGUI::ClassicPushButton::setNormalImage, editable ? "LocMaterialNormal" : "LocMaterialDesactived");
        SetStateImage(*cell, &CEGUI::ClassicPushButton::setHoverImage, editable ? "LocMaterialFocus" : "LocMaterialDesactived");
        SetStateImage(*cell, &CEGUI::ClassicPushButton::setPushedImage, editable ? "LocMaterialPushed" : "LocMaterialDesactived");
        SetStateImage(*cell, &CEGUI::ClassicPushButton::setDisabledImage, "LocMaterialDesactived");
        if (command.GetKind() == ICommand::KindOutput) {
            AddCellImage(*cell, "LocMaterialBucket" + name + grey, 0, 0, CEGUI::MultiImage::Center);
        } else {
            AddCellImage(*cell, "LocMaterialCar" + grey, 0, 0, CEGUI::MultiImage::Center);
            AddCellImage(*cell, "LocMaterial" + name + grey, 0, 0, CEGUI::MultiImage::Center);
            const int32_t category = m_logistics ? m_logistics->GetMaterialCategory(command.GetType()) : MaterialWaste;
            // No steps means no delivery marks, and the test also keeps the division below from
            // dividing by 0.
            const int32_t parts = LogisticsSchedule::QuantitySteps(category);
            if (parts != 0 && m_logistics) {
                // Each mark stands for one step of the full quantity. With a full quantity of 12
                // in 4 parts the step is 3; for a quantity of 6, marks 0 and 1 (0 and 3) are lit,
                // while marks 2 and 3 (6 and 9) are grey.
                const int32_t step = m_logistics->GetMaterial(command.GetType())->GetFullQuantity() / parts;
                const float width = Image("LocMaterialDelivery")->getRenderedSize().d_width;
                const int32_t quantity = static_cast<const InputCommand&>(command).GetQuantity();
                // The marks spread around the middle by whole widths: 3 parts stand at -1, 0 and
                // 1, and 4 parts at -2, -1, 0 and 1.
                for (int32_t i = 0; i < parts; ++i)
                    AddCellImage(*cell, std::string("LocMaterialDelivery") + (i * step >= quantity ? "Grey" : ""),
                                 int(float(i - parts / 2) * width), -3, CEGUI::MultiImage::Bottom);
            }
        }
        if (unique) {
            unique->setVisible(Repeats(command.GetType()));
            if (Repeats(command.GetType())) {
                unique->setText(Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string("_2008")));
                unique->setProperty("TextColours", CEGUI::PropertyHelper<CEGUI::ColourRect>::toString(
                                                       CEGUI::ColourRect(CEGUI::Colour(UniqueTextColour))));
            }
        }
    }
    // Applies to empty and planned cells alike; the marker goes away when the cell is redrawn
    // after m_currentCell has moved on.
    if (key == m_currentCell) AddCellImage(*cell, "LocMaterialMarkee", 0, 0, CEGUI::MultiImage::Left);
}

// Null when nothing is selected or when the selected element is not a command, so callers must
// test the result.
AdvisorElementLogistics* AdvisorLogistics::GetSelectedCommandElement() const {
    auto* element = dynamic_cast<AdvisorElementLogistics*>(GetSelectedElement());
    return element && element->IsCommandElement() ? element : nullptr;
}

// An empty cell takes a command from whichever command element is selected. A planned one must
// match in material and in kind, because one material can have both a delivery and a waste
// element. True also guarantees that GetSelectedCommandElement is not null, which OnCellClicked
// relies on.
bool AdvisorLogistics::IsCellEditable(int32_t weekday, int32_t slot) const {
    const AdvisorElementLogistics* element = GetSelectedCommandElement();
    if (!element) return false;
    const LogisticsSchedule::Key key{weekday, slot};
    if (!m_schedule.HasCommand(key)) return true;
    const ICommand& command = m_schedule.GetCommand(key);
    return command.GetType() == m_materialType && command.GetKind() == element->GetCommandKind();
}

void AdvisorLogistics::SelectMaterial(int32_t type) {
    // Set before the redraw, since IsCellEditable compares the cells with it.
    m_materialType = type;
    m_materialName = Logistics::GetStringFromMaterialType(type);
    if (type != MaterialNone) DrawAllCells();
}

// Leaves the cells as they are drawn; they change at the next redraw.
void AdvisorLogistics::DeselectMaterial() {
    m_materialType = MaterialNone;
    m_materialName.clear();
}

// Turns a cell's window back into weekday and slot: at x 80 with a width of 40 it is weekday 2. A
// window that is not a child of the calendar, null included, gives false. The cell may have been
// written even when the result is false, so use it only after true.
bool AdvisorLogistics::CellOf(const CEGUI::Window* window, LogisticsSchedule::Key& cell) const {
    if (!window || !m_calendar || window->getParent() != m_calendar) return false;
    const CEGUI::Vector2f position =
        CEGUI::CoordConverter::asAbsolute(window->getPosition(), m_calendar->getPixelSize());
    const CEGUI::Sizef size = window->getPixelSize();
    if (size.d_width <= 0.0f || size.d_height <= 0.0f) return false;
    cell = {int32_t(position.d_x / size.d_width), int32_t(position.d_y / size.d_height)};
    return cell.first >= 0 && cell.first < LogisticsSchedule::Weekdays && cell.second >= 0 &&
           cell.second < LogisticsSchedule::Slots;
}

bool AdvisorLogistics::OnCellClicked(const CEGUI::EventArgs& args) {
    const auto& mouse = static_cast<const CEGUI::MouseEventArgs&>(args);
    // Only single clicks count, so the second click of a double click does not change the quantity
    // again.
    if ((mouse.button != CEGUI::LeftButton && mouse.button != CEGUI::RightButton) || mouse.clickCount != 1) return true;
    LogisticsSchedule::Key cell;
    // The order of the tests matters: CellOf fills the cell that IsCellEditable then reads.
    if (!CellOf(mouse.window, cell) || !IsCellEditable(cell.first, cell.second) || !m_logistics) return true;
    const AdvisorElementLogistics* element = GetSelectedCommandElement();
    // The right button is passed on as the last argument, so the schedule decides what either
    // button does to the command. The logistics' own schedule is untouched until OK.
    m_schedule.Adjust(*m_logistics->GetMaterial(m_materialType), cell, element->GetCommandKind(),
                      mouse.button == CEGUI::RightButton);
    DrawCell(cell.first, cell.second);
    SetModified(true);
    return true;
}

// On a planned cell that cannot be edited now, selects the element the command belongs to, so that
// the cell becomes editable. Empty and editable cells are left alone.
bool AdvisorLogistics::OnCellDoubleClicked(const CEGUI::EventArgs& args) {
    const auto& mouse = static_cast<const CEGUI::MouseEventArgs&>(args);
    if (mouse.button != CEGUI::LeftButton || mouse.clickCount != 2) return true;
    LogisticsSchedule::Key cell;
    if (!CellOf(mouse.window, cell) || !m_logistics) return true;
    if (IsCellEditable(cell.first, cell.second) || !m_schedule.HasCommand(cell)) return true;
    const ICommand& command = m_schedule.GetCommand(cell);
    const int32_t type = command.GetType();
    const bool removal = command.GetKind() == ICommand::KindOutput;
    ParameterMap criteria(0);
    // A removal of type 20 is first searched for as type 18; the loop below then selects the
    // button of the type 20 removal element itself.
    criteria.Set("material_type", Logistics::GetStringFromMaterialType(removal && type == Engraved ? UnsortedWaste : type));
    criteria.Set("material_category",
                 Logistics::GetStringFromMaterialCategory(removal ? MaterialWaste : m_logistics->GetMaterialCategory(type)));
    criteria.Set("command_type", removal ? "output" : "input");
    SelectElementMatching(criteria);
    if (removal && type == Engraved)
        for (size_t i = 0; i < GetElementCount(); ++i) {
            auto* element = dynamic_cast<AdvisorElementLogistics*>(GetElementAt(i));
            if (element && element->GetMaterialType() == Engraved && element->GetCommandKind() == ICommand::KindOutput) {
                if (auto* button = dynamic_cast<CEGUI::RadioButtonEx*>(element->GetWindow())) button->setSelected(true);
                break;
            }
        }
    return true;
}

// Swaps the commands of two cells. The selection plays no part: a cell of another material can be
// moved as well.
bool AdvisorLogistics::OnCalendarDrop(const CEGUI::EventArgs& args) {
    const auto& drop = static_cast<const CEGUI::DragEventArgs&>(args);
    LogisticsSchedule::Key from, to;
    if (!CellOf(drop.source, from)) return true;
    // The cell under the cursor, the dragged one aside.
    const CEGUI::Vector2f cursor =
        CEGUI::System::getSingleton().getDefaultGUIContext().getMouseCursor().getPosition();
    CEGUI::Window* target = nullptr;
    for (size_t i = 0; i < m_calendar->getChildCount(); ++i) {
        CEGUI::Window* child = m_calendar->getChildAtIdx(i);
        if (child != drop.source && child->isHit(cursor, true)) target = child;
    }
    // A null target, when no other cell lies under the cursor, fails in CellOf, and a drop on the
    // same cell changes nothing.
    if (!CellOf(target, to) || to == from) return true;
    m_schedule.Swap(from, to);
    DrawCell(from.first, from.second);
    DrawCell(to.first, to.second);
    SetModified(true);
    return true;
}

// A cancelled drag takes the command out of the plan; an empty cell leaves the plan unmodified.
bool AdvisorLogistics::OnCellDropCancelled(const CEGUI::EventArgs& args) {
    const auto& drop = static_cast<const CEGUI::DragEventArgs&>(args);
    LogisticsSchedule::Key cell;
    if (!CellOf(drop.source, cell) || !m_schedule.HasCommand(cell)) return true;
    m_schedule.RemoveCommand(cell);
    DrawCell(cell.first, cell.second);
    SetModified(true);
    return true;
}

// ---- the plan

void AdvisorLogistics::SetModified(bool modified) {
    if (m_cancelRoot) m_cancelRoot->setVisible(modified);
    m_modified = modified;
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    // In the campaign's first project, a plan that is not empty reports the tutorial text as done.
    // The message goes out at every call while this holds, also when modified is false.
    if (!m_schedule.IsEmpty() && project && project->IsCampaign() && project->GetPosition() == 1) {
        BlockMessage done(MSG_TUTORIAL_TEXT_DONE, int16_t(OrderedTutorialText), 0, 0, 0);
        Tarnwick::Messenger::GetInstance().Post(done);
    }
    if (AdvisorElementLogistics* element = GetSelectedCommandElement()) element->FillValues();
}

bool AdvisorLogistics::OnOkClicked(const CEGUI::EventArgs& args) {
    const auto& mouse = static_cast<const CEGUI::MouseEventArgs&>(args);
    if (mouse.button != CEGUI::LeftButton || !m_modified) return true;
    for (int32_t d = 0; d < LogisticsSchedule::Weekdays; ++d)
        for (int32_t s = 0; s < LogisticsSchedule::Slots; ++s) {
            // Each planned cell switches off the highlight of its material, so a material planned
            // in three cells posts the message three times.
            if (!m_schedule.HasCommand({d, s})) continue;
            ParameterMap criteria(1);
            criteria.Set("material_type", Logistics::GetStringFromMaterialType(m_schedule.GetCommand({d, s}).GetType()));
            ParameterMessage off(MSG_ADVISOR_HIGHLIGHT_OFF, Build::AdvisorLogistics, criteria);
            Tarnwick::Messenger::GetInstance().Post(off);
        }
    // Only here does an edited plan reach the logistics. SetModified(false) follows and hides
    // Cancel, as both schedules now agree.
    if (m_logistics) m_logistics->GetSchedule().Assign(m_schedule);
    SetModified(false);
    return true;
}

bool AdvisorLogistics::OnCancelClicked(const CEGUI::EventArgs& args) {
    const auto& mouse = static_cast<const CEGUI::MouseEventArgs&>(args);
    if (mouse.button != CEGUI::LeftButton) return true;
    // Without a logistics there is no plan to go back to, so the edited one is emptied. Any cell
    // may differ afterwards, hence the full redraw.
    if (m_logistics) m_schedule.Assign(m_logistics->GetSchedule());
    else m_schedule.Clear();
    DrawAllCells();
    SetModified(false);
    return true;
}

// ---- messages

bool AdvisorLogistics::IsInterestedIn(unsigned id) const {
    return id == MSG_LEVEL_STARTED || id == MSG_CONSTRUCTION_STAGE_CHANGED || id == MSG_MATERIAL_ORDERED ||
           id == MSG_MATERIAL_ORDER_CHANGED || id == MSG_TIME_CHANGED || Advisor::IsInterestedIn(id);
}

void AdvisorLogistics::EnableCommandNodes(bool enabled) {
    for (const char* suffix : {"_materials", "_wastes"})
        if (HasWidget(suffix)) GetWidget(suffix)->setEnabled(enabled);
}

// Assigning the emptied plan to the logistics leaves both copies without commands, whatever the
// player had not yet confirmed.
void AdvisorLogistics::OnWorkOver() {
    m_schedule.Clear();
    if (m_logistics) m_logistics->GetSchedule().Assign(m_schedule);
    Open(false);
    EnableCommandNodes(false);
}

void AdvisorLogistics::OnTimeChanged(int64_t seconds) {
    // A day counts 8 hours (28800 seconds) and a week 5 days. At 100000 seconds, 3 whole days have
    // passed, so the weekday is 3; of the 27 whole hours, 3 remain after the division by 8, which
    // gives 12 o'clock. The hours thus run from 9 to 16.
    const int32_t weekday = int32_t((seconds / 28800) % 20 % 5);
    const int32_t slot = LogisticsSchedule::HourToSlot(int32_t(9 + (seconds / 3600) % 8));
    if (weekday >= LogisticsSchedule::Weekdays || slot >= LogisticsSchedule::Slots) return;
    const LogisticsSchedule::Key old = m_currentCell;
    // Changed before both redraws: DrawCell compares with it, so the old cell loses the marker and
    // the new one gains it.
    m_currentCell = {weekday, slot};
    DrawCell(old.first, old.second);
    DrawCell(weekday, slot);
}

void AdvisorLogistics::HandleMessage(const Tarnwick::Message& message) {
    switch (message.GetId()) {
    case MSG_LEVEL_STARTED: EnableCommandNodes(true); break;
    case MSG_CONSTRUCTION_STAGE_CHANGED:
        if (static_cast<const BlockMessage&>(message).x == WorkOver) OnWorkOver();
        break;
    case MSG_MATERIAL_ORDERED:
    case MSG_MATERIAL_ORDER_CHANGED: {
        AdvisorElement* selected = GetSelectedElement();
        const auto* material = dynamic_cast<const MaterialMessage*>(&message);
        if (!selected || !material) break;
        AdvisorElementLogistics* command = GetSelectedCommandElement();
        // A command element is refreshed only for its own material, any other selected element for
        // every order.
        if (!command || material->material == m_materialType)
            if (CEGUI::Window* button = selected->GetBuiltWindow()) {
                // Replays the selection event on the element's button, so the details are filled
                // again by the same path as a click. An element whose window is not built yet is
                // skipped.
                CEGUI::WindowEventArgs refresh(button);
                selected->OnSelectStateChanged(refresh);
            }
        break;
    }
    case MSG_TIME_CHANGED:
        if (const auto* time = dynamic_cast<const TimeMessage*>(&message)) OnTimeChanged(time->GetTime().GetSeconds());
        break;
    default: Advisor::HandleMessage(message); break;
    }
}

// ---- the saved form

void AdvisorLogistics::Serialize(Tarnwick::Serializer& s) {
    Advisor::Serialize(s);
    // Older saves hold neither the edited plan nor the elements.
    if (s.GetVersion() < SaveVersion::AdvisorLogisticsSchedule) return;
    s.Mark("AdvisorLogistics");
    s.SerializeByte(m_modified);
    m_schedule.Serialize(s);
    // The cell is saved as two bytes, weekday then slot. On reading they are checked against the
    // calendar's size before m_currentCell takes them, as DrawCell and GetCell expect a cell of
    // the grid.
    uint8_t weekday = uint8_t(m_currentCell.first), slot = uint8_t(m_currentCell.second);
    s.SerializeByte(weekday);
    s.SerializeByte(slot);
    if (s.IsReading()) {
        if (weekday >= LogisticsSchedule::Weekdays || slot >= LogisticsSchedule::Slots)
            s.Refuse("A delivery calendar's current cell at day " + std::to_string(weekday) + ", slot " +
                     std::to_string(slot));
        m_currentCell = {weekday, slot};
        // The Cancel button and the cells follow from the loaded values and are not saved, so they
        // are brought up to date here.
        if (m_cancelRoot) m_cancelRoot->setVisible(m_modified);
        DrawAllCells();
    }
    s.Mark("EndAdvisorLogistics");
}

void AdvisorLogistics::SerializeElements(Tarnwick::Serializer& s) {
    // Uses the same version limit as Serialize. The two must change together, or an older save
    // would be read out of step.
    if (s.GetVersion() >= SaveVersion::AdvisorLogisticsSchedule) Advisor::SerializeElements(s);
}

} // namespace Build
