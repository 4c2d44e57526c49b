/*
 * Owns the list of crews and moves workers and machines between them, keeping chiefs, icons, rally
 * points and the selection in step. Changes arrive by direct call or as messages through
 * HandleMessage, which pass them on to the crew concerned; several methods post messages in turn.
 * Crew 0 is the fallback that receives the members of a deleted crew, and a selection of 0 counts
 * as no selection. Look-ups walk the list in order, those named Find giving null and their Get
 * counterparts throwing UnknownCrew. FindCrewFor picks the crew for a piece of work or throws the
 * reasons why none fits.
 */
#include "Mechanics/Workforce/CrewManagement.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/BuildingSite.h"
#include "Construction/Facilities/WorkFacility.h"
#include "Construction/ISiteScene.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Geometry/Tile.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/FlagsMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/TaskMessage.h"
#include "Core/Messages/WorkerMessage.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Workforce/CrewMember.h"
#include "Mechanics/Workforce/SubTaskDemand.h"
#include "Mechanics/Workforce/Worker.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"
#include "Text/TextResourceReader.h"
#include "Tools/Toolbox.h"
#include "Tools/Zobrel.h"

namespace Build {

namespace {

constexpr int32_t DriverGeneral = 6;

// Runs for the CREW_ICON elements; the reader's owner is the list ReadIcons gave it. An element
// without a name attribute adds nothing.
Tarnwick::ZobrelItem* OnCrewIcon(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                 Tarnwick::Zobrel::AttributeMap& attributes) {
    auto name = attributes.find("name");
    if (name != attributes.end()) reader->GetOwner<std::list<std::string>>()->push_back(name->second);
    return nullptr;
}

// At least two digits: id 3 gives "GroupColor03". The longest result, for id 255, takes 14
// characters with its terminator and so fits the buffer.
std::string IconName(uint8_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "GroupColor%02d", int(id));
    return text;
}

} // namespace

CrewManagement::UnknownCrew::UnknownCrew() : Error("Unknown crew", ".\\Source\\Mechanics\\CrewManagement", 15, "") {}

CrewManagement::CrewManagement(const std::string& iconFile) {
    ReadIcons(iconFile);
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

// Unsubscribes first, so that no message reaches the manager while its crews go. Clearing the list
// here destroys the crews before any of the manager's own members, which matters because each crew
// was given the placer.
CrewManagement::~CrewManagement() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
    m_crews.clear();
}

void CrewManagement::ReadIcons(const std::string& file) {
    m_freeIcons.clear();
    // Without the file the free list stays empty; CreateCrew still works then, as it takes an icon
    // off the list only if it finds it there.
    if (!Tarnwick::Stream::FileExists(Tarnwick::Stream::FindFile(file))) return;
    Tarnwick::Zobrel reader(&m_freeIcons);
    reader.RegisterHandler("CREW_ICON").function = &OnCrewIcon;
    reader.Read(file);
    // The full list is kept beside the free one, because loading a save has to start again from
    // all the icons.
    m_icons = m_freeIcons;
}

float CrewManagement::GetPriority(unsigned id) const {
    (void)id;
    return Priority;
}

// The pointer stays good while other crews are added or deleted, since the list holds each crew by
// its own unique_ptr. It ends with the crew itself.
Crew* CrewManagement::FindCrew(uint8_t id) const {
    for (const auto& crew : m_crews)
        if (crew->GetId() == id) return crew.get();
    return nullptr;
}

Crew& CrewManagement::GetCrew(uint8_t id) const {
    if (Crew* crew = FindCrew(id)) return *crew;
    throw UnknownCrew();
}

Crew* CrewManagement::FindCrewOfMember(const CrewMember* member) const {
    for (const auto& crew : m_crews)
        if (crew->HasMember(member)) return crew.get();
    return nullptr;
}

Crew* CrewManagement::FindCrewOfSymbol(const Tarnwick::BaseActor* symbol) const {
    for (const auto& crew : m_crews)
        if (crew->GetSymbol() == symbol) return crew.get();
    return nullptr;
}

Crew* CrewManagement::FindCrewOfTool(const Tarnwick::BaseActor* tool) const {
    for (const auto& crew : m_crews)
        if (crew->HasTool(tool)) return crew.get();
    return nullptr;
}

