/*
 * Shows a person, hired or still an applicant, and takes clicks on salary and chief buttons. The
 * item keeps only first and last name; FindRecord looks the record up for each use, and whether
 * that record has a Worker decides which controls are live. Refresh redraws everything and ends
 * with UpdateCost, which shows the credit cost of applicants only. Messages are matched to the
 * person by name, by worker address or by crew before they cause a Refresh, while a site change
 * updates the cost alone. Clicks act on the record, its crew or all crew management.
 */
#include "UI/Items/ItemWorker.h"
#include <CEGUI/CEGUI.h>
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/WorkerMessage.h"
#include "Core/ParameterMap.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "RadioButtonEx.h"
#include "Serializer.h"
#include "UI/Items/ItemServices.h"
#include "UI/Items/ItemWidgets.h"

namespace Build {

namespace {
// Salary levels by button: low, middle, high.
constexpr int32_t ButtonLevels[3] = {2, 1, 0};
// Runs parallel to ButtonLevels: the low salary button is index 0 and stands for level 2, the high
// one is index 2 and stands for level 0.
constexpr const char* SalaryButtons[3] = {"_itemWorker_lowSalaryButton", "_itemWorker_middleSalaryButton",
                                          "_itemWorker_highSalaryButton"};

} // namespace

// The record is read for its names and not kept.
ItemWorker::ItemWorker(const WorkerInfo& record, const std::string& itemName)
    : ItemBase(itemName), m_firstName(record.GetFirstName()), m_lastName(record.GetLastName()) {
    Create(ModeNormal);
    m_registeredName = BuildRegisteredName(BuildParameters(record, itemName));
    Refresh();
    // Subscribed last, when the name, the windows and their contents are in place.
    Subscribe();
}

ItemWorker::~ItemWorker() { Unsubscribe(); }

std::vector<std::string> ItemWorker::BuildParameters(const WorkerInfo& record, const std::string& itemName) {
    return {Key, record.GetFirstName(), record.GetLastName(), itemName};
}

// The item name moves to the front: {"_ItemWorker", "First", "Last", "List"} becomes
// "_ItemWorker|List|First|Last".
std::string ItemWorker::BuildRegisteredName(const std::vector<std::string>& p) {
    return ItemWidgets::Join({Key, ItemWidgets::Entry(p, 3), ItemWidgets::Entry(p, 1), ItemWidgets::Entry(p, 2)});
}

std::unique_ptr<IItem> ItemWorker::CreateFrom(const std::vector<std::string>& p) {
    HumanResource* people = ItemServices::Get().humanResource;
    WorkerInfo* record = people ? people->FindWorkerInfo(ItemWidgets::Entry(p, 1), ItemWidgets::Entry(p, 2)) : nullptr;
    // A person not found and a missing HumanResource end in the same exception.
    if (!record) throw HumanResource::UnknownWorker(ItemWidgets::Entry(p, 1) + ItemWidgets::Entry(p, 2));
    return std::make_unique<ItemWorker>(*record, ItemWidgets::Entry(p, 3));
}

std::string ItemWorker::GetMotivationImage(float motivation, bool hurt) {
    if (hurt) return "SmileHurt";
    if (motivation < 20) return "Smile01";
    if (motivation < 40) return "Smile02";
    if (motivation < 60) return "Smile03";
    if (motivation < 80) return "Smile04";
    return "Smile05";
}

std::string ItemWorker::GetLevelImage(const std::string& prefix, float value) {
    // The cast cuts the fraction off, so 3.9 gives "03". Whole levels outside 0 to 4, below as
    // well as above, take "05".
    const int level = int(value);
    return prefix + (level >= 0 && level <= 4 ? "0" + std::to_string(level) : std::string("05"));
}

// An apprentice has no authority picture. A journeyman gets "Diamond00" or "Diamond01" for levels
// 0 and 1 and "Diamond02" for any other, and a master uses the longer DiamondMaster series.
// Another rank is shown with an empty name, which makes SetImage clear the widget.
ItemWorker::Authority ItemWorker::GetAuthority(int32_t rank, float gold) {
    const int level = int(gold);
    switch (rank) {
    case WorkerInfo::Apprentice: return {false, std::string()};
    case WorkerInfo::Journeyman: return {true, level == 0 ? "Diamond00" : level == 1 ? "Diamond01" : "Diamond02"};
    case WorkerInfo::Master: return {true, GetLevelImage("DiamondMaster", gold)};
    default: return {true, std::string()};
    }
}

// Null when there is no HumanResource or it does not know the name. Callers test for it each time,
// because the person can disappear between two messages.
WorkerInfo* ItemWorker::FindRecord() const {
    HumanResource* people = ItemServices::Get().humanResource;
    return people ? people->FindWorkerInfo(m_firstName, m_lastName) : nullptr;
}

void ItemWorker::Create(int32_t mode) {
    IItem::Create(mode);
    // Same order as BuildParameters, written out because only the names are at hand here and not
    // the record.
    SetDragInformation({Key, m_firstName, m_lastName, m_itemName});
}

// Only the names are saved. The rest is read from the record again at the next Refresh.
void ItemWorker::Serialize(Tarnwick::Serializer& s) {
    IItem::Serialize(s);
    s.Mark("ItemWorker_Begin");
    s.ReadWriteString(m_firstName);
    s.ReadWriteString(m_lastName);
    s.Mark("ItemWorker_End");
}

// Puts another person into the same windows. The names are replaced first, since the registered
// name, the drag information and the lookup in Refresh depend on them.
void ItemWorker::SetWorker(const WorkerInfo& record) {
    m_firstName = record.GetFirstName();
    m_lastName = record.GetLastName();
    m_registeredName = BuildRegisteredName(BuildParameters(record, m_itemName));
    SetDragInformation({Key, m_firstName, m_lastName, m_itemName});
    Refresh();
}

void ItemWorker::BindWidgets() {
    m_item = GetChildWidget("_itemWorker");
    m_portrait = GetChildWidget("_itemWorker_portraitIcon");
    m_motivation = GetChildWidget("_itemWorker_motivationIcon");
    m_gold = GetChildWidget("_itemWorker_goldStarExperienceIcon");
    m_silver = GetChildWidget("_itemWorker_silverStarExperienceIcon");
    m_bronze = GetChildWidget("_itemWorker_bronzeStarExperienceIcon");
    m_career = GetChildWidget("_itemWorker_careerIcon");
    m_name = GetChildWidget("_itemWorker_nameText");
    m_salary = GetChildWidget("_itemWorker_salaryText");
    for (int i = 0; i < 3; ++i) {
        m_salaryButtons[i] = GetChildWidget(SalaryButtons[i]);
        // Copied out of the loop so that each handler captures its own level by value.
        const int32_t level = ButtonLevels[i];
        AddConnection(m_salaryButtons[i]->subscribeEvent(
            CEGUI::Window::EventMouseButtonDown,
            [this, level](const CEGUI::EventArgs& args) { return OnSalaryDown(args, level); }));
    }
    m_chiefButton = GetChildWidget("_itemWorker_chiefButton");
    m_chiefImage = GetChildWidget("_itemWorker_chiefImage");
    m_authority = GetChildWidget("_itemWorker_authorityIcon");
    m_description = GetChildWidget("_itemWorker_descriptionText");
    m_changeMode = GetChildWidget("_itemWorker_changeModeButton");
    AddConnection(m_chiefButton->subscribeEvent(CEGUI::Window::EventMouseClick,
                                                CEGUI::Event::Subscriber(&ItemWorker::OnChiefClicked, this)));
    BindChangeModeButton(m_changeMode);
}

void ItemWorker::ResetWidgets() {
    // The handlers capture this item, so they are cut before the pointers they work with are
    // cleared.
    DisconnectAll();
    m_item = m_portrait = m_motivation = m_gold = m_silver = m_bronze = m_career = m_name = m_salary = nullptr;
    for (CEGUI::Window*& button : m_salaryButtons) button = nullptr;
    m_chiefButton = m_chiefImage = m_authority = m_description = m_changeMode = nullptr;
    // Forgets the known visibility, because the next windows start in a state of their own;
    // UpdateCost then sets it again whatever the value.
    m_costVisible.reset();
}

void ItemWorker::Refresh() {
    const WorkerInfo* record = FindRecord();
    // The item's root widget stands for the others, which are bound and cleared with it.
    if (!record || !m_item) return;
    Worker* worker = record->GetWorker();
    const bool hired = worker != nullptr;
    m_item->setTooltipText(ItemWidgets::Text(record->GetDescriptionText()));
    ItemWidgets::SetImage(m_portrait, ItemWidgets::Workmen, record->GetImage());
    // An applicant has no Worker, so the hired test has to come before the call on it.
    ItemWidgets::SetImage(
        m_motivation, ItemWidgets::Advisors,
        GetMotivationImage(record->GetCharacteristic(WorkerInfo::Motivation), hired && worker->UpdateHurtState()));
    ItemWidgets::SetImage(m_gold, ItemWidgets::Advisors,
                          GetLevelImage("DiamondMaster", record->GetCharacteristic(WorkerInfo::Gold)));
    ItemWidgets::SetImage(m_bronze, ItemWidgets::Advisors,
                          GetLevelImage("StarBronze", record->GetCharacteristic(WorkerInfo::Bronze)));
    // The picture series does not share the characteristic's name: Silver draws from "StarGold"
    // and Gold, above, from "DiamondMaster". A silver value of 2.7 shows "StarGold02".
    ItemWidgets::SetImage(m_silver, ItemWidgets::Advisors,
                          GetLevelImage("StarGold", record->GetCharacteristic(WorkerInfo::Silver)));
    ItemWidgets::SetImage(m_career, ItemWidgets::Advisors, record->GetCareerName() + "_" + record->GetRankName());
    if (HumanResource* people = ItemServices::Get().humanResource) {
        try {
            m_career->setTooltipText(ItemWidgets::Text(people->GetCareerTextId(record->GetCareerName())));
        } catch (const std::out_of_range&) {
            // a career the file does not name has no text
        }
    }
    // The stored names are text ids that are translated for display only; lookups and the
    // registered name use them untranslated.
    m_name->setText(ItemWidgets::Text(m_firstName) + " " + ItemWidgets::Text(m_lastName));

    // An applicant's salary is shown but cannot be changed.
    for (CEGUI::Window* button : m_salaryButtons) button->setEnabled(hired);
    m_salary->setText(ItemWidgets::Decimal(record->GetCharacteristic(WorkerInfo::CurrentSalary)));
    const int32_t level = record->GetSalaryLevel();
    // Selecting a button from code does not reach OnSalaryDown, which listens to the mouse button,
    // so a Refresh cannot change a salary. The cast requires the layout to use RadioButtonEx for
    // these three.
    for (int i = 0; i < 3; ++i)
        if (ButtonLevels[i] == level) static_cast<CEGUI::RadioButtonEx*>(m_salaryButtons[i])->setSelected(true);

    // The chief has the picture, other hired workers have the button to become chief, and an
    // applicant has neither.
    m_chiefImage->setVisible(hired && worker->IsChief());
    m_chiefButton->setVisible(hired && !worker->IsChief());
    const Authority authority = GetAuthority(record->GetRank(), record->GetCharacteristic(WorkerInfo::Gold));
    m_authority->setVisible(authority.shown);
    if (authority.shown) ItemWidgets::SetImage(m_authority, ItemWidgets::Advisors, authority.image);
    m_description->setText(ItemWidgets::Text(record->GetDescriptionText()));
    // Works out the cost widgets separately, as their visibility follows rules of its own.
    UpdateCost();
}

void ItemWorker::UpdateCost() {
    const WorkerInfo* record = FindRecord();
    if (!record) return;
    // Every item hears each change of the site: look the cost widgets up
    // only when their visibility changes.
    bool visible = false;
    // A hired person costs no more credit, so the remembered cost is reset and the widgets are
    // hidden.
    if (record->GetWorker()) {
        m_shownCost = ItemWidgets::ShownCost();
    } else if (ItemWidgets::ShowCost(m_itemName, *record, ItemServices::Get().buildingSite, m_shownCost)) {
        visible = true;
    } else {
        // With nothing shown by ShowCost, the visibility stays as it was.
        return;
    }
    // m_costVisible is empty after ResetWidgets and then equals neither true nor false, so the
    // first call for new windows goes on to set both widgets.
    if (m_costVisible == visible) return;
    m_widgets->GetWidget(m_itemName + "_costText")->setVisible(visible);
    m_widgets->GetWidget(m_itemName + "_costIcon")->setVisible(visible);
    m_costVisible = visible;
}

// Only the "career" entry is compared; without it, or without a record, the item does not match.
bool ItemWorker::MatchesCriteria(const ParameterMap& criteria) const {
    const auto found = criteria.GetEntries().find("career");
    const WorkerInfo* record = FindRecord();
    return found != criteria.GetEntries().end() && record && found->second == record->GetCareerName();
}

// The address has to be that of the CrewMember part. A Worker pointer and its CrewMember base can
// differ in address, and through void the compiler no longer adjusts them, so callers convert
// before they pass it.
bool ItemWorker::IsOwnWorker(const void* worker) const {
    const WorkerInfo* record = FindRecord();
    return record && record->GetWorker() && worker == static_cast<const CrewMember*>(record->GetWorker());
}

// False for an applicant, and for a worker who is in no crew.
bool ItemWorker::IsOwnCrew(uint8_t crew) const {
    const WorkerInfo* record = FindRecord();
    CrewManagement* crews = ItemServices::Get().crews;
    if (!record || !record->GetWorker() || !crews) return false;
    const Crew* own = crews->FindCrewOfMember(record->GetWorker());
    return own && own->GetId() == crew;
}

// Names the same messages as the cases of HandleMessage; the two lists have to change together.
bool ItemWorker::IsInterestedIn(unsigned id) const {
    switch (id) {
    case MSG_WORKER_ARRIVED:
    case MSG_WORKER_LEFT:
    case MSG_WORKER_UPDATED:
    case MSG_WORKER_LEVEL_UP:
    case MSG_CREW_BONUS_ASSIGNED:
    case MSG_CREW_BONUS_WITHDRAWN:
    case MSG_CREW_CHIEF_CHANGED:
    case MSG_BUILDING_SITE_CHANGED:
    case MSG_WORKER_MORAL_CHANGED: return true;
    default: return false;
    }
}

void ItemWorker::HandleMessage(const Tarnwick::Message& message) {
    switch (message.GetId()) {
    case MSG_WORKER_ARRIVED:
    case MSG_WORKER_LEFT: {
        const auto* worker = dynamic_cast<const WorkerMessage*>(&message);
        // Compared by name, first and last joined without a space, so the match does not depend on
        // the record having a Worker at that moment.
        if (worker && worker->GetName() == m_firstName + m_lastName) Refresh();
        break;
    }
    case MSG_WORKER_UPDATED:
    case MSG_WORKER_LEVEL_UP: {
        const auto* worker = dynamic_cast<const WorkerMessage*>(&message);
        if (worker && worker->GetWorker() && IsOwnWorker(static_cast<const CrewMember*>(worker->GetWorker())))
            Refresh();
        break;
    }
    case MSG_WORKER_MORAL_CHANGED: {
        const auto* crew = dynamic_cast<const CrewMessage*>(&message);
        // The message carries an untyped pointer. It is taken back to Worker first and only then
        // converted to CrewMember, which gives the address IsOwnWorker compares.
        if (crew && crew->object && IsOwnWorker(static_cast<const CrewMember*>(static_cast<Worker*>(crew->object))))
            Refresh();
        break;
    }
    case MSG_CREW_BONUS_ASSIGNED:
    case MSG_CREW_BONUS_WITHDRAWN:
    case MSG_CREW_CHIEF_CHANGED: {
        const auto* crew = dynamic_cast<const CrewMessage*>(&message);
        // Bonus and chief messages name a crew and no person, so each panel whose worker belongs
        // to that crew redraws. That way a former chief gets the button back as well.
        if (crew && IsOwnCrew(crew->crew)) Refresh();
        break;
    }
    // The site affects nothing here but the cost, so the full Refresh is spared.
    case MSG_BUILDING_SITE_CHANGED: UpdateCost(); break;
    default: break;
    }
}

bool ItemWorker::OnChiefClicked(const CEGUI::EventArgs& args) {
    if (static_cast<const CEGUI::MouseEventArgs&>(args).button != CEGUI::LeftButton) return true;
    WorkerInfo* record = FindRecord();
    CrewManagement* crews = ItemServices::Get().crews;
    // An applicant cannot become chief.
    if (!record || !record->GetWorker() || !crews) return true;
    // A worker without a crew changes nothing. The Refresh that follows swaps the button for the
    // chief's picture at once when the change was accepted.
    if (Crew* crew = crews->FindCrewOfMember(record->GetWorker())) crews->SetChief(crew->GetId(), *record);
    Refresh();
    return true;
}

// A plain press sets the level for this person, with Shift for the person's crew and with Control
// through the crew management as a whole. Shift is tested first, so it wins when both are held and
// there is a crew. Shift for a worker without a crew, and without Control, falls back to the
// person alone.
bool ItemWorker::OnSalaryDown(const CEGUI::EventArgs& args, int32_t level) {
    const auto& mouse = static_cast<const CEGUI::MouseEventArgs&>(args);
    if (mouse.button != CEGUI::LeftButton) return true;
    WorkerInfo* record = FindRecord();
    // Repeats the hired test of Refresh, because the worker may have left since the buttons were
    // last enabled.
    if (!record || !record->GetWorker()) return true;
    CrewManagement* crews = ItemServices::Get().crews;
    Crew* crew = crews ? crews->FindCrewOfMember(record->GetWorker()) : nullptr;
    if ((mouse.sysKeys & CEGUI::Shift) && crew)
        crew->SetSalaryLevel(level);
    else if ((mouse.sysKeys & CEGUI::Control) && crews)
        crews->SetSalaryLevel(level);
    else
        record->SetSalaryLevel(level);
    return true;
}

} // namespace Build
