/*
 * Shows one crew's workers and swaps the large header between a delete button for an empty crew
 * and the indicators for a crew with members. Crew messages drive the list: HandleMessage ignores
 * member, bonus and chief changes of other crews, then updates items, title or order. Drops and
 * the delete button act on CrewManagement instead. The rule for button and indicators is applied
 * in UpdateTitle, in both click handlers and in both member handlers, so a change to it concerns
 * all of them.
 */
#include "UI/Organization/OrganizationColumnCrew.h"
#include <CEGUI/CEGUI.h>
#include "Construction/BuildingSite.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"
#include "Serializer.h"
#include "StaticLayout.h"
#include "UI/Organization/OrganizationDrops.h"
#include "UI/Items/ItemWorker.h"
#include "UI/Organization/OrganizationWindow.h"

namespace Build {

namespace {

// The cast holds only for mouse events; the one caller is subscribed to EventMouseButtonDown,
// which passes MouseEventArgs.
bool IsLeft(const CEGUI::EventArgs& args) {
    return static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton;
}

} // namespace

OrganizationColumnCrew::OrganizationColumnCrew(OrganizationWindow& owner, const std::string& name, uint8_t crew)
    : CrewRelatedColumn(owner, name, crew, "_1621") {
    CreateWindow();
    AddItems({}, true);
    SubscribeToMessenger();
}

OrganizationColumnCrew::OrganizationColumnCrew(OrganizationWindow& owner) : CrewRelatedColumn(owner, "_1621") {
    SubscribeToMessenger();
}

OrganizationColumnCrew::~OrganizationColumnCrew() { UnsubscribeFromMessenger(); }

// HandleMessage casts the ids that it does not return on early to CrewMessage, so an id added here
// must either carry that type or be handled before the cast.
bool OrganizationColumnCrew::IsInterestedIn(unsigned id) const {
    return IOrganizationColumn::IsInterestedIn(id) || id == MSG_CREW_MEMBER_ADDED || id == MSG_CREW_MEMBER_REMOVED ||
           id == MSG_CREW_BONUS_ASSIGNED || id == MSG_CREW_BONUS_WITHDRAWN || id == MSG_CREW_CHIEF_CHANGED ||
           id == MSG_CREW_MEETING_STARTED || id == MSG_CREW_MEETING_ENDED;
}

void OrganizationColumnCrew::CreateWindow() {
    IOrganizationColumn::CreateWindow();
    // The base call has to come first, as it sets up what is adjusted here. The column starts
    // small, so the delete button is hidden although the crew has no items yet.
    Header().ShowLarge(false);
    if (Header().GetDestroyButton()) Header().GetDestroyButton()->setVisible(false);
    SetNormalLayout();
}

void OrganizationColumnCrew::CreateHeader() {
    CrewRelatedColumn::CreateHeader();
    // The subscriber keeps a plain pointer to this column, so the connection is handed to
    // AddConnection and must not outlive the column.
    if (CEGUI::Window* destroy = Header().GetDestroyButton())
        AddConnection(destroy->subscribeEvent(CEGUI::Window::EventMouseButtonDown,
                                              CEGUI::Event::Subscriber(&OrganizationColumnCrew::OnDestroyCrewPressed, this)));
}

void OrganizationColumnCrew::UpdateTitle() {
    CrewRelatedColumn::UpdateTitle();
    CEGUI::Window* destroy = Header().GetDestroyButton();
    if (!destroy) return;
    const bool empty = GetItems().empty();
    // A large column shows exactly one of the two: the button with no items, the indicators with
    // one or more. A small column shows neither.
    destroy->setVisible(IsLarge() && empty);
    Header().GetIndicatorsPanel()->setVisible(IsLarge() && !empty);
}

// Visibility follows from the list alone and not from IsLarge, because the click reaches the base
// handler only at the end.
bool OrganizationColumnCrew::OnMaximizeClicked(const CEGUI::EventArgs& args) {
    if (CEGUI::Window* destroy = Header().GetDestroyButton()) {
        const bool empty = GetItems().empty();
        Header().GetTypeText()->setVisible(false);
        destroy->setVisible(empty);
        // A crew already marked as deleted keeps its button visible but disabled.
        destroy->setEnabled(empty && !IsCrewDeleted());
        Header().GetIndicatorsPanel()->setVisible(!empty);
        Header().GetNameText()->setVisible(!empty);
    }
    return IOrganizationColumn::OnMaximizeClicked(args);
}

// Reverses the maximized header: only the type text remains, whether or not the crew has members.
bool OrganizationColumnCrew::OnMinimizeClicked(const CEGUI::EventArgs& args) {
    if (CEGUI::Window* destroy = Header().GetDestroyButton()) {
        Header().GetTypeText()->setVisible(true);
        destroy->setVisible(false);
        Header().GetIndicatorsPanel()->setVisible(false);
        Header().GetNameText()->setVisible(false);
    }
    return IOrganizationColumn::OnMinimizeClicked(args);
}

bool OrganizationColumnCrew::OnDestroyCrewPressed(const CEGUI::EventArgs& args) {
    // Returning true tells CEGUI that the event is handled, even when another button was pressed
    // or the crew is already deleted.
    if (!IsLeft(args) || IsCrewDeleted()) return true;
    if (CrewManagement* crews = GetOwner().GetServices().crews) crews->DeleteCrew(GetCrewNumber());
    return true;
}

void OrganizationColumnCrew::MarkCrewDeleted() {
    CrewRelatedColumn::MarkCrewDeleted();
    if (CEGUI::Window* destroy = Header().GetDestroyButton()) destroy->setEnabled(false);
}

// The column prefix is part of the item name, so the same worker has a different item name here
// than in his career column.
IItem* OrganizationColumnCrew::GetWorkerItem(const WorkerInfo& record) {
    return GetItem(OrganizationDrops::WorkerParameters(record, GetPrefix() + "_itemWorker_firstName_" +
                                                                   record.GetFirstName() + "_lastName_" +
                                                                   record.GetLastName()));
}

// Finds the chief by looking up each worker item's name in HumanResource; other items and unknown
// names are skipped. With the chief third, the order A, B, C, D becomes C, A, B, D. Without a
// chief the order stays as it is.
void OrganizationColumnCrew::PutChiefFirst() {
    std::list<IItem*>& items = Items();
    HumanResource* workers = GetOwner().GetServices().workers;
    if (items.empty() || !workers) return;
    for (auto at = items.begin(); at != items.end(); ++at) {
        const auto* worker = dynamic_cast<const ItemWorker*>(*at);
        WorkerInfo* record = worker ? workers->FindWorkerInfo(worker->GetFirstName(), worker->GetLastName()) : nullptr;
        if (!record || !record->GetWorker() || !record->GetWorker()->IsChief()) continue;
        // Splicing relinks the list node, so no item is copied and the others keep their relative
        // order.
        if (at != items.begin()) items.splice(items.begin(), items, at);
        return;
    }
}

void OrganizationColumnCrew::Relayout() {
    // The chief has to be in front before the base lays the items out in list order.
    PutChiefFirst();
    IOrganizationColumn::Relayout();
}

void OrganizationColumnCrew::PostTutorialText(int32_t text) {
    const auto& position = GetOwner().GetServices().campaignPosition;
    // The position is a callback that may be unset, so it is tested before it is called. Texts are
    // posted at tutorial position 1 only.
    if (!position || position() != TutorialPosition) return;
    BlockMessage done(MSG_TUTORIAL_TEXT_DONE, int16_t(text), 0, 0, 0);
    Tarnwick::Messenger::GetInstance().Post(done);
}

void OrganizationColumnCrew::OnMemberAdded(const Tarnwick::Message& message) {
    auto* member = static_cast<CrewMember*>(static_cast<const CrewMessage&>(message).object);
    Worker* worker = member ? member->AsWorker() : nullptr;
    // A member who is not a worker gets no item in this column, only the other tutorial text.
    if (!worker) {
        PostTutorialText(OtherJoinedText);
        return;
    }
    AddItem(GetWorkerItem(worker->GetRecord()), true);
    // The list has just gained a worker, so the button goes regardless of size, while the
    // indicators still need a large column.
    if (Header().GetDestroyButton()) {
        Header().GetDestroyButton()->setVisible(false);
        Header().GetIndicatorsPanel()->setVisible(IsLarge());
    }
    PostTutorialText(WorkerJoinedText);
}

void OrganizationColumnCrew::OnMemberRemoved(const Tarnwick::Message& message) {
    auto* member = static_cast<CrewMember*>(static_cast<const CrewMessage&>(message).object);
    Worker* worker = member ? member->AsWorker() : nullptr;
    if (!worker) return;
    RemoveItem(GetWorkerItem(worker->GetRecord()), true);
    if (CEGUI::Window* destroy = Header().GetDestroyButton()) {
        // Read after the removal: when the last worker leaves, this turns true and the button
        // replaces the indicators.
        const bool empty = GetItems().empty();
        destroy->setEnabled(IsLarge() && empty);
        destroy->setVisible(IsLarge() && empty);
        Header().GetIndicatorsPanel()->setVisible(IsLarge() && !empty);
    }
}

void OrganizationColumnCrew::HandleMessage(const Tarnwick::Message& message) {
    OnItemChanged(message);
    const unsigned id = message.GetId();
    // OnItemChanged has dealt with this message, and it must not reach the CrewMessage cast below.
    if (id == MSG_ORGANIZATION_ITEM) return;
    // Meetings refresh the title of every crew column, so they are handled before the crew number
    // is compared.
    if (id == MSG_CREW_MEETING_STARTED || id == MSG_CREW_MEETING_ENDED) {
        UpdateTitle();
        return;
    }
    if (static_cast<const CrewMessage&>(message).crew != GetCrewNumber()) return;
    switch (id) {
    case MSG_CREW_MEMBER_ADDED: OnMemberAdded(message); break;
    case MSG_CREW_MEMBER_REMOVED: OnMemberRemoved(message); break;
    case MSG_CREW_BONUS_ASSIGNED:
    case MSG_CREW_BONUS_WITHDRAWN: UpdateTitle(); break;
    case MSG_CREW_CHIEF_CHANGED:
        UpdateTitle();
        // Relayout runs PutChiefFirst, which brings the new chief to the top.
        Relayout();
        break;
    default: break;
    }
}

bool OrganizationColumnCrew::OnItemDropped(CEGUI::StaticLayout& dragged) {
    WorkerInfo* record = OrganizationDrops::DraggedWorker(GetOwner(), dragged);
    const OrganizationWindow::Services& services = GetOwner().GetServices();
    if (!record || !services.crews) return false;
    Worker* worker = record->GetWorker();
    if (record->IsEmployed()) {
        // An employed worker who is hurt cannot be moved by a drop.
        if (OrganizationDrops::IsHurt(*record)) return false;
    } else {
        // Hiring spends no credit, but the site must have room for him.
        if (services.site && !services.site->HasFacilityCredits(*record)) return false;
        // Hiring comes after the room check, so a drop refused for lack of room has hired nobody.
        worker = OrganizationDrops::Hire(GetOwner(), *record);
        if (!worker) return false;
    }
    services.crews->AssignToCrew(worker, GetCrewNumber());
    return true;
}

void OrganizationColumnCrew::Serialize(Tarnwick::Serializer& s) {
    s.Mark("OrganizationColumnCrew_Begin");
    // Crew fields are stored before the base data, and the end mark closes only them; reading
    // depends on the same order.
    SerializeCrewFields(s);
    s.Mark("OrganizationColumnCrew_End");
    IOrganizationColumn::Serialize(s);
}

} // namespace Build