Crew& CrewManagement::GetCrewOfMember(const CrewMember* member) const {
    if (Crew* crew = FindCrewOfMember(member)) return *crew;
    throw UnknownCrew();
}

Crew* CrewManagement::FindCrewOfFacility(const std::shared_ptr<WorkFacility>& facility) const {
    // Crews that rally at no facility may hold a null pointer too, so without this test a null
    // argument could match one of them.
    if (!facility) return nullptr;
    for (const auto& crew : m_crews)
        if (crew->GetRallyFacility() == facility) return crew.get();
    return nullptr;
}

Crew& CrewManagement::GetCrewOfFacility(const std::shared_ptr<WorkFacility>& facility) const {
    if (Crew* crew = FindCrewOfFacility(facility)) return *crew;
    throw UnknownCrew();
}

// The position is the place in the list and not the id. With crews 0, 1 and 3, position 2 is crew
// 3, and deleting crew 1 moves it to position 1.
Crew* CrewManagement::GetCrewAt(size_t position) const {
    if (position >= m_crews.size()) return nullptr;
    return std::next(m_crews.begin(), long(position))->get();
}

// The reverse of GetCrewAt; -1 when no crew has the id.
int CrewManagement::GetCrewPosition(uint8_t id) const {
    int position = 0;
    for (const auto& crew : m_crews) {
        if (crew->GetId() == id) return position;
        ++position;
    }
    return -1;
}

int CrewManagement::CountCrewsRalliedAt(int32_t mode, int16_t floor) const {
    return int(std::count_if(m_crews.begin(), m_crews.end(),
                             [&](const auto& crew) { return crew->IsRalliedAt(mode, floor); }));
}

// Reads the digits at the end of the name: for "GroupColor03" the walk back stops after the "r"
// and "03" gives 3. A name that ends in no digit gives 0, the same result as one ending in "00".
int CrewManagement::GetIconNumber(const std::string& iconName) {
    size_t start = iconName.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(iconName[start - 1]))) --start;
    return start == iconName.size() ? 0 : std::atoi(iconName.c_str() + start);
}

std::string CrewManagement::MakeCrewName(int number) {
    const Tarnwick::UnicodeString text =
        Tarnwick::TextResourceReader::GetInstance().GetTextForWidget(Tarnwick::UnicodeString("_435"));
    std::string name = text.GetUtf8() ? text.GetUtf8() : "";
    // Only the first placeholder is replaced. A text without one is returned unchanged, and the
    // number does not appear in the name.
    const size_t at = name.find("%s");
    if (at != std::string::npos) name.replace(at, 2, std::to_string(number));
    return name;
}

// Does not check whether the id is taken, so the caller must pass an unused one: FindCrew would
// return the earlier crew of two with the same id.
Crew& CrewManagement::CreateCrew(uint8_t id, const std::string& name) {
    m_crews.push_back(std::make_unique<Crew>(id, m_placer));
    Crew& crew = *m_crews.back();
    crew.SetName(name);
    crew.SetIconName(IconName(id));
    auto icon = std::find(m_freeIcons.begin(), m_freeIcons.end(), crew.GetIconName());
    if (icon != m_freeIcons.end()) m_freeIcons.erase(icon);
    // Posted once the crew is in the list with its name and icon set, so a receiver can already
    // look it up by id.
    CrewMessage created(MSG_CREW_CREATED);
    created.crew = id;
    created.name = name;
    created.iconName = crew.GetIconName();
    Tarnwick::Messenger::GetInstance().Post(created);
    return crew;
}

void CrewManagement::CreateInitialCrews() {
    CreateCrew(0, MakeCrewName(0));
    static const float corners[4][2] = {{-50, -50}, {50, -50}, {-50, 50}, {50, 50}};
    for (uint8_t n = 1; n <= 4; ++n) {
        CreateCrew(n, MakeCrewName(n));
        // The starting points go out as messages, and the manager's own MSG_CREW_MOVED case turns
        // them into SetRallyPoint calls. Crew 1 gets (-50, -50) and crew 4 gets (50, 50) in x and
        // z; crew 0 gets no point.
        CrewMessage moved(MSG_CREW_MOVED);
        moved.rallyCrew = n;
        moved.action = 0;
        moved.point = Crew::Point(corners[n - 1][0], 0.0f, corners[n - 1][1]);
        Tarnwick::Messenger::GetInstance().Post(moved);
    }
}

