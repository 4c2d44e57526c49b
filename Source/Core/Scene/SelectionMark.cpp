/*
 * Keeps a mark mesh under each marked worker or vehicle and follows the selection by messages.
 * HandleMessage turns a message into an actor through the callbacks in Services, then adds or
 * removes its entry in m_marks. Saving writes the marked actors as references. Loading collects
 * them in m_pending and makes the marks in RecreateMarks, once the references are resolved.
 */
#include "Core/Scene/SelectionMark.h"
#include <algorithm>
#include <memory>
#include "BaseActor.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Messages/WorkerMessage.h"
#include "Core/Save/GameSerializer.h"
#include "Graphics/Mesh.h"
#include "Messenger.h"

namespace Build {

namespace {
// A cast across the class hierarchy: null for a null actor and for one that is no scene graph
// node.
Tarnwick::Graphics::SceneGraphNode* NodeOf(Tarnwick::BaseActor* actor) {
    return dynamic_cast<Tarnwick::Graphics::SceneGraphNode*>(actor);
}
// The least a saved mark takes: an actor id and its size flag.
constexpr uint64_t SavedMarkBytes = 5;
} // namespace

// Shared by all instances and made on first use, so the callbacks can be set before a
// SelectionMark exists.
SelectionMark::Services& SelectionMark::GetServices() {
    static Services services;
    return services;
}

SelectionMark::SelectionMark() { Tarnwick::Messenger::GetInstance().Subscribe(this); }

SelectionMark::~SelectionMark() {
    // The marks go first, while their actors' nodes can still be asked to drop them.
    RemoveAllMarks();
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

bool SelectionMark::IsInterestedIn(unsigned id) const {
    switch (id) {
    case MSG_WORKER_SELECTED:
    case MSG_WORKER_DESELECTED:
    case MSG_VEHICLE_SELECTED:
    case MSG_VEHICLE_DESELECTED:
    case MSG_SAVEGAME_LOADING:
    case MSG_CREW_SELECTED:
    case MSG_CREW_DESELECTED:
    case MSG_CREW_MEMBER_ADDED:
    case MSG_CREW_MEMBER_REMOVED: return true;
    default: return false;
    }
}

float SelectionMark::GetPriority(unsigned id) const { return IsInterestedIn(id) ? Priority : 0.0f; }

void SelectionMark::HandleMessage(const Tarnwick::Message& message) {
    const Services& services = GetServices();
    auto worker = [&]() -> Tarnwick::BaseActor* {
        auto* m = dynamic_cast<const WorkerMessage*>(&message);
        return m && services.actorOfWorker ? services.actorOfWorker(m->GetWorker()) : nullptr;
    };
    auto vehicle = [&]() -> Tarnwick::BaseActor* {
        auto* m = dynamic_cast<const VehicleMessage*>(&message);
        return m && services.actorOfVehicle ? services.actorOfVehicle(m->vehicle) : nullptr;
    };
    auto* crew = dynamic_cast<const CrewMessage*>(&message);
    // Stays null without a crew message, an object or the callback, so the two member cases below
    // can test the member alone before reading crew.
    Tarnwick::BaseActor* member =
        crew && crew->object && services.actorOfMember ? services.actorOfMember(crew->object) : nullptr;
    switch (message.GetId()) {
    case MSG_WORKER_SELECTED:
        // The test for an existing mark makes a repeated selection harmless: an actor has one
        // entry at a time through these messages.
        if (Tarnwick::BaseActor* actor = worker(); actor && !IsMarked(actor)) AddMark(actor, false);
        break;
    case MSG_WORKER_DESELECTED:
        if (Tarnwick::BaseActor* actor = worker(); actor && IsMarked(actor)) RemoveMark(actor);
        break;
    case MSG_VEHICLE_SELECTED:
        if (Tarnwick::BaseActor* actor = vehicle(); actor && !IsMarked(actor)) AddMark(actor, true);
        break;
    case MSG_VEHICLE_DESELECTED:
        if (Tarnwick::BaseActor* actor = vehicle(); actor && IsMarked(actor)) RemoveMark(actor);
        break;
    case MSG_SAVEGAME_LOADING: RemoveAllMarks(); break;
    case MSG_CREW_SELECTED:
        if (crew) m_selectedCrew = crew->crew;
        break;
    case MSG_CREW_DESELECTED:
        RemoveAllMarks();
        m_selectedCrew = 0;
        break;
    case MSG_CREW_MEMBER_ADDED:
        // IsSelectedCrew is also false while no mark stands, so a member joining a crew that shows
        // no marks gets none here.
        if (member && IsSelectedCrew(crew->crew) && !IsMarked(member))
            AddMark(member, services.isVehicle && services.isVehicle(member));
        break;
    case MSG_CREW_MEMBER_REMOVED:
        if (member && IsSelectedCrew(crew->crew) && IsMarked(member)) RemoveMark(member);
        break;
    default: break;
    }
}

void SelectionMark::AddMark(Tarnwick::BaseActor* actor, bool big) {
    Tarnwick::Graphics::SceneGraphNode* node = NodeOf(actor);
    if (!node) return;
    auto mark = std::make_unique<Tarnwick::Graphics::Mesh>();
    mark->SetMesh(big ? BigMesh : SmallMesh);
    node->AddChild(mark.get());
    // The entry takes over the mesh as a plain pointer; RemoveMark deletes it.
    m_marks.push_back({actor, mark.release(), big});
}

void SelectionMark::RemoveMark(Tarnwick::BaseActor* actor) {
    auto found = std::find_if(m_marks.begin(), m_marks.end(), [actor](const Entry& e) { return e.actor == actor; });
    if (found == m_marks.end()) return;
    // Copied out first, because erasing the entry invalidates the iterator while the node and the
    // mesh are still needed.
    Entry entry = *found;
    m_marks.erase(found);
    if (Tarnwick::Graphics::SceneGraphNode* node = NodeOf(entry.actor)) node->RemoveChild(entry.mark);
    entry.mark->ReleaseEntity();
    delete entry.mark;
}

// RemoveMark erases the entry it finds, so each round shortens the list and the loop ends.
void SelectionMark::RemoveAllMarks() {
    while (!m_marks.empty()) RemoveMark(m_marks.front().actor);
}

bool SelectionMark::IsMarked(Tarnwick::BaseActor* actor) const {
    return std::any_of(m_marks.begin(), m_marks.end(), [actor](const Entry& e) { return e.actor == actor; });
}

void SelectionMark::Serialize(Tarnwick::Serializer& serializer) {
    GameSerializer& s = GameSerializer::Of(serializer);
    s.Mark("SelectionMark");
    s.ReadWrite16(m_selectedCrew);
    uint32_t count = uint32_t(m_marks.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (Entry& entry : m_marks) {
            Tarnwick::BaseActor* actor = entry.actor;
            s.SerializeActorRef(actor);
            s.SerializeByte(entry.big);
        }
    } else {
        // The count is checked against the least size of an entry before memory is reserved for
        // it: 10 marks need at least 50 bytes.
        s.RequireCount(count, SavedMarkBytes, "selection marks");
        RemoveAllMarks();
        m_pending.clear();
        // The actor slots are still empty while reading, so making the marks has to wait for the
        // post-load signal.
        s.ConnectPostLoad([this](Tarnwick::Serializer&) { RecreateMarks(); });
        // Reserved first: the entries' actor slots are filled when the stream closes.
        m_pending.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            // The slot is pushed before it is read, because the serializer is handed the address
            // of the actor pointer inside the vector.
            m_pending.push_back({nullptr, false});
            s.SerializeActorRef(m_pending.back().actor);
            s.SerializeByte(m_pending.back().big);
        }
    }
    s.Mark("SelectionMarkEnd");
}

void SelectionMark::RecreateMarks() {
    // A reference that came back null is skipped, and an actor saved twice is marked once.
    for (const Pending& pending : m_pending)
        if (pending.actor && !IsMarked(pending.actor)) AddMark(pending.actor, pending.big);
    m_pending.clear();
}

} // namespace Build
