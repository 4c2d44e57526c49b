/*
 * Builds the street network of a level from its animations file and steers the vehicles on it.
 * Load turns each element into a call that adds a segment, crossing, rule, way or vehicle entry,
 * and links the segments once the file is read. Vehicles then report the segments they enter and
 * leave, and ask whether to stop at a crossing or behind another. The answers are kept as holds,
 * which later answers follow from vehicle to vehicle, so that a ring of waits or a vehicle that
 * never moves does not block the street. Segments are named by index throughout, and actors by
 * plain pointers that have to be dropped before the actors are deleted.
 */
#include "Mechanics/Logistics/TrafficManager.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <boost/tokenizer.hpp>
#include "BaseActor.h"
#include "Core/ParseVector3.h"
#include "Core/Save/GameSerializer.h"
#include "Core/Save/SaveVersions.h"
#include "EngineProvider.h"
#include "IEngine.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Toolbox.h"
#include "Tools/ValueNotFoundError.h"
#include "Tools/Zobrel.h"

namespace Build {
namespace Traffic {

namespace {

// A plain pointer that the holder clears at program exit, so that a deletion
// asked for after the exit's destructors (by a program-wide game engine)
// finds none, rather than a manager deleted already.
TrafficManager* g_instance = nullptr;

// The one object of this type is the static in GetInstance, so it exists only once the manager has
// been asked for.
struct InstanceHolder {
    ~InstanceHolder() {
        delete g_instance;
        g_instance = nullptr;
    }
};

using Attributes = Tarnwick::Zobrel::AttributeMap;

// A missing attribute reads as an empty text, so the readers below need no test of their own. The
// empty text is static because the result is a reference that outlives the call.
const std::string& Attribute(const Attributes& attributes, const char* name) {
    static const std::string none;
    auto found = attributes.find(name);
    return found == attributes.end() ? none : found->second;
}

// Split at commas; a backslash escapes, double quotes group.
std::vector<std::string> SplitEscaped(const std::string& text) {
    // An empty text gives no items at all, not one empty item. Blanks are kept: "A, B" gives "A"
    // and " B", and the second is looked up with its blank.
    std::vector<std::string> items;
    boost::escaped_list_separator<char> separator('\\', ',', '"');
    boost::tokenizer<boost::escaped_list_separator<char>> tokens(text, separator);
    for (const std::string& token : tokens) items.push_back(token);
    return items;
}

// The comparison is exact, so "True", "1" or a missing attribute all count as no.
bool IsYes(const std::string& text) { return text == "true" || text == "yes"; }

// Makes a plain function pointer for the reader out of each Read function below, fixed at compile
// time. The owner is the manager that Load hands to the reader.
template <void (*Handler)(TrafficManager&, const Attributes&)>
Tarnwick::ZobrelItem* On(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    Handler(*reader->GetOwner<TrafficManager>(), attributes);
    return nullptr;
}

void ReadRoadGroup(TrafficManager& m, const Attributes& a) { m.SetRoadGroupOffset(ParseVector3(Attribute(a, "offset"))); }

void ReadSegment(TrafficManager& m, const Attributes& a) {
    m.AddSegment(Attribute(a, "name"), ParseVector3(Attribute(a, "from")), ParseVector3(Attribute(a, "to")),
                 IsYes(Attribute(a, "backward")));
}

void ReadGroup(TrafficManager& m, const Attributes& a) {
    // Any type other than exactly "traffic_light", or none, makes a crossing ruled by priority
    // alone.
    m.AddCrossing(SplitEscaped(Attribute(a, "crossing")), Attribute(a, "type") == "traffic_light");
}

void ReadPriority(TrafficManager& m, const Attributes& a) {
    // A missing length is 1, but a text that is no number becomes 0 through atof, and a rule of
    // length 0 is no phase at a light.
    const float length = a.count("length") ? float(std::atof(Attribute(a, "length").c_str())) : 1.0f;
    m.AddPriorityRule(SplitEscaped(Attribute(a, "yes")), SplitEscaped(Attribute(a, "perhaps")),
                      SplitEscaped(Attribute(a, "no")), length);
}

void ReadWay(TrafficManager& m, const Attributes& a) { m.SetWay(Attribute(a, "name"), SplitEscaped(Attribute(a, "list"))); }

void ReadVehicle(TrafficManager& m, const Attributes& a) {
    // Missing times are 0.
    std::vector<std::string> times = SplitEscaped(Attribute(a, "time_between"));
    // Fills up with empty texts, which atof turns into 0, so that both items below exist: "5"
    // gives 5 and 0. Further items are cut off.
    times.resize(2);
    m.AddVehicleEntry(Attribute(a, "actor"), Attribute(a, "insertion"), float(std::atof(times[0].c_str())),
                      float(std::atof(times[1].c_str())));
}

} // namespace

TrafficManager& TrafficManager::GetInstance() {
    static InstanceHolder holder;
    // After DeleteInstance this makes a fresh manager with the default services, so services
    // installed before have to be set again.
    if (!g_instance) g_instance = new TrafficManager();
    return *g_instance;
}

void TrafficManager::DeleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

// The create service stays an empty function. It has to be tested before a call, since calling an
// empty std::function throws.
TrafficManager::TrafficManager() {
    // No passing vehicle is made by default: the game installs the making of
    // its animated actors (TrafficVehicles).
    m_services.putInWorld = [](Tarnwick::BaseActor& actor) { actor.Register(); };
    m_services.show = [](Tarnwick::BaseActor& actor) { actor.SetVisible(true); };
}

TrafficManager::~TrafficManager() = default;

// Crossings, rules, ways and vehicles look up segment names as they are read, so their segments
// have to stand before them in the file. A second Load without ReleaseVehicles adds to the network
// already there.
void TrafficManager::Load(const std::string& fileName) {
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("ROAD_GROUP").function = &On<&ReadRoadGroup>;
    reader.RegisterHandler("SEGMENT").function = &On<&ReadSegment>;
    reader.RegisterHandler("GROUP").function = &On<&ReadGroup>;
    reader.RegisterHandler("PRIORITY").function = &On<&ReadPriority>;
    reader.RegisterHandler("WAY").function = &On<&ReadWay>;
    reader.RegisterHandler("VEHICLE").function = &On<&ReadVehicle>;
    reader.Read(fileName);
    // Linking waits for the whole file, since a segment may lead into one that is read later.
    Link();
}

void TrafficManager::Link() {
    for (auto& a : m_segments) {
        // Cleared first so that linking again does not list a successor twice.
        a->successors.clear();
        for (auto& b : m_segments)
            if (b->from == a->to) a->successors.push_back(b->index);
    }
}

int32_t TrafficManager::GetSegmentIndex(const std::string& name) const {
    auto found = std::find(m_names.begin(), m_names.end(), name);
    if (found == m_names.end())
        throw TARNWICK_ERROR(Tarnwick::ValueNotFoundError, "No road segment is named \"" + name + "\"");
    // The index is the place in m_names, so names may only be appended while the network stands;
    // removing one would shift the indices held by segments, rules, ways and entries.
    return int32_t(found - m_names.begin());
}

// Keeps order and repeats, which a way needs: its list is driven as it stands. The first unknown
// name throws out of the whole call.
std::vector<int32_t> TrafficManager::IndicesOf(const std::vector<std::string>& names) const {
    std::vector<int32_t> indices;
    for (const std::string& name : names) indices.push_back(GetSegmentIndex(name));
    return indices;
}

void TrafficManager::AddSegment(const std::string& name, const Point& from, const Point& to, bool backward) {
    auto segment = std::make_shared<RoadSegment>();
    auto known = std::find(m_names.begin(), m_names.end(), name);
    if (known == m_names.end()) {
        // A new name takes the next index and a known one its old index: "A", "B", "A" get 0, 1,
        // 0. An index is therefore no position in m_segments, and has to go through FindSegment or
        // Segment.
        segment->index = int32_t(m_names.size());
        m_names.push_back(name);
    } else {
        segment->index = int32_t(known - m_names.begin());
    }
    segment->name = name;
    // The offset is added here once, so a road group's offset counts only for segments added after
    // it. With offset x 10, a start at x 5 is stored as 15.
    segment->from = Point(from.x + m_offset.x, from.y + m_offset.y, from.z + m_offset.z);
    segment->to = Point(to.x + m_offset.x, to.y + m_offset.y, to.z + m_offset.z);
    segment->backward = backward;
    m_segments.push_back(std::move(segment));
}

RoadSegment* TrafficManager::FindSegment(int32_t index) {
    // Segments sharing a name share the first one's index, which names the first.
    for (auto& segment : m_segments)
        if (segment->index == index) return segment.get();
    return nullptr;
}

// For callers that need the segment to exist: throws where FindSegment gives null.
const RoadSegment& TrafficManager::Segment(int32_t index) const {
    for (auto& segment : m_segments)
        if (segment->index == index) return *segment;
    throw TARNWICK_ERROR(Tarnwick::ValueNotFoundError, "No road segment of index " + std::to_string(index));
}

void TrafficManager::AddCrossing(const std::vector<std::string>& segments, bool trafficLight) {
    auto crossing = std::make_shared<Crossing>();
    crossing->segments = IndicesOf(segments);
    crossing->trafficLight = trafficLight;
    // A segment holds one crossing, so one named by two groups belongs to the later group.
    for (int32_t index : crossing->segments)
        if (RoadSegment* segment = FindSegment(index)) segment->crossing = crossing;
    m_crossings.push_back(std::move(crossing));
}

void TrafficManager::AddPriorityRule(const std::vector<std::string>& yes, const std::vector<std::string>& perhaps,
                                     const std::vector<std::string>& no, float length) {
    PriorityRule rule;
    // The names are resolved before the test for a crossing, so an unknown name throws even where
    // the rule would be dropped.
    rule.yes = IndicesOf(yes);
    rule.perhaps = IndicesOf(perhaps);
    rule.no = IndicesOf(no);
    rule.length = length;
    // A rule before any crossing has none to go to.
    if (m_crossings.empty()) return;
    // A rule joins the crossing added last, so rules have to follow their own crossing and come
    // before the next.
    Crossing& crossing = *m_crossings.back();
    crossing.rules.push_back(rule);
    crossing.totalLength += length;
}

void TrafficManager::SetWay(const std::string& name, const std::vector<std::string>& segments) {
    // A later way of the same name replaces the earlier one.
    m_ways[name] = IndicesOf(segments);
}

void TrafficManager::AddVehicleEntry(const std::string& model, const std::string& insertion, float minimum,
                                     float maximum) {
    // Looked up before the entry is made, so an unknown insertion segment throws and adds nothing.
    const int32_t index = GetSegmentIndex(insertion);
    m_entries.push_back(std::make_shared<VehicleEntry>(*this, model, index, minimum, maximum));
}

void TrafficManager::Update() {
    Tarnwick::IEngine* engine = Tarnwick::EngineProvider::GetEngine();
    if (!engine) return;
    Update(engine->GetFrameTime() * engine->GetSpeedFactor());
}

void TrafficManager::Update(float dt) {
    // The clock moves before the entries do, so whatever they ask about lights in this step is
    // answered for the new time.
    m_clock += dt;
    for (auto& entry : m_entries) entry->Update(dt);
}

// A vehicle that changes segments has to leave the old one before it enters the new one:
// LeaveSegment erases the arrival stamp that is set here. An unknown index still ends its hold and
// its impatience.
void TrafficManager::EnterSegment(int32_t segment, Tarnwick::BaseActor* actor) {
    Release(actor);
    m_impatient.erase(actor);
    if (RoadSegment* s = FindSegment(segment)) {
        s->occupants.push_back(actor);
        // Counted up before use, so stamps start at 1 and 0 is left to mean "no stamp" in
        // CameFirst.
        m_arrivals[actor] = ++m_arrivalCount;
    }
}

void TrafficManager::LeaveSegment(int32_t segment, Tarnwick::BaseActor* actor) {
    Release(actor);
    m_impatient.erase(actor);
    // Removes every entry of the actor, should it have entered the segment more than once.
    if (RoadSegment* s = FindSegment(segment)) s->occupants.remove(actor);
    m_arrivals.erase(actor);
}

namespace {
// 0 for "yes", 1 for "perhaps", 2 for "no", -1 for a segment the rule does not name.
int RankIn(const PriorityRule& rule, int32_t segment) {
    // The first list that names the segment wins: one under both "yes" and "no" ranks 0.
    const std::vector<int32_t>* lists[] = {&rule.yes, &rule.perhaps, &rule.no};
    for (int rank = 0; rank < 3; ++rank)
        if (std::find(lists[rank]->begin(), lists[rank]->end(), segment) != lists[rank]->end()) return rank;
    return -1;
}

bool HasWayIn(const PriorityRule& rule, int32_t segment) {
    // A segment the rule does not name has no way, the same as one under "no".
    const int rank = RankIn(rule, segment);
    return rank == 0 || rank == 1;
}

// Leaves out the same rules as GetLightPhase does; the two have to agree, or the time left over
// would match no phase.
float LightCycle(const Crossing& crossing) {
    float cycle = 0;
    for (const PriorityRule& rule : crossing.rules)
        if (rule.length > 0) cycle += rule.length;
    return cycle;
}
} // namespace

int TrafficManager::GetLightPhase(const Crossing& crossing) const {
    const float cycle = LightCycle(crossing);
    if (!crossing.trafficLight || cycle <= 0) return -1;
    // With lengths 10, 0 and 5 the cycle is 15. At clock 27 t is 12: the first rule takes off 10,
    // the second is skipped, and 2 < 5 gives phase 2.
    float t = std::fmod(std::max(m_clock, 0.0f), cycle);
    int last = -1;
    for (size_t i = 0; i < crossing.rules.size(); ++i) {
        const float length = crossing.rules[i].length;
        if (length <= 0) continue;
        if (t < length) return int(i);
        t -= length;
        last = int(i);
    }
    return last; // rounding at the cycle's end
}

bool TrafficManager::IsRed(int32_t segment) const {
    const RoadSegment* s = nullptr;
    for (auto& candidate : m_segments)
        if (candidate->index == segment) {
            s = candidate.get();
            break;
        }
    if (!s || !s->crossing) return false;
    const Crossing& crossing = *s->crossing;
    const int phase = GetLightPhase(crossing);
    // No phase means no light at work, and then nothing is red; priority decides in MustGiveWay.
    if (phase < 0 || HasWayIn(crossing.rules[size_t(phase)], segment)) return false;
    // A segment that no phase lets go is never held: it would wait for ever.
    for (const PriorityRule& rule : crossing.rules)
        if (rule.length > 0 && HasWayIn(rule, segment)) return true;
    return false;
}

bool TrafficManager::MustGiveWay(int32_t segment, Tarnwick::BaseActor* actor) {
    const RoadSegment* entered = FindSegment(segment);
    if (!entered || !entered->crossing) {
        Release(actor);
        return false;
    }
    // Tested ahead of impatience, so a vehicle that has lost its patience still stops at a red
    // light.
    if (IsRed(segment)) return HoldAtLight(actor);
    const Crossing& crossing = *entered->crossing;
    // At a light only its phase ranks the segments, within the approach.
    const int phase = GetLightPhase(crossing);
    std::vector<const PriorityRule*> rules;
    if (phase >= 0)
        rules.push_back(&crossing.rules[size_t(phase)]);
    else
        for (const PriorityRule& rule : crossing.rules) rules.push_back(&rule);
    const Point a = entered->from, b = entered->to;
    // The nearest point of the entered segment.
    const auto distanceSquared = [&](float x, float z) {
        // Projects onto the segment in x and z, leaving height out, and clamps to its ends. For a
        // segment from (0, 0) to (10, 0) and a vehicle at (14, 3), t is 1 and the result 4 * 4 + 3
        // * 3 = 25. A segment without length is measured from its start.
        const float ux = b.x - a.x, uz = b.z - a.z, length = ux * ux + uz * uz;
        const float t = length > 0 ? std::clamp(((x - a.x) * ux + (z - a.z) * uz) / length, 0.0f, 1.0f) : 0.0f;
        const float dx = x - (a.x + t * ux), dz = z - (a.z + t * uz);
        return dx * dx + dz * dz;
    };
    std::vector<const Tarnwick::BaseActor*> blockers;
    if (!m_impatient.count(actor))
        for (const PriorityRule* rule : rules) {
            const int rank = RankIn(*rule, segment);
            // A segment under "yes", or one the rule does not name, waits for nobody under this
            // rule.
            if (rank <= 0) continue;
            // Off a light a rule's length is a distance: 20 makes vehicles count within 100. At a
            // light it is a duration and must not be added, so the reach stays 80.
            const float reach = ApproachDistance + (phase >= 0 ? 0.0f : rule->length);
            for (const std::shared_ptr<RoadSegment>& other : m_segments) {
                const int otherRank = RankIn(*rule, other->index);
                // Only better ranked segments count: "no" waits for "yes" and "perhaps", "perhaps"
                // for "yes" alone. Equal ranks do not wait for each other.
                if (otherRank < 0 || otherRank >= rank) continue;
                for (Tarnwick::BaseActor* occupant : other->occupants) {
                    if (occupant == actor) continue;
                    // One that stands at a crossing or a light makes nobody wait.
                    auto held = m_holds.find(occupant);
                    // A vehicle that merely keeps its distance still blocks.
                    if (held != m_holds.end() && held->second.kind != HoldKind::Distance) continue;
                    // Several rules may name the same segment, so an occupant can come up more
                    // than once.
                    if (std::find(blockers.begin(), blockers.end(), occupant) != blockers.end()) continue;
                    const auto at = occupant->GetPosition();
                    if (distanceSquared(at.x, at.z) > reach * reach) continue;
                    // Nor one that waits, through others, for this one: this one goes first.
                    if (Reaches(occupant, actor, false)) continue;
                    blockers.push_back(occupant);
                }
            }
        }
    if (blockers.empty()) {
        Release(actor);
        return false;
    }
    return HoldFor(actor, HoldKind::GiveWay, std::move(blockers));
}

// Like MustGiveWay, answers and records at once: true leaves a hold behind, false removes it. An
// answer of false that left the hold would let others go on treating this vehicle as waiting.
bool TrafficManager::MustKeepDistance(int32_t segment, Tarnwick::BaseActor* actor, const Point& towards) {
    const RoadSegment* on = FindSegment(segment);
    if (!on || !actor || m_impatient.count(actor)) {
        Release(actor);
        return false;
    }
    const auto at = actor->GetPosition();
    // Its way on: to the point, or along the segment once there.
    float dx = towards.x - at.x, dz = towards.z - at.z;
    // At the point itself the direction would be a division by nearly 0, so the segment's own
    // direction stands in; if that has no length either, the vehicle is not stopped.
    if (dx * dx + dz * dz < 1e-6f) dx = on->to.x - on->from.x, dz = on->to.z - on->from.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length < 1e-6f) {
        Release(actor);
        return false;
    }
    dx /= length, dz /= length;
    const Tarnwick::BaseActor* ahead = nullptr;
    // Starts at the gap and shrinks with each find, so vehicles 60 or more ahead are passed over
    // and the closest one remains.
    float nearest = Gap;
    const auto consider = [&](const RoadSegment& s) {
        for (Tarnwick::BaseActor* occupant : s.occupants) {
            if (occupant == actor) continue;
            const auto other = occupant->GetPosition();
            const float rx = other.x - at.x, rz = other.z - at.z;
            // The direction has length 1, so these are the distances along the way and across it.
            // Driving towards (0, 1) from the origin, a vehicle at (4, 30) is 30 ahead and 4 aside
            // and counts; one at (7, 20) is 7 aside and does not.
            const float along = rx * dx + rz * dz, aside = std::fabs(rx * dz - rz * dx);
            if (along >= nearest || aside > LaneWidth) continue;
            // Two at one point: the one that came onto its segment first goes first.
            if (along < -Abreast || (along <= Abreast && !CameFirst(occupant, actor, s, *on))) continue;
            nearest = std::max(along, 0.0f);
            ahead = occupant;
        }
    };
    consider(*on);
    // Looks past the end of the segment, where the vehicle ahead may already be.
    for (int32_t next : on->successors)
        if (const RoadSegment* s = FindSegment(next)) consider(*s);
    // A segment beside its own that runs the same way, though neither leads
    // into the other, carries vehicles in the same lane.
    for (const auto& s : m_segments) {
        // Leaves out the segments already looked at above.
        if (s.get() == on || s->occupants.empty() ||
            std::find(on->successors.begin(), on->successors.end(), s->index) != on->successors.end())
            continue;
        const float sx = s->to.x - s->from.x, sz = s->to.z - s->from.z;
        const float sl = std::sqrt(sx * sx + sz * sz);
        // The dot product of two unit directions is the cosine of their angle; 0.95 allows about
        // 18 degrees. Oncoming lanes give a negative value and drop out.
        if (sl > 1e-6f && (sx * dx + sz * dz) / sl >= SameWay) consider(*s);
    }
    // Vehicles that each keep their distance to the next, round to this one,
    // would stand for ever: this one drives on.
    if (!ahead || Reaches(ahead, actor, true)) {
        Release(actor);
        return false;
    }
    return HoldFor(actor, HoldKind::Distance, {ahead});
}

bool TrafficManager::CameFirst(const Tarnwick::BaseActor* a, const Tarnwick::BaseActor* b, const RoadSegment& onA,
                               const RoadSegment& onB) const {
    const auto stamp = [this](const Tarnwick::BaseActor* actor) {
        // A vehicle without a stamp gets 0 and so counts as earlier than one that has entered
        // since.
        auto found = m_arrivals.find(actor);
        return found == m_arrivals.end() ? uint64_t(0) : found->second;
    };
    const uint64_t sa = stamp(a), sb = stamp(b);
    if (sa != sb) return sa < sb;
    // Read from a save, in their order of entry.
    if (&onA == &onB)
        for (const Tarnwick::BaseActor* occupant : onA.occupants) {
            if (occupant == a) return true;
            if (occupant == b) return false;
        }
    // With no stamps and no common list, any fixed order will do, as long as the answer turns
    // round when the two are swapped; otherwise both of two abreast could stop. std::less orders
    // unrelated pointers, which a plain < does not guarantee.
    return std::less<const Tarnwick::BaseActor*>()(a, b);
}

bool TrafficManager::HoldAtLight(Tarnwick::BaseActor* actor) {
    // The start of the wait is not set: HoldFor begins a new one when the hold before it was at a
    // light.
    Hold& hold = m_holds[actor];
    hold.kind = HoldKind::Light;
    hold.waitsFor.clear();
    return true;
}

bool TrafficManager::HoldFor(Tarnwick::BaseActor* actor, HoldKind kind,
                             std::vector<const Tarnwick::BaseActor*> waitsFor) {
    auto found = m_holds.find(actor);
    // Has to be found out before m_holds[actor], which would create the hold. Passing from keeping
    // distance to giving way, or back, goes on with the same wait.
    const bool waited = found != m_holds.end() && found->second.kind != HoldKind::Light;
    Hold& hold = m_holds[actor];
    if (!waited) hold.since = m_clock;
    hold.kind = kind;
    // Stored before EndsAtLight runs, since that walks the chain starting from this very hold.
    hold.waitsFor = std::move(waitsFor);
    // Waiting behind a red light is sure to end; waiting for what may never move is not.
    if (EndsAtLight(actor)) hold.since = m_clock;
    // A wait begun at clock 100 still holds at 130 and ends with the first call after it. The
    // vehicle then counts as impatient, and neither distance nor priority stops it until it enters
    // or leaves a segment.
    if (m_clock - hold.since <= Patience) return true;
    m_holds.erase(actor);
    m_impatient.insert(actor);
    return false;
}

void TrafficManager::Release(const Tarnwick::BaseActor* actor) { m_holds.erase(actor); }

bool TrafficManager::Reaches(const Tarnwick::BaseActor* from, const Tarnwick::BaseActor* to,
                             bool distanceOnly) const {
    // A search through all recorded waits, not just the first of each. The set of those seen ends
    // it when the waits form a ring; a vehicle reaches itself at once.
    std::vector<const Tarnwick::BaseActor*> open{from};
    std::set<const Tarnwick::BaseActor*> seen;
    while (!open.empty()) {
        const Tarnwick::BaseActor* at = open.back();
        open.pop_back();
        if (at == to) return true;
        if (!seen.insert(at).second) continue;
        auto hold = m_holds.find(at);
        // A vehicle with no hold is driving, so the chain ends there; with distanceOnly it also
        // ends at one held by a light or by priority.
        if (hold == m_holds.end() || (distanceOnly && hold->second.kind != HoldKind::Distance)) continue;
        open.insert(open.end(), hold->second.waitsFor.begin(), hold->second.waitsFor.end());
    }
    return false;
}

bool TrafficManager::EndsAtLight(const Tarnwick::BaseActor* actor) const {
    // As many steps as there are waits: the chain may loop.
    for (size_t steps = 0; steps <= m_holds.size(); ++steps) {
        auto hold = m_holds.find(actor);
        if (hold == m_holds.end()) return false;
        if (hold->second.kind == HoldKind::Light) return true;
        if (hold->second.waitsFor.empty()) return false;
        // Follows only the first in each list, so for a vehicle that gives way to several the
        // first blocker decides whether its patience runs.
        actor = hold->second.waitsFor.front();
    }
    return false;
}

bool TrafficManager::IsSegmentBackward(int32_t segment) const { return Segment(segment).backward; }

// Adds to the lists without clearing them, and throws for an unknown index.
void TrafficManager::BuildPath(int32_t segment, std::list<Point>& points, std::list<int32_t>& segments) const {
    const RoadSegment* s = &Segment(segment);
    // A loop in the network would make the route endless: it stops after as
    // many segments as the network holds.
    for (size_t steps = 0;; ++steps) {
        points.push_back(s->from);
        segments.push_back(s->index);
        if (s->successors.empty()) break;
        // With 3 segments in the network the route is cut after its third, even if that one leads
        // on.
        if (steps + 1 >= m_segments.size()) {
            Tarnwick::ExceptionLog::GetInstance().LogWarning(
                "The road network loops: a route from the segment \"" + Segment(segment).name + "\" was cut",
                __FILE__, TARNWICK_STAMP, __LINE__);
            break;
        }
        const int32_t pick = Toolbox::RandomInt(0, int32_t(s->successors.size()));
        s = &Segment(s->successors[size_t(pick)]);
    }
    // The end point repeats the last index so that both lists stay equally long. A followed by B
    // gives the points A.from, B.from, B.to with the segments A, B, B.
    points.push_back(s->to);
    segments.push_back(s->index);
}

void TrafficManager::GetWayPath(const std::string& way, std::list<Point>& points, std::list<int32_t>& segments) const {
    auto found = m_ways.find(way);
    if (found == m_ways.end() || found->second.empty()) return;
    const std::vector<int32_t>& list = found->second;
    // The start point goes with the first segment too, so A and B give A.from, A.to, B.to with the
    // segments A, A, B. The pairing differs from BuildPath, where a segment goes with its start.
    segments.push_back(list.front());
    points.push_back(Segment(list.front()).from);
    for (int32_t index : list) {
        segments.push_back(index);
        points.push_back(Segment(index).to);
    }
}

void TrafficManager::ReleaseVehicles() {
    // The entries let go of their vehicles while they still exist; clearing the list first would
    // leave nobody to do it. The services stay installed for the next level.
    for (auto& entry : m_entries) entry->ReleaseVehicle();
    m_entries.clear();
    m_segments.clear();
    m_crossings.clear();
    m_holds.clear();
    m_impatient.clear();
    m_arrivals.clear();
    m_clock = 0.0f;
    m_ways.clear();
    m_names.clear();
    m_offset = Point();
}

void TrafficManager::ForgetActors() {
    // Looks at the pointer instead of calling GetInstance, which would make a manager just to
    // empty it.
    if (!g_instance) return;
    for (auto& entry : g_instance->m_entries) entry->ReleaseVehicle();
    // Only the actors go: segments, crossings, ways and the clock stay, as the save is read into
    // this same network.
    for (auto& segment : g_instance->m_segments) segment->occupants.clear();
    g_instance->m_holds.clear();
    g_instance->m_impatient.clear();
    g_instance->m_arrivals.clear();
}

void TrafficManager::Serialize(GameSerializer& s) {
    s.Mark("TrafficManager");
    // The number of segments and entries is not written here, so reading needs the network loaded
    // beforehand with the same ones in the same order.
    for (auto& segment : m_segments) {
        s.Mark("RoadSegment");
        s.Mark("ListCollection");
        uint32_t count = uint32_t(segment->occupants.size());
        s.SerializeInt(count);
        if (s.IsReading()) s.RequireCount(count, 4, "road segment occupants");
        Tarnwick::IEngine* engine = Tarnwick::EngineProvider::GetEngine();
        if (s.IsWriting()) {
            for (Tarnwick::BaseActor* actor : segment->occupants) {
                // An actor without an index is written as the null id rather than left out, since
                // the count is already written.
                int index = engine && actor ? engine->GetActorIndex(actor) : -1;
                uint32_t id = index < 0 ? Tarnwick::Serializer::NullId : uint32_t(index);
                s.SerializeInt(id);
            }
        } else {
            // The stamps go with the old occupants, so those loaded are ordered by their place in
            // the list, as CameFirst does for vehicles without stamps.
            for (Tarnwick::BaseActor* actor : segment->occupants) m_arrivals.erase(actor);
            segment->occupants.clear();
            // Shared because the function below runs after this one has returned, when a local
            // vector would be gone.
            auto ids = std::make_shared<std::vector<uint32_t>>(count);
            for (uint32_t& id : *ids) s.SerializeInt(id);
            // Resolved once every actor is read; ids of no actor are dropped.
            std::weak_ptr<RoadSegment> target = segment;
            // Holds the segment weakly: if the network is dropped before the load ends, the ids
            // are ignored and the segment is not kept alive.
            s.ConnectPostLoad([target, ids](Tarnwick::Serializer&) {
                auto loaded = target.lock();
                Tarnwick::IEngine* actors = Tarnwick::EngineProvider::GetEngine();
                if (!loaded || !actors) return;
                for (uint32_t id : *ids) {
                    if (id == Tarnwick::Serializer::NullId) continue;
                    try {
                        if (Tarnwick::BaseActor* actor = actors->GetActorByIndex(int(id)))
                            loaded->occupants.push_back(actor);
                    } catch (const Tarnwick::Serializer::DataNotYetAvailable&) {}
                }
            });
        }
        s.Mark("EndListCollection");
        s.Mark("EdRoadSegment");
    }
    for (auto& entry : m_entries) entry->Serialize(s);
    // The lights go on in their phase; an older save starts them again.
    if (s.GetVersion() >= SaveVersion::TrafficLightClock)
        s.SerializeInt(m_clock);
    else if (s.IsReading())
        m_clock = 0.0f;
    s.Mark("EndTrafficManager");
    if (s.IsReading()) {
        // Weak for the same reason as the segments: an entry dropped before the load ends is
        // passed over.
        std::vector<std::weak_ptr<VehicleEntry>> entries(m_entries.begin(), m_entries.end());
        s.ConnectPostLoad([entries](Tarnwick::Serializer&) {
            for (auto& weak : entries)
                if (auto entry = weak.lock()) entry->TakeBrainFromVehicle();
        });
    }
}

} // namespace Traffic
} // namespace Build