void CrewManagement::DeleteCrew(uint8_t id) {
    Crew& crew = GetCrew(id);
    // Crew 0 takes the members of deleted crews: it can be neither deleted nor missing.
    if (id == 0) throw TARNWICK_ERROR(Tarnwick::Error, "Crew 0 holds the workers of no other crew and stays");
    // The loop below ends only because AssignToCrew takes the front member out of this crew each
    // time. If crew 0 were missing, AssignToCrew would return without doing so and the loop would
    // not end.
    if (!FindCrew(0)) throw UnknownCrew();
    // Copies, because the last message is posted after the crew has been destroyed.
    const std::string name = crew.GetName(), icon = crew.GetIconName();
    m_freeIcons.push_back(icon);
    crew.ClearRallyPoint();
    while (!crew.GetMembers().empty()) AssignToCrew(crew.GetMembers().front(), 0);
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (m_selected == id) {
        m_selected = 0;
        CrewMessage deselected(MSG_CREW_DESELECTED);
        deselected.crew = id;
        messenger.Post(deselected);
    }
    // Announced while the crew is still in the list, though already without members;
    // MSG_CREW_DELETED follows once it is gone.
    CrewMessage deleting(MSG_CREW_DELETING);
    deleting.crew = id;
    deleting.name = name;
    deleting.iconName = icon;
    messenger.Post(deleting);
    // Destroys the crew, so the reference must not be used after this line.
    m_crews.remove_if([&](const auto& held) { return held.get() == &crew; });
    CrewMessage deleted(MSG_CREW_DELETED);
    deleted.crew = id;
    deleted.name = name;
    deleted.iconName = icon;
    messenger.Post(deleted);
}

void CrewManagement::AssignToCrew(CrewMember* member, uint8_t id) {
    Crew* target = FindCrew(id);
    // Tested before the member leaves his present crew, so an unknown id or a null member changes
    // nothing.
    if (!target || !member) return;
    if (Crew* current = FindCrewOfMember(member)) RemoveFromCrew(member, *current);
    // Counted before the member joins, so 0 means that he is the first worker. A crew of two
    // machines and no worker therefore makes its first worker chief, while a machine is never made
    // chief.
    int workers = 0, vehicles = 0;
    target->CountMembers(workers, vehicles);
    target->AddMember(member);
    if (Worker* worker = member->AsWorker(); worker && workers == 0) SetChief(id, worker->GetRecord());
}

void CrewManagement::RemoveFromCrews(CrewMember* member) {
    if (Crew* crew = FindCrewOfMember(member)) RemoveFromCrew(member, *crew);
}

void CrewManagement::RemoveFromCrew(CrewMember* member, Crew& crew) {
    // The member leaves first so that he cannot be picked as his own successor. The chief test
    // below relies on RemoveMember leaving the crew's chief pointer as it was.
    crew.RemoveMember(member);
    Worker* worker = member->AsWorker();
    if (worker && crew.GetChief() == worker) {
        worker->SetChief(false);
        const Crew::Members& members = crew.GetMembers();
        Worker* next = nullptr;
        if (!members.empty()) {
            // Starts at a random member and goes once round the list, skipping machines. With 4
            // members and a start of 3 it tries 3, 0, 1, 2 and stops at the first worker. If there
            // are only machines, the crew is left without a chief.
            const size_t start = size_t(Toolbox::RandomInt(0, int32_t(members.size())));
            for (size_t i = 0; i < members.size() && !next; ++i)
                next = members[(start + i) % members.size()]->AsWorker();
        }
        if (next)
            SetChief(crew.GetId(), next->GetRecord());
        else
            crew.SetChief(nullptr);
    }
    if (worker) m_placer.Remove(*worker);
}

// Being chief is recorded twice, as a flag on the worker and as a pointer in the crew, and both
// change together here. A record without a worker leaves the present chief in place. Membership is
// not checked, so the caller must pass a worker of this crew.
void CrewManagement::SetChief(uint8_t id, WorkerInfo& record) {
    Crew& crew = GetCrew(id);
    Worker* worker = record.GetWorker();
    if (!worker || crew.GetChief() == worker) return;
    if (Worker* previous = crew.GetChief()) previous->SetChief(false);
    worker->SetChief(true);
    crew.SetChief(worker);
}

