/*
 * Lists the records of workers who can be hired, sorted by career, and dismisses an employed
 * worker whose item is dropped here. A drop passes CanDismiss, leaves its name and record in the
 * pending fields and goes on to Dismiss, which posts the request; HandleMessage then checks such a
 * request against the record's employed state before a CV joins or leaves. Group messages add or
 * remove the CVs of a whole group. Additions of several items go through AddItems, which sorts
 * before it places windows, since a place depends on the items above.
 */
#include "UI/Organization/OrganizationColumnCV.h"
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <utility>
#include <unordered_map>
#include <vector>
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Messages/WorkerMessage.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Mechanics/Workforce/WorkerInfoGroup.h"
#include "Messenger.h"
#include "Serializer.h"
#include "StaticLayout.h"
#include "Tools/ExceptionLog.h"
#include "UI/Organization/OrganizationDrops.h"
#include "UI/Items/ItemWorker.h"
#include "UI/Organization/OrganizationWindow.h"
#include "UI/Organization/PaneChildAdder.h"
#include "UI/Organization/PaneContentMover.h"

namespace Build {

OrganizationColumnCV::OrganizationColumnCV(OrganizationWindow& owner, const std::string& name)
    : IOrganizationColumn(owner, name) {
    CreateWindow();
    // The candidates of the groups open now; the others come when their
    // group opens (106).
    std::list<IItem*> items;
    if (HumanResource* workers = owner.GetServices().workers) {
        const auto& groups = workers->GetGroups();
        for (const auto& record : workers->GetCandidates()) {
            // A record is left out only when its group is found, is not null and is closed; a
            // record with an unknown group is shown.
            auto group = groups.find(record->GetWorkerGroup());
            if (group == groups.end() || !group->second || group->second->IsAvailable())
                items.push_back(GetCVItem(*record));
        }
    }
    AddItems(items, true);
    SubscribeToMessenger();
}

OrganizationColumnCV::OrganizationColumnCV(OrganizationWindow& owner) : IOrganizationColumn(owner) {
    SubscribeToMessenger();
}

OrganizationColumnCV::~OrganizationColumnCV() { UnsubscribeFromMessenger(); }

bool OrganizationColumnCV::IsInterestedIn(unsigned id) const {
    return IOrganizationColumn::IsInterestedIn(id) || id == MSG_HIRE_WORKER || id == MSG_DISMISS_WORKER ||
           id == MSG_MODEL_LOCKED || id == MSG_MODEL_UNLOCKED;
}

// First name "A" and last name "B" in column "C" give the text "C_AB_". Adding and removing both
// come through here, so that they ask for the item by the same text.
IItem* OrganizationColumnCV::GetCVItem(const WorkerInfo& record) {
    return GetItem(OrganizationDrops::WorkerParameters(
        record, GetPrefix() + "_" + record.GetFirstName() + record.GetLastName() + "_"));
}

// Changes the order of the list alone; the windows stay where they are until the caller lays the
// column out.
void OrganizationColumnCV::SortByCareer() {
    HumanResource* workers = GetOwner().GetServices().workers;
    if (!workers) return;
    // Each item's career is looked up once, not at every comparison.
    std::vector<std::pair<std::string, IItem*>> keyed;
    keyed.reserve(Items().size());
    for (IItem* item : Items()) {
        // An item that is no worker or has no record gets an empty career and so sorts to the
        // front.
        const auto* worker = dynamic_cast<const ItemWorker*>(item);
        const WorkerInfo* record = worker ? workers->FindWorkerInfo(worker->GetFirstName(), worker->GetLastName()) : nullptr;
        keyed.emplace_back(record ? record->GetCareerName() : std::string(), item);
    }
    // Stable, so that CVs of the same career keep the order they had and a repeated sort moves
    // nothing.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto at = Items().begin();
    for (const auto& entry : keyed) *at++ = entry.second;
}

void OrganizationColumnCV::AddItems(const std::list<IItem*>& items, bool relayout) {
    std::vector<IItem*> added;
    for (IItem* item : items)
        if (item) {
            // Null items are skipped, so callers may pass on what GetItem gave them without a
            // test.
            Items().push_back(item);
            added.push_back(item);
        }
    SortByCareer();
    // Each new CV goes to its place in the sorted list as it joins the panel,
    // while its windows are at hand: a pass over a long list's windows
    // afterwards finds none of them in the cache.
    std::unordered_map<const IItem*, uint16_t> places;
    uint16_t bottom = 0;
    float widest = 0.0f;
    if (relayout) {
        // Old items count as well, because a new CV can land between them: with heights 40, 40 and
        // 30 the places are 0, 40 and 80, and bottom ends at 110. Only new CVs are moved below;
        // the rest is left to Relayout.
        for (const IItem* item : Items())
            if (const CEGUI::Window* window = item->GetWindow()) {
                places[item] = bottom;
                bottom = uint16_t(bottom + window->getPixelSize().d_height);
                widest = std::max(widest, window->getPixelSize().d_width);
            }
        // The column takes its widths before the CVs join: each window a
        // resized pane holds is laid out again, and a long list's windows are
        // no longer in the cache.
        SizePanels();
    }
    CEGUI::Window* panel = GetColumnPanel();
    // The pane hears of the CVs once, after the last of them.
    PaneChildAdder adder(panel);
    if (relayout) adder.Expect(CEGUI::Rectf(0.0f, 0.0f, widest, bottom));
    PaneContentMover mover;
    for (IItem* item : added) {
        SetItemDrag(*item);
        CEGUI::Window* window = item->GetWindow();
        if (!panel || !window) continue;
        adder.Add(*window);
        if (relayout) mover.Move(*window, CEGUI::UVector2(CEGUI::UDim(0, 0), CEGUI::UDim(0, places[item])));
    }
    mover.Finish();
    adder.Finish();
    // Without a layout the new CVs are in the list and the panel but have been given no place.
    if (!relayout) return;
    Relayout();
    GetOwner().ArrangeColumns();
}

void OrganizationColumnCV::OnGroupAvailability(const Tarnwick::Message& message) {
    const auto* group = dynamic_cast<const WorkerInfoGroup*>(
        static_cast<const PointerMessage&>(message).GetValueAs<const ModelBase>());
    if (!group) return;
    // The removals run without a layout, and one sort and layout follow for the whole group.
    // Members who are employed are passed over.
    if (message.GetId() == MSG_MODEL_LOCKED) {
        for (WorkerInfo* record : group->GetMembers())
            if (!record->IsEmployed()) RemoveItem(GetCVItem(*record), false);
        SortByCareer();
        Relayout();
        GetOwner().ArrangeColumns();
        return;
    }
    // The group's candidates join at once; those shown already stay as they are.
    std::list<IItem*> items;
    for (WorkerInfo* record : group->GetMembers())
        if (!record->IsEmployed())
            if (IItem* item = GetCVItem(*record); item && !FindItem(item)) items.push_back(item);
    AddItems(items, true);
}

void OrganizationColumnCV::HandleMessage(const Tarnwick::Message& message) {
    OnItemChanged(message);
    const unsigned id = message.GetId();
    if (id == MSG_MODEL_LOCKED || id == MSG_MODEL_UNLOCKED) return OnGroupAvailability(message);
    if (id != MSG_HIRE_WORKER && id != MSG_DISMISS_WORKER) return;
    HumanResource* workers = GetOwner().GetServices().workers;
    if (!workers) return;
    const auto& request = static_cast<const WorkerMessage&>(message);
    WorkerInfo* record = nullptr;
    // An unknown name comes as an exception; it is logged and the list stays as it is.
    try {
        record = &workers->GetWorkerInfo(request.GetName());
    } catch (const HumanResource::UnknownWorker&) {
        Tarnwick::ExceptionLog::GetInstance().Trace("The CVs know no worker " + request.GetName());
        return;
    }
    // The workforce answers first: a refused hire keeps the CV, a dismissal
    // that did not happen brings none back.
    if (id == MSG_HIRE_WORKER && record->IsEmployed()) RemoveItem(GetCVItem(*record), true);
    if (id == MSG_DISMISS_WORKER && !record->IsEmployed()) AddItem(GetCVItem(*record), true);
}

bool OrganizationColumnCV::CanDismiss(const WorkerInfo& record) const {
    if (!record.IsEmployed()) return false;
    if (OrganizationDrops::IsHurt(record)) return false;
    CrewManagement* crews = GetOwner().GetServices().crews;
    Crew* crew = crews ? crews->FindCrewOfMember(record.GetWorker()) : nullptr;
    // A worker found in no crew, or in crew 0, is not dismissed.
    return crew && crew->GetId() != 0;
}

void OrganizationColumnCV::Dismiss() {
    if (GetOwner().GetServices().voice) GetOwner().GetServices().voice("OrgaWin02_", m_pendingRecord);
    WorkerMessage dismiss(MSG_DISMISS_WORKER);
    dismiss.SetName(m_pendingName);
    // The pending fields are emptied before the message goes out, so that code run in answer to it
    // finds no dismissal pending. The voice needs the record and therefore comes before.
    m_pendingName.clear();
    m_pendingRecord = nullptr;
    Tarnwick::Messenger::GetInstance().Post(dismiss);
}

bool OrganizationColumnCV::OnItemDropped(CEGUI::StaticLayout& dragged) {
    WorkerInfo* record = OrganizationDrops::DraggedWorker(GetOwner(), dragged);
    if (!record || !CanDismiss(*record)) return false;
    m_pendingName = record->GetFirstName() + record->GetLastName();
    m_pendingRecord = record;
    Dismiss();
    return true;
}

void OrganizationColumnCV::Serialize(Tarnwick::Serializer& s) {
    IOrganizationColumn::Serialize(s);
    // The base's data comes first here, and of the two pending fields the name alone is stored.
    s.ReadWriteString(m_pendingName);
}

} // namespace Build