// Deselecting ignores the id passed in and announces the crew that was selected. With crew 2
// selected, selecting crew 3 first posts the deselection of 2 and then the selection of 3. The
// window is used only when selecting.
void CrewManagement::SelectCrew(bool select, uint8_t id, void* window) {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (select) {
        if (m_selected != 0) SelectCrew(false, m_selected, nullptr);
        m_selected = id;
        CrewMessage selected(MSG_CREW_SELECTED);
        selected.crew = id;
        selected.object = window;
        messenger.Post(selected);
    } else {
        const uint8_t previous = m_selected;
        m_selected = 0;
        CrewMessage deselected(MSG_CREW_DESELECTED);
        deselected.crew = previous;
        messenger.Post(deselected);
    }
}

// The first case that applies decides: a facility on the block, then ground that is not flat, then
// the building's dug zones, and site ground for the rest. The facility argument may be null and is
// written only when the result is AtFacility.
int32_t CrewManagement::GetRallyModeAt(const GridPosition& block, std::shared_ptr<WorkFacility>* facility) {
    if (const BuildingSite* site = BuildingSite::GetCurrent())
        if (const std::shared_ptr<Facility> standing = site->GetFacilityAt(block)) {
            auto work = std::dynamic_pointer_cast<WorkFacility>(standing);
            // A facility of another kind or category counts as plain site ground, and the checks
            // below are not made for it.
            if (!work || standing->GetCategory() != Facility::Construction) return Crew::OnSiteGround;
            if (facility) *facility = work;
            return Crew::AtFacility;
        }
    if (!ISiteScene::Get().IsFlatGroundBlock(block)) return Crew::OnBuilding;
    // The pit and its slopes, and the linkings' trenches, are the building's.
    if (BuildingConstruction::BuildingManager::HasInstance()) {
        const auto& building = BuildingConstruction::BuildingManager::GetInstance();
        RectZone zone;
        if (const auto& excavation = building.GetExcavationArea()) excavation->AddFootprintTo(zone, 0);
        building.AddExternalLinkingZones(zone);
        zone.Normalize();
        if (zone.ContainsPoint(GridPoint(block.x, block.z))) return Crew::OnBuilding;
    }
    return Crew::OnSiteGround;
}

void CrewManagement::SetRallyPoint(uint8_t id, const Crew::Point& point) {
    Crew& crew = GetCrew(id);
    std::shared_ptr<WorkFacility> facility;
    const int32_t mode = GetRallyModeAt(Crew::GetBlockOf(point), &facility);
    // Handed over before the mode is set, so that a crew switched to AtFacility already has its
    // facility.
    if (mode == Crew::AtFacility) crew.SetRallyFacility(facility);
    crew.SetRallyPoint(mode, point);
}

void CrewManagement::ClearRallyPoint(uint8_t id) { GetCrew(id).ClearRallyPoint(); }

// A null task clears the rally task of the member's crew.
void CrewManagement::SetCurrentTaskOfMember(const CrewMember* member, const std::shared_ptr<JobElement>& task) {
    for (const auto& crew : m_crews)
        if (crew->HasMember(member)) crew->SetRallyTask(task);
}

void CrewManagement::AddBonusToCrew(int32_t bonus, uint8_t id) {
    if (Crew* crew = FindCrew(id)) crew->AddBonus(bonus);
}

void CrewManagement::RemoveBonusFromCrew(int32_t bonus, uint8_t id) {
    if (Crew* crew = FindCrew(id)) crew->RemoveBonus(bonus);
}

// Reaches the crews that exist at the time of the call. A slot outside 0 to 7 throws
// std::out_of_range from the array's at().
void CrewManagement::SetAdvisorCoefficient(int slot, float value) {
    for (const auto& crew : m_crews) crew->SetAdvisorCoefficient(slot, value);
}

void CrewManagement::SetSalaryLevel(int32_t level) {
    for (const auto& crew : m_crews) crew->SetSalaryLevel(level);
}

Crew& CrewManagement::FindCrewForSubTask(const SubTask& subTask) { return FindCrewFor(SubTaskDemand::Of(subTask)); }

// A crew is a candidate when it has someone qualified and is free, allowed and on the right floor;
// on a tie the one earlier in the list stays. The some... flags gather over all crews what was
// available, so that a failure can say what was lacking. With engine 6 no driver is asked for.
Crew& CrewManagement::FindCrewFor(const SubTaskDemand& demand) {
    const int32_t e = demand.engine, p = demand.profession;
    Crew* best = nullptr;
    bool bestHasDriver = e == 6, someHasProfession = false, someHasFree = false, someHasDriver = e == 6;
    for (const auto& held : m_crews) {
        Crew& crew = *held;
        const bool hasProfession = crew.CountForSubTask(demand, false, false) > 0;
        const bool hasFree = hasProfession && crew.CountForSubTask(demand, true, false) > 0;
        const bool hasDriver = e == 6 || crew.CountQualified({DriverGeneral}, {}, true, true) > 0;
        bool free = false, allowed = false, onFloor = false;
        crew.EvaluateTask(demand, free, allowed, onFloor);
        if (hasProfession && free && allowed && onFloor) {
            crew.ResetIdleTimer();
            if (!best || crew.IsBetterThan(*best, demand)) {
                best = &crew;
                bestHasDriver = hasDriver;
            }
        } else if (!free) {
            // A crew that is not free for the demand has its idle timer reset as well. One that is
            // free but fails another condition lets its timer run on.
            crew.ResetIdleTimer();
        }
        someHasProfession |= hasProfession;
        // A qualified crew that is not free also counts here, so the failure does not report its
        // people as lacking.
        someHasFree |= hasFree || (hasProfession && !free);
        someHasDriver |= hasDriver;
    }
    if (best && someHasProfession && someHasFree && bestHasDriver) {
        best->ResetIdleTimer();
        return *best;
    }
    UnManageableTask failure;
    // A best crew was found but has no available driver. If another crew has one, the first flag
    // is false and the third true; if none has, both are true.
    if (e != 6 && best && someHasProfession && someHasFree) {
        failure = {!someHasDriver, false, !bestHasDriver, DriverGeneral, 6};
    } else {
        failure = {!someHasProfession, !someHasFree, !best, e != 6 ? 19 : p, e};
    }
    throw failure;
}

void CrewManagement::LowerSymbolsOnDugGround(const Tile& dug, int16_t floor) {
    const GridPoint origin = dug.GetOrigin();
    for (const auto& crew : m_crews) {
        if (!crew->GetSymbol()) continue;
        // With a tile origin of x 10 and a width of 5, blocks 11 to 14 pass while 10 and 15 do
        // not. The cell is asked for last, when the block is known to lie within the tile.
        GridPosition block = crew->GetRallyBlock();
        // Inside the tile, not on its edge.
        if (block.floor != floor || block.x <= origin.x || block.x >= origin.x + dug.GetWidth() ||
            block.z <= origin.z || block.z >= origin.z + dug.GetDepth() || !dug.GetCell(GridPoint(block.x, block.z)))
            continue;
        block.floor = int16_t(block.floor - 1);
        crew->PlaceSymbol(ISiteScene::Get().GetBlockCentre(block));
    }
}

void CrewManagement::HandleMessage(const Tarnwick::Message& message) {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    switch (message.GetId()) {
    case MSG_TASK_STATE_CHANGED: {
        auto* state = dynamic_cast<const TaskMessage*>(&message);
        auto subTask = state ? std::dynamic_pointer_cast<SubTask>(state->GetTask()) : nullptr;
        if (!subTask || state->first != 2 || !subTask->GetTask()) break;
        const std::shared_ptr<Task>& task = subTask->GetTask();
        const bool digs = subTask->HasExcavationEffect();
        // While work on the task goes on, a dug tile only lowers the symbols standing on it. Once
        // the task is complete or its last group is done, the crews rallied to it are released
        // below.
        if (!task->IsComplete() && !subTask->IsLastGroup()) {
            if (digs && subTask->GetTile()) LowerSymbolsOnDugGround(*subTask->GetTile(), task->GetWorkFloor());
            break;
        }
        for (const auto& crew : m_crews) {
            if (!crew->IsRallyTask(task.get())) continue;
            crew->ClearRallyTargets();
            if (!digs) continue;
            GridPosition below = crew->GetRallyBlock();
            // The ground the crew stood on has been dug away, so its point goes one floor down:
            // from floor 0 to floor -1. Sent as a move, it passes through SetRallyPoint, which
            // works out the rally mode afresh.
            below.floor = int16_t(below.floor - 1);
            CrewMessage moved(MSG_CREW_MOVED);
            moved.rallyCrew = crew->GetId();
            moved.action = 0;
            moved.point = ISiteScene::Get().GetBlockCentre(below);
            messenger.Post(moved);
        }
        break;
    }
    case MSG_CREW_SELECTED:
    case MSG_CREW_DESELECTED: {
        auto* crewMessage = dynamic_cast<const CrewMessage*>(&message);
        Crew* crew = crewMessage ? FindCrew(crewMessage->crew) : nullptr;
        if (!crew) break;
        const unsigned id = message.GetId() == MSG_CREW_SELECTED ? MSG_WORKER_SELECTED : MSG_WORKER_DESELECTED;
        // Walks a copy of the member list, so a receiver that moves a member to another crew
        // cannot upset the loop.
        for (CrewMember* member : Crew::Members(crew->GetMembers()))
            if (Worker* worker = member->AsWorker()) {
                WorkerMessage selection(id);
                selection.SetWorker(worker);
                selection.SetName(worker->GetRecord().GetFullName());
                messenger.Post(selection);
            }
        break;
    }
    case MSG_CREW_MOVED: {
        auto* moved = dynamic_cast<const CrewMessage*>(&message);
        // An unknown crew is dropped here, as GetCrew would throw for it further on. Actions other
        // than 0 and 1 do nothing.
        if (!moved || !FindCrew(moved->rallyCrew)) break;
        if (moved->action == 0)
            SetRallyPoint(moved->rallyCrew, moved->point);
        else if (moved->action == 1)
            ClearRallyPoint(moved->rallyCrew);
        break;
    }
    case MSG_CREW_SLOT_CHANGED: {
        auto* slot = dynamic_cast<const CrewMessage*>(&message);
        if (Crew* crew = slot ? FindCrew(slot->crew) : nullptr) crew->SetWorkPriority(slot->workType, slot->value);
        break;
    }
    case MSG_CREW_ORDER_GIVEN: {
        auto* order = dynamic_cast<const FlagsMessage*>(&message);
        Crew* crew = order ? FindCrew(order->GetByte()) : nullptr;
        if (!crew) break;
        // The first value chooses the order: 0 stores the argument, cut to a byte, under the
        // second value as key; 1 sets the punctual order if the second value is 1; 2 requests a
        // meeting of the type in the second value.
        if (order->GetFirst() == 0)
            crew->SetOrderSetting(order->GetSecond(), uint8_t(order->GetArgument()));
        else if (order->GetFirst() == 1 && order->GetSecond() == 1)
            crew->SetPunctualOrder();
        else if (order->GetFirst() == 2)
            crew->RequestMeeting(order->GetSecond());
        break;
    }
    default: break;
    }
}

// The same calls write and read, so their order is the save format: a change to it needs a version
// test like the one for the selection.
void CrewManagement::Serialize(GameSerializer& s) {
    s.Mark("CrewManagement");
    s.SerializeByte(m_spare);
    m_placer.Serialize(s);
    uint32_t count = uint32_t(m_crews.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (const auto& crew : m_crews) {
            uint8_t id = crew->GetId();
            s.SerializeByte(id);
            crew->Serialize(s);
        }
    } else {
        s.RequireCount(count, 2, "crews");
        m_crews.clear();
        // Starts from the full list, since the icons taken by the crews just dropped are free
        // again.
        m_freeIcons = m_icons;
        for (uint32_t i = 0; i < count; ++i) {
            uint8_t id = 0;
            s.SerializeByte(id);
            // Look-ups by id stop at the first match, so a second crew with the same id could not
            // be reached by it.
            if (FindCrew(id)) s.Refuse("A second crew " + std::to_string(id));
            // Made directly and not through CreateCrew, so loading posts no MSG_CREW_CREATED, and
            // the crew's own Serialize fills it in.
            m_crews.push_back(std::make_unique<Crew>(id, m_placer));
            m_crews.back()->Serialize(s);
            // A loaded crew's icon is no longer free.
            auto icon = std::find(m_freeIcons.begin(), m_freeIcons.end(), m_crews.back()->GetIconName());
            if (icon != m_freeIcons.end()) m_freeIcons.erase(icon);
        }
    }
    // Older saves hold no selection: reading one selects nothing, and writing in such a version
    // leaves the byte out.
    if (s.GetVersion() >= SaveVersion::SelectedCrew)
        s.SerializeByte(m_selected);
    else if (s.IsReading())
        m_selected = 0;
    s.Mark("CrewManagement");
}

} // namespace Build
