/*
 * Simulates a tower crane whose visible pieces are separate element actors described by a model
 * file. Angle, tray distance and cable length are the state of the hook; LayOutParts derives the
 * place of the pieces from them and has to run after they change. BuildOrders turns a sequence
 * element into a list of orders, and ExecuteOrder carries these out within the frame budget,
 * returning 0 to be called again and 1 when done. Cranes whose circles overlap share a static list
 * of conflicts, through which CheckAngle lets one crane of a pair at a time swing into the common
 * area.
 */
#include "Entities/Crane.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "Construction/ISiteScene.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Placeables/ISiteParticles.h"
#include "ActorMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Messenger.h"
#include "Tools/Stream.h"
#include "Core/Save/GameSerializer.h"
#include "Entities/ActorExFactory.h"
#include "Entities/BrainFactory.h"
#include "Entities/Brains/BrainCrane.h"
#include "Entities/CraneConnection.h"
#include "Entities/IActorEx.h"
#include "IBrain.h"
#include "Mechanics/Logistics/Handling/HandlingTransaction.h"
#include "Mechanics/Logistics/Handling/ISubTaskNode.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Order.h"
#include "PathFinding/PathFinder.h"
#include "SequenceElement.h"
#include "Serializer.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Toolbox.h"
#include "Tools/Zobrel.h"

namespace Build {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr uint16_t WaitPostureCode = 0;

// A static inside a function is built on first use, so the list exists whenever the first crane is
// made, whatever the order in which other statics start.
std::list<Crane*>& CraneList() {
    static std::list<Crane*> cranes;
    return cranes;
}

float Degrees(float radians) { return radians * 180.0f / Pi; }
float Radians(float degrees) { return degrees * Pi / 180.0f; }

Crane::Point3 ToPoint3(const Tarnwick::Vector3D<float>& v) { return {v.x, v.y, v.z}; }

// Two numbers separated by a comma; a missing second number is 0.
void ReadPair(const std::string& text, float& first, float& second) {
    // The conversion stops at the comma by itself, so the first number can be read from the whole
    // text: "2,3" gives 2 and 3.
    first = std::strtof(text.c_str(), nullptr);
    const size_t comma = text.find(',');
    second = comma == std::string::npos ? 0.0f : std::strtof(text.c_str() + comma + 1, nullptr);
}

const std::string* Find(const std::map<std::string, std::string>& attributes, const char* name) {
    const auto found = attributes.find(name);
    return found == attributes.end() ? nullptr : &found->second;
}

// A value moved toward its target within the budget: the step taken and its time.
struct Step {
    float moved = 0;
    float time = 0;
};
// With wrap set, the value is an angle and turns the shorter way round. From 350 toward 10 the
// difference of -340 becomes 20; at speed 10 and budget 1 the value goes to 360, and the next step
// takes it past the full circle to 10. A result with nothing moved tells the caller that the
// target is reached.
Step StepToward(float& value, float target, float speed, float budget, bool wrap) {
    float d = target - value;
    if (wrap) {
        if (d > 180.0f) d -= 360.0f;
        if (d < -180.0f) d += 360.0f;
    }
    if (d == 0) return {};
    // A speed of 0 would never arrive: such a value goes to its target at once.
    const float step = speed > 0 ? std::min(std::fabs(d), speed * budget) : std::fabs(d);
    value += d > 0 ? step : -step;
    if (wrap) {
        if (value < 0) value += 360.0f;
        if (value > 360.0f) value -= 360.0f;
    }
    return {step, speed > 0 ? step / speed : 0.0f};
}

// The jib angles in which this crane's jib enters the area it shares with
// the other (a swing circle of reach `other` at distance d).
Crane::Sector SectorTowards(const Crane::Point3& self, const Crane::Point3& other, float reach, float otherReach) {
    // The sector is centred on the direction to the other crane, with a half-width taken from the
    // triangle of distance and reaches. Two cranes of reach 10 standing 10 apart along +x give a
    // cosine of 0.5, a half-width of 60 degrees and a sector from -60 to 60.
    const float dx = other.x - self.x, dz = other.z - self.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    const float centre = Degrees(std::atan2(dz, dx));
    // One circle inside the other (or both on one spot) puts the argument
    // outside [-1, 1]: the whole half-width range stands.
    float cosine = d > 0 && otherReach > 0 ? ((d * d + reach * reach - otherReach * otherReach) / (2 * d)) / otherReach
                                           : -1.0f;
    cosine = std::max(-1.0f, std::min(1.0f, cosine));
    const float half = Degrees(std::acos(cosine));
    Crane::Sector sector{centre - half, centre + half};
    if (sector.from > 360.0f) sector.from -= 360.0f;
    if (sector.to < -360.0f) sector.to += 360.0f;
    // A sector wholly below zero is moved up by a full turn, -150 to -30 becoming 210 to 330. One
    // that spans zero keeps its negative start, and IsInSector reads the differing signs as a
    // sector across angle 0.
    if (sector.from < 0 && sector.to < 0) sector.from += 360.0f, sector.to += 360.0f;
    return sector;
}

// Measures the shorter way round the circle: 350 and 10 are 20 degrees apart, not 340.
float AngularDistance(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

} // namespace

// The position of a name in this table is the index of its part in m_parts, so the order must
// match the part constants. A new name has to be entered at the same place in both.
const char* const Crane::PartNames[PartCount + 1] = {
    "tower",        "pivot",     "body",         "arm",   "pike",     "tray",
    "cable",        "load",      "concrete",     "fixer", "steel_bar", "pave_concrete",
    "pave_prestressed", "stairs", "frontage",    "concrete_bar", "pile", "scaffold",
    "external_linking_pipe", "external_linking_wire", "end"};

// A part without elements counts as unfolded and as folded at once, so it does not hold up a
// caller waiting for either.
bool Crane::Part::IsUnfolded() const {
    return std::all_of(states.begin(), states.end(), [](int32_t s) { return s == Unfolded; });
}

bool Crane::Part::IsFolded() const {
    return std::all_of(states.begin(), states.end(), [](int32_t s) { return s == Folded; });
}

Crane::Crane(const std::string& model, const std::string& mesh)
    : Vehicle(model, true), m_connection(std::make_unique<CraneConnection>(*this)) {
    (void)mesh;
    // The unit size must be known before the model is read, because distances in the file are
    // multiplied by it.
    m_unitSize = ISiteScene::Get().GetUnitSize();
    // A machine whose model has no crane file (a stand-in of tests) has no parts.
    const std::string file = ModelFolder + model + ".xml";
    if (Tarnwick::Stream::FileExists(file)) ReadModel(file);
    m_angle = m_angleTarget = 0;
    m_minRadius = m_parts[ArmPart].radius;
    // The reach covers the arm's start plus one spacing for each of its pieces: a start of 2 and
    // four pieces spaced 1.5 apart reach 8.
    m_reach = m_parts[ArmPart].radius + m_parts[ArmPart].radiusSpace * float(m_parts[ArmPart].count);
    m_cable = m_cableTarget = 0;
    bool cableFound = false;
    for (Tarnwick::BaseActor* element : m_parts[CablePart].elements) {
        auto* bones = dynamic_cast<IActorEx*>(element);
        if (!bones) continue;
        // The cable is first drawn up to its raised length and then measured between its two
        // bones, so the stored length agrees with what is shown. Without element actors it stays
        // 0.
        bones->PlaceBone("Bone02", Point3(0, -RaisedCable, 0));
        Point3 top, hook;
        if (!cableFound && bones->FindBonePosition("Bone01", top) && bones->FindBonePosition("Bone02", hook)) {
            m_cable = m_cableTarget = std::fabs(top.y - hook.y);
            cableFound = true;
        }
    }
    m_tray = m_trayTarget = m_parts[TrayPart].radius;
    m_hookLoad = NoPart;
    CraneList().push_back(this);
}

// Conflicts and the crane list hold plain pointers to this crane. They must be cleared before it
// is gone, or another crane's CheckAngle or ComputeConflicts would follow a dead pointer.
Crane::~Crane() {
    RemovePathNode();
    RemoveConflicts();
    CraneList().remove(this);
    if (m_concreteEffect) m_concreteEffect->Hide();
    DestroyElements();
}

const std::list<Crane*>& Crane::GetCranes() { return CraneList(); }

// The list is common to all cranes, with one entry for a pair rather than one for each crane. Both
// cranes thus see the same holder.
std::list<Crane::Conflict>& Crane::GetConflicts() {
    static std::list<Conflict> conflicts;
    return conflicts;
}

// ---- the model file

void Crane::ReadModel(const std::string& file) {
    // The handlers capture nothing and find the crane through the reader's owner, which therefore
    // has to live until Read returns.
    struct Reader {
        Crane* crane;
    } owner{this};
    Tarnwick::Zobrel reader(&owner);
    reader.RegisterHandler("CRANE").function = [](Tarnwick::Zobrel* r, Tarnwick::ZobrelItem*, bool*,
                                                   Tarnwick::Zobrel::AttributeMap& attributes) -> Tarnwick::ZobrelItem* {
        r->GetOwner<Reader>()->crane->ReadCraneAttributes(attributes);
        return nullptr;
    };
    reader.RegisterHandler("PART").function = [](Tarnwick::Zobrel* r, Tarnwick::ZobrelItem*, bool*,
                                                  Tarnwick::Zobrel::AttributeMap& attributes) -> Tarnwick::ZobrelItem* {
        r->GetOwner<Reader>()->crane->ReadPart(attributes);
        return nullptr;
    };
    reader.Read(file);
}

// The tray speed is given in grid units and falls back to one unit. Rotation and cable speed are
// taken as written and keep their present value when the attribute is missing.
void Crane::ReadCraneAttributes(const std::map<std::string, std::string>& attributes) {
    if (const std::string* v = Find(attributes, "tray_speed")) m_traySpeed = std::strtof(v->c_str(), nullptr) * m_unitSize;
    else m_traySpeed = m_unitSize;
    if (const std::string* v = Find(attributes, "rotation_speed")) m_rotationSpeed = std::strtof(v->c_str(), nullptr);
    if (const std::string* v = Find(attributes, "cable_speed")) m_cableSpeed = std::strtof(v->c_str(), nullptr);
}

void Crane::ReadPart(const std::map<std::string, std::string>& attributes) {
    const std::string* name = Find(attributes, "name");
    const int index = Toolbox::GetEnumFromString(PartNames, name ? *name : std::string());
    Part& part = m_parts[size_t(index)];
    const std::string* stance = Find(attributes, "stance");
    // A missing stance means the same as "absolute": the pieces stand in a line from the crane's
    // position. With another stance they sit along the jib and turn with it.
    part.layout = !stance || *stance == "absolute" ? LineLayout : JibLayout;
    if (part.layout == JibLayout) {
        const std::string* radius = Find(attributes, "radius");
        part.radius = (radius ? std::strtof(radius->c_str(), nullptr) : 0.0f) * m_unitSize;
    }
    part.count = 1;
    if (const std::string* amount = Find(attributes, "amount")) {
        // The amount is held between 0 and 1000, so 5000 gives 1000 pieces, and a negative number
        // or a text without digits gives none.
        part.count = uint16_t(std::max(0L, std::min(std::strtol(amount->c_str(), nullptr, 10), 1000L)));
        if (part.layout == LineLayout) {
            if (const std::string* space = Find(attributes, "space")) {
                ReadPair(*space, part.spaceX, part.spaceY);
                part.spaceX *= m_unitSize, part.spaceY *= m_unitSize;
            }
        } else if (const std::string* space = Find(attributes, "radius_space")) {
            part.radiusSpace = std::strtof(space->c_str(), nullptr) * m_unitSize;
        }
    }
    if (const std::string* model = Find(attributes, "model")) part.model = *model;
    if (const std::string* modifier = Find(attributes, "cable_modifier"))
        part.cableModifier = std::strtof(modifier->c_str(), nullptr);
    if (const std::string* place = Find(attributes, "place")) {
        ReadPair(*place, part.placeX, part.placeY);
        part.placeX *= m_unitSize, part.placeY *= m_unitSize;
    }
    // Comes last, as it needs the amount and the model name read above.
    MakeElements(index);
}

void Crane::MakeElements(int index) {
    Part& part = m_parts[size_t(index)];
    // Without a maker of element actors (a headless model) the part keeps its
    // layout and element states only.
    const bool canMake = ActorExFactory::GetMaker() != nullptr;
    for (uint16_t i = 0; i < part.count; ++i) {
        Tarnwick::BaseActor* element = nullptr;
        if (canMake) {
            element = ActorExFactory::Create("CraneSub", part.model, "", false);
            Tarnwick::IBrain* brain = BrainFactory::Create("CraneSub", element);
            brain->Start();
            element->SetVisible(false);
        }
        // An element that could not be made is still entered as null, which keeps elements and
        // states equally long. Code that walks the elements must therefore check for null.
        part.elements.push_back(element);
        part.states.push_back(Folded);
    }
    // The cable's lower bone is placed by LayOutParts according to the cable length, so control of
    // it is taken here once.
    if (index == CablePart)
        for (Tarnwick::BaseActor* element : part.elements)
            if (auto* bones = dynamic_cast<IActorEx*>(element)) bones->TakeBoneControl("Bone02");
}

void Crane::DestroyElements() {
    for (Part& part : m_parts) {
        for (Tarnwick::BaseActor* element : part.elements) {
            if (!element) continue;
            if (Tarnwick::IBrain* brain = element->GetBrain()) brain->Deactivate();
            delete element;
        }
        part.elements.clear();
        part.states.clear();
    }
}

// ---- geometry

Crane::Point3 Crane::Where() const {
    const Tarnwick::Vector3D<float> v = static_cast<const Vehicle*>(this)->GetPosition();
    return {v.x, v.y, v.z};
}

float Crane::PartHeight(int index) const {
    return Where().y + m_parts[size_t(index)].placeY;
}

// Turns a world point into what the hook needs: angle from +x, distance from the tower and cable
// length down from the tray. A point 25 below the tray gives a length of 25. Beyond the reach it
// throws, so a caller must either ask CanReach first or be ready to catch.
Crane::CranePoint Crane::ToCraneCoordinates(const Point3& point) const {
    const Point3 position = Where();
    const float dx = point.x - position.x, dz = point.z - position.z;
    CranePoint result;
    result.radius = std::sqrt(dx * dx + dz * dz);
    if (result.radius > 0) {
        // The arc cosine covers only 0 to 180 degrees, so points with negative z are mirrored:
        // straight along -z it gives 90, which becomes 270. The clamp keeps a rounding error from
        // pushing the argument past 1. Directly at the tower there is no direction, and the
        // default angle stays.
        result.angle = Degrees(std::acos(std::max(-1.0f, std::min(1.0f, dx / result.radius))));
        if (dz < 0) result.angle = 360.0f - result.angle;
    }
    result.cableLength = PartHeight(TrayPart) - point.y;
    if (result.radius > m_reach) throw TrayCannotReachPoint();
    return result;
}

// Uses the same limit as ToCraneCoordinates, the edge included, but answers instead of throwing.
// Height plays no part.
bool Crane::CanReach(const Point3& point) const {
    const Point3 position = Where();
    const float dx = point.x - position.x, dz = point.z - position.z;
    return std::sqrt(dx * dx + dz * dz) <= m_reach;
}

// Turning and tray run at the same time, so only the slower counts, while the cable's way is
// added. With 3 for the turn, 2 for the tray and 4 for the cable at each end the trip takes 3 + 8
// = 11. An axis with speed 0 costs nothing, and a point out of reach throws.
float Crane::TravelTime(const Point3& a, const Point3& b) const {
    const CranePoint pa = ToCraneCoordinates(a), pb = ToCraneCoordinates(b);
    const float rotation = m_rotationSpeed > 0 ? std::fabs(pb.angle - pa.angle) / m_rotationSpeed : 0.0f;
    const float trolley = m_traySpeed > 0 ? std::fabs(pb.radius - pa.radius) / m_traySpeed : 0.0f;
    // The hook goes down from the raised cable and back at both ends; a point
    // above the raised hook takes as long as one as far below it.
    const float cable = m_cableSpeed > 0 ? 2 * std::fabs(pa.cableLength - RaisedCable) / m_cableSpeed +
                                               2 * std::fabs(pb.cableLength - RaisedCable) / m_cableSpeed
                                         : 0.0f;
    return std::max(rotation, trolley) + cable;
}

// The upper end of the cable: the tray's distance plus the cable's own offset, along the jib's
// present direction. The hook hangs below it by the cable length.
Crane::Point3 Crane::CablePointWorld() const {
    const Point3 position = Where();
    const Part& cable = m_parts[CablePart];
    const Point3 direction(std::cos(Radians(m_angle)), 0, std::sin(Radians(m_angle)));
    return Point3(position.x, position.y + cable.placeY, position.z) + direction * (cable.placeX + m_tray);
}

Crane::Point3 Crane::GetHookPoint() const { return CablePointWorld() - Point3(0, m_cable, 0); }

float Crane::TimeFromHook(const Point3& point) const { return TravelTime(CablePointWorld(), point); }

// Expects an angle from 0 to 360, and the edges lie outside. When both ends have the same sign
// this is a plain interval. Otherwise the sector spans 0: for -60 to 60 the angles 310 and 30 are
// inside, because 310 exceeds 300 and 30 is below 60, while 180 is outside.
bool Crane::IsInSector(const Sector& sector, float angle) {
    const bool sameSign = (sector.from > 0 && sector.to > 0) || (sector.from < 0 && sector.to < 0) ||
                          (sector.from == 0 && sector.to == 0);
    if (sameSign) return sector.from < angle && angle < sector.to;
    return angle > sector.from + 360.0f || angle < sector.to;
}

bool Crane::IsInConflictZone() const {
    for (const Conflict& conflict : GetConflicts())
        if (conflict.holder == this) return true;
    return false;
}

Crane::Point3 Crane::GetRestPoint() const {
    // Starts from the present angle and leaves each sector it lies in by the nearer edge. After a
    // move the scan begins again from the first conflict, since the new angle may lie in another
    // sector. If no edge turns out to be free, the last angle tried stands.
    float a = m_angle;
    // Each entry gives at most its two edges: the scan ends once it has none left.
    std::vector<std::pair<const Conflict*, int>> tried;
    auto triedCount = [&tried](const Conflict* c) -> int& {
        // The returned reference points into the vector and is good only until the next entry is
        // added, so the count is raised before this is called again.
        for (auto& entry : tried)
            if (entry.first == c) return entry.second;
        tried.emplace_back(c, 0);
        return tried.back().second;
    };
    std::vector<float> candidates;
    bool moved = true;
    while (moved) {
        moved = false;
        for (const Conflict& conflict : GetConflicts()) {
            if (conflict.first != this && conflict.second != this) continue;
            const Sector& sector = conflict.first == this ? conflict.firstSector : conflict.secondSector;
            if (!IsInSector(sector, a)) continue;
            int& count = triedCount(&conflict);
            if (count >= 2) continue;
            // The candidate lies 5 degrees outside the edge. For a sector from 210 to 330 and an
            // angle of 300, the upper edge is nearer and the candidate is 335. One that was tried
            // before is swapped for the other edge, so two overlapping sectors do not send the jib
            // back and forth.
            const float nearFrom = sector.from > sector.to ? sector.from + 5 : sector.from - 5;
            const float nearTo = sector.from > sector.to ? sector.to - 5 : sector.to + 5;
            float candidate = AngularDistance(a, sector.from) < AngularDistance(a, sector.to) ? nearFrom : nearTo;
            if (std::find(candidates.begin(), candidates.end(), candidate) != candidates.end())
                candidate = candidate == nearFrom ? nearTo : nearFrom;
            ++count;
            candidates.push_back(candidate);
            a = candidate;
            moved = true;
            break;
        }
    }
    // The angle goes only through sine and cosine, so it need not lie between 0 and 360. The point
    // is half the reach out, at the height of the crane's foot.
    const Point3 position = Where();
    return position +
           Point3(std::cos(Radians(a)), 0, std::sin(Radians(a))) * (m_reach / 2);
}

GridPoint Crane::FindAccessPoint(const GridPoint& target) const {
    ISiteScene& scene = ISiteScene::Get();
    bool found = false;
    GridPoint best;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    // Looks three blocks out along the four axes and keeps the cell nearest the target that the
    // path finder can use. Rounding matters, as the cosine of 90 degrees comes out slightly off
    // zero. The entry for 360 repeats that for 0 and cannot win, because only a smaller distance
    // replaces the best.
    for (int degrees : {0, 90, 180, 270, 360}) {
        const GridPoint cell(int16_t(m_cell.x + std::lround(3 * std::cos(Radians(float(degrees))))),
                             int16_t(m_cell.z + std::lround(3 * std::sin(Radians(float(degrees))))));
        if (!scene.HasPathSectorAt(scene.GetBlockCentre(GridPosition(cell.x, m_cell.floor, cell.z)))) continue;
        const int64_t dx = cell.x - target.x, dz = cell.z - target.z;
        if (dx * dx + dz * dz < bestDistance) bestDistance = dx * dx + dz * dz, best = cell, found = true;
    }
    // Without a usable cell there is no sensible default, so the caller has to handle the
    // exception.
    if (!found) throw NoNearPoint();
    return best;
}

Rectangle Crane::GetFootprint() const {
    const GridPoint size = ISiteScene::Get().GetComponentSize(FootprintComponent, LegoDirections::Unspecified);
    // The far edges are exclusive: a size of 3 around cell 10 runs from 9 to 12 and covers 9, 10
    // and 11.
    const int16_t x0 = int16_t(m_cell.x - size.x / 2), z0 = int16_t(m_cell.z - size.z / 2);
    return Rectangle(x0, z0, int16_t(x0 + size.x), int16_t(z0 + size.z));
}

// ---- placement and conflicts

void Crane::SetCell(const Block& cell) {
    m_cell = cell;
    SetPlacement(cell);
    // Old pairs go before new ones are computed, otherwise a pair would be listed twice. A hold
    // this crane had on a shared area is dropped with them.
    RemoveConflicts();
    ComputeConflicts();
}

void Crane::RemoveConflicts() {
    GetConflicts().remove_if([this](const Conflict& c) { return c.first == this || c.second == this; });
}

// Enters this crane once against each other crane whose circle overlaps its own. Circles that just
// touch, such as two of reach 10 standing 20 apart, make no conflict. The positions are read from
// the actors, so the crane must already stand in its place.
void Crane::ComputeConflicts() {
    const Point3 self = Where();
    for (Crane* other : CraneList()) {
        if (other == this) continue;
        const Point3 there = other->Where();
        const float dx = there.x - self.x, dz = there.z - self.z;
        const float d = std::sqrt(dx * dx + dz * dz);
        if (!(m_reach + other->m_reach > d)) continue;
        Conflict conflict;
        conflict.first = this;
        conflict.second = other;
        conflict.firstSector = SectorTowards(self, there, m_reach, other->m_reach);
        conflict.secondSector = SectorTowards(there, self, other->m_reach, m_reach);
        GetConflicts().push_back(conflict);
    }
}

bool Crane::CheckAngle(float angle) {
    // The changes are collected first and made only when no sector is refused. Taking them at once
    // could leave the crane holding one area while it is turned away from the next.
    std::vector<Conflict*> releases, takes;
    for (Conflict& conflict : GetConflicts()) {
        if (conflict.first != this && conflict.second != this) continue;
        const bool inside = IsInSector(conflict.first == this ? conflict.firstSector : conflict.secondSector, angle);
        if (conflict.holder == this) {
            if (!inside) releases.push_back(&conflict);
        } else if (inside) {
            // The other crane of the pair has its jib in the shared area, so this one may not
            // enter and keeps the holds it has.
            if (conflict.occupied) return false;
            takes.push_back(&conflict);
        }
    }
    for (Conflict* c : releases) c->occupied = false, c->holder = nullptr;
    for (Conflict* c : takes) c->occupied = true, c->holder = this;
    return true;
}

// ---- parts

void Crane::UnfoldStep(int index, bool animated) {
    // Each call moves only the first element that is not yet unfolded one state further, so the
    // pieces open one after another. Without animation an element takes two calls, folded to
    // unfolding and then to unfolded, which makes four calls for two elements.
    Part& part = m_parts[size_t(index)];
    for (size_t i = 0; i < part.states.size(); ++i) {
        if (part.states[i] == Unfolded) continue;
        Tarnwick::BaseActor* element = part.elements[i];
        if (part.states[i] == Folded) {
            if (element) element->SetVisible(true);
            if (animated && element) element->PlayAnimationByNames("upright", "animation", "unfold");
            part.states[i] = Unfolding;
        } else if (part.states[i] == Unfolding) {
            if (!animated || !element) {
                part.states[i] = Unfolded;
            } else if (element->IsAnimationEnded()) {
                part.states[i] = Unfolded;
                // The unfolding animation is stopped once it has ended, so the next element starts
                // only after this one has finished.
                element->StopAnimation(element->GetCurrentAnimation());
            }
        } else {
            // A folding element turns back: it is shown again, unfolded.
            part.states[i] = Unfolded;
        }
        return;
    }
}

// Runs through the elements from the last to the first, so the pieces close in the reverse order
// of opening. An element still unfolding may be turned back at once.
void Crane::FoldStep(int index, bool animated) {
    Part& part = m_parts[size_t(index)];
    for (size_t n = part.states.size(); n > 0; --n) {
        const size_t i = n - 1;
        if (part.states[i] == Folded) continue;
        Tarnwick::BaseActor* element = part.elements[i];
        if (part.states[i] == Unfolded || part.states[i] == Unfolding) {
            if (animated && element) element->PlayAnimationByNames("upright", "animation", "fold");
            part.states[i] = Folding;
        } else if (!animated || !element || element->IsAnimationEnded()) {
            part.states[i] = Folded;
            if (element) {
                // The element is hidden only now, so the folding animation can be seen to its end.
                element->SetVisible(false);
                if (animated) element->StopAnimation(element->GetCurrentAnimation());
            }
        }
        return;
    }
}

void Crane::HideLoads() {
    for (int index = FirstLoadPart; index <= LastLoadPart; ++index)
        for (Tarnwick::BaseActor* element : m_parts[size_t(index)].elements)
            if (element) element->SetVisible(false);
    m_hookLoad = NoPart;
}

// The pieces are independent actors and do not follow the crane by themselves. Whoever changes the
// position, the angle, the tray or the cable must call this, or they stay behind.
void Crane::LayOutParts() {
    const Point3 position = Where();
    const Point3 direction(std::cos(Radians(m_angle)), 0, std::sin(Radians(m_angle)));
    // An element faces -z and its jib pieces run along +x: the heading that
    // turns +x onto the jib's direction.
    const Point3 heading(direction.z, 0, -direction.x);
    const bool turned = int(m_angle) % 360 != 0;
    // Tray and cable ride with the trolley, so the distance read from the model is overwritten
    // here. It serves only as the tray's starting position.
    m_parts[TrayPart].radius = m_tray;
    m_parts[CablePart].radius = m_tray;
    for (int index = 0; index < PartCount; ++index) {
        Part& part = m_parts[size_t(index)];
        for (size_t i = 0; i < part.elements.size(); ++i) {
            Tarnwick::BaseActor* element = part.elements[i];
            if (!element) continue;
            const float n = float(i);
            if (part.layout == LineLayout) {
                element->SetPosition(position + Point3(part.placeX + n * part.spaceX, part.placeY + n * part.spaceY, 0));
            } else {
                // The third piece of a part with start 2 and spacing 1.5 sits at distance 5 along
                // the jib.
                const float radius = part.radius + n * part.radiusSpace;
                element->SetPosition(position + Point3(part.placeX, part.placeY, 0) + direction * radius);
                if (turned && radius != 0) element->SetHeading(heading);
            }
            if (index == BodyPart) element->SetHeading(heading);
        }
    }
    for (Tarnwick::BaseActor* element : m_parts[CablePart].elements)
        if (auto* bones = dynamic_cast<IActorEx*>(element)) bones->PlaceBone("Bone02", Point3(0, -m_cable, 0));
    const Point3 hook = GetHookPoint();
    // Load pieces follow the hook even while hidden, so attaching a load only has to make them
    // visible.
    for (int index = FirstLoadPart; index <= LastLoadPart; ++index) {
        const Part& part = m_parts[size_t(index)];
        for (Tarnwick::BaseActor* element : part.elements)
            if (element) element->SetPosition(hook - Point3(0, part.cableModifier, 0));
    }
    if (m_carriedVehicle) m_carriedVehicle->SetPosition(hook - Point3(0, m_parts[FixerPart].cableModifier, 0));
}

// A vehicle on the element comes first, then a part named outright, then the material. A part
// number out of range is passed over and the material decides; with none of these the result is
// NoPart, which has no entry in m_parts and must be checked before indexing.
int Crane::LoadPartFor(const Tarnwick::SequenceElement& element) const {
    if (element.Has(VehicleProperty) && element.GetObject(VehicleProperty)) return FixerPart;
    if (element.Has(LoadPartProperty)) {
        const int32_t part = element.GetInt(LoadPartProperty);
        if (part >= 0 && part < NoPart) return part;
    }
    if (element.Has(MaterialProperty)) {
        switch (element.GetInt(MaterialProperty)) {
        case CraneTask::MaterialPiles: return PilePart;
        case CraneTask::MaterialSteel: return SteelBarPart;
        case CraneTask::MaterialConcrete: return ConcretePart;
        default: return LoadPart;
        }
    }
    return NoPart;
}

float Crane::HookOffsetFor(const Tarnwick::SequenceElement& element) const {
    const int part = LoadPartFor(element);
    return part < NoPart ? m_parts[size_t(part)].cableModifier : DefaultHookOffset;
}

// Current and target values are set alike, so nothing is left to travel. Shared areas are not
// checked here, as CheckAngle is not called.
void Crane::SetHook(float angle, float tray, float cable) {
    m_angle = m_angleTarget = angle;
    m_tray = m_trayTarget = tray;
    m_cable = m_cableTarget = cable;
    LayOutParts();
}

// ---- brain and park

BrainCrane* Crane::GetCraneBrain() const { return dynamic_cast<BrainCrane*>(GetBrain()); }

bool Crane::SwapTasks(size_t i, size_t j) {
    BrainCrane* brain = GetCraneBrain();
    return brain && brain->SwapTasks(i, j);
}

// A crane without a brain has no tasks and needs only to be free.
bool Crane::IsReadyToLeave() const {
    BrainCrane* brain = GetCraneBrain();
    return IsFree() && (!brain || brain->GetTasks().empty());
}

void Crane::AddPathNode() {
    // Taking the node out first means that calling this twice still leaves a single registration.
    RemovePathNode();
    Tarnwick::PathFinding::PathFinder::GetInstance().AddPathNode(m_connection.get());
}

void Crane::RemovePathNode() {
    Tarnwick::PathFinding::PathFinder::GetInstance().RemovePathNode(m_connection.get());
    // A path finder cleared since keeps no sector of it; the list goes too.
    m_connection->OnSectorRemoved(nullptr);
}

bool Crane::CanWork() const {
    BrainCrane* brain = GetCraneBrain();
    return !brain || brain->IsReady();
}

void Crane::RequestReturn() {
    if (BrainCrane* brain = GetCraneBrain()) brain->SetReturnRequested(true);
    MarkReturned();
}

// ---- engine actor

void Crane::SetPosition(const Point3& position) {
    Vehicle::SetPosition(position);
    LayOutParts();
}

// The element loop ends at the first one that reports work, which is enough to call the crane
// busy.
bool Crane::UpdateFrame() {
    bool busy = false;
    for (Part& part : m_parts) {
        for (Tarnwick::BaseActor* element : part.elements)
            if (element && element->UpdateFrame()) {
                busy = true;
                break;
            }
        if (busy) break;
    }
    // The vehicle's update stands on the left of the "or" on purpose: the other way round, a busy
    // element would keep it from running.
    return Vehicle::UpdateFrame() || busy;
}

void Crane::BeginFrame() {
    Vehicle::BeginFrame();
    for (Part& part : m_parts)
        for (Tarnwick::BaseActor* element : part.elements)
            if (element) element->BeginFrame();
}

void Crane::Unregister() {
    Vehicle::Unregister();
    Tarnwick::ActorMessage message(MSG_CRANESUB_44, this, nullptr);
    Tarnwick::PostMessage(message);
}

// The order is already in the list when it is returned. Callers set its properties afterwards
// through the shared pointer.
std::shared_ptr<Tarnwick::Order> Crane::MakeOrder(Tarnwick::SequenceElement* element, int kind) {
    auto order = std::make_shared<Tarnwick::Order>(element, this);
    order->SetKind(kind);
    order->SetId(NextOrderId());
    GetOrders().push_back(order);
    return order;
}

// Leaves out the angle, which StepHook reads as staying where it is, so only the cable moves.
void Crane::AppendRaise(Tarnwick::SequenceElement* element) {
    MakeOrder(element, HookOrder)->properties.SetFloat(CableProperty, RaisedCable);
}

void Crane::AppendMoveHook(Tarnwick::SequenceElement* element, const Point3& point) {
    // The conversion stands before MakeOrder, so a point out of reach throws without leaving a
    // half-filled order behind.
    const CranePoint target = ToCraneCoordinates(point);
    auto order = MakeOrder(element, HookOrder);
    order->properties.SetFloat(AngleProperty, target.angle);
    order->properties.SetFloat(RadiusProperty, target.radius);
    // The hook stops short by the length of what hangs under it: a point 25 below the tray and an
    // offset of 3 give a cable of 22.
    order->properties.SetFloat(CableProperty, target.cableLength - HookOffsetFor(*element));
}

// Lifting work begins by raising the cable, so the hook does not drag its load sideways near the
// ground. The tray and jib then travel, the cable goes down and a closing order does the work
// itself. Without a target the hook's own place is used.
void Crane::BuildOrders(Tarnwick::SequenceElement* element) {
    const int type = int(element->GetTypeId());
    const Point3 target = element->Has(TargetProperty) ? ToPoint3(element->GetVector3(TargetProperty)) : GetHookPoint();
    // Kept for undoing: when the move throws, the raise before it is already queued and must be
    // taken out again.
    const size_t before = GetOrders().size();
    try {
        switch (type) {
        case RestElement:
            AppendRaise(element);
            AppendMoveHook(element, target);
            // Resting means hanging high over the rest point, so the length that would reach down
            // to it is replaced.
            GetOrders().back()->properties.SetFloat(CableProperty, RaisedCable);
            return;
        case LeaveSiteElement:
            // Folding starts while the orders are being built. The order queued after it then
            // waits until the brain reports the crane folded.
            if (BrainCrane* brain = GetCraneBrain()) brain->BeginFolding();
            MakeOrder(element, LeaveSiteOrder);
            return;
        case PickUpElement:
        case FixedPostureElement:
            AppendRaise(element);
            AppendMoveHook(element, target);
            MakeOrder(element, AttachOrder);
            return;
        case SetDownElement:
            AppendRaise(element);
            AppendMoveHook(element, target);
            MakeOrder(element, DropOrder);
            return;
        case CarpoolPickUpElement:
        case CarpoolSetDownElement: return;
        case PourElement:
        case LaySteelElement: {
            AppendRaise(element);
            AppendMoveHook(element, target);
            const float quantity = element->Has(QuantityProperty) ? float(element->GetInt(QuantityProperty)) : 0.0f;
            // The property carries the length of the countdown here, not an amount: a quantity of
            // 40 gives 4 for pouring and 20 for laying steel.
            MakeOrder(element, PourOrder)->properties.SetFloat(QuantityProperty,
                                                               type == PourElement ? quantity / 10 : quantity * 0.5f);
            AppendRaise(element);
            return;
        }
        default: Vehicle::BuildOrders(element); return;
        }
    } catch (const TrayCannotReachPoint&) {
        // A point beyond the reach: the element gets no orders and ends.
        while (GetOrders().size() > before) GetOrders().pop_back();
        Tarnwick::ExceptionLog::GetInstance().LogWarning(
            "The crane cannot reach the point (" + std::to_string(target.x) + ", " + std::to_string(target.y) + ", " +
                std::to_string(target.z) + ")\n",
            "Crane", TARNWICK_STAMP, 12);
    }
}

uint16_t Crane::GetPostureCodeFor(int elementKind) {
    switch (elementKind) {
    case RestElement:
    case PickUpElement:
    case SetDownElement:
    case CarpoolPickUpElement:
    case CarpoolSetDownElement:
    case FixedPostureElement: return WaitPostureCode;
    default: return Vehicle::GetPostureCodeFor(elementKind);
    }
}

// Decides whether a drop or a pour may begin. It holds the load back only when the front task
// delivers to a sub task, and then until goods ordered from logistics have been provided there or
// a provider is at work. Without a brain, a task or such a destination there is nothing to wait
// for.
bool Crane::MayEndLift() const {
    BrainCrane* brain = GetCraneBrain();
    if (!brain || brain->GetTasks().empty()) return true;
    const CraneTask& front = brain->GetTasks().front();
    if (front.LiftsVehicle()) return true;
    Logistics* logistics = &brain->GetLogistics();
    HandlingTransaction* outbound = logistics->GetTransaction(front.outboundTransaction);
    if (!outbound || !outbound->GetDestination() ||
        outbound->GetDestination()->GetNodeKind() != HandlingNode::KindSubTask)
        return true;
    auto* node = dynamic_cast<ISubTaskNode*>(outbound->GetDestination());
    const SubTask* subTask = node ? node->GetSubTask() : nullptr;
    return !subTask ||
           (subTask->IsOrderedFromLogistics(front.material) && subTask->GetProvidedQuantity(front.material) > 0) ||
           subTask->IsProviderAtWork(front.material);
}

// Turning and tray move together, and the cable only once both stand still. Returns 1 when nothing
// was left to move, so arrival shows one call after the last step and uses no time of its own.
int Crane::StepHook(Tarnwick::Order& order, float& consumed) {
    const float budget = GetFrameBudget();
    // Remembers the hook as it was, since the steps below change the members before CheckAngle has
    // agreed to the new angle.
    const float saved[9] = {m_angle, m_angleTarget, m_rotationSpeed, m_tray, m_trayTarget, m_traySpeed,
                            m_cable, m_cableTarget, m_cableSpeed};
    if (order.properties.Has(AngleProperty)) {
        m_angleTarget = order.properties.GetFloat(AngleProperty);
        m_trayTarget = order.properties.GetFloat(RadiusProperty);
    } else {
        // An order without an angle holds jib and tray in place by making their present values the
        // targets.
        m_angleTarget = m_angle;
        m_trayTarget = m_tray;
    }
    m_cableTarget = order.properties.GetFloat(CableProperty);
    const Step rotation = StepToward(m_angle, m_angleTarget, m_rotationSpeed, budget, true);
    const Step trolley = StepToward(m_tray, m_trayTarget, m_traySpeed, budget, false);
    consumed = std::max(rotation.time, trolley.time);
    if (rotation.moved != 0) {
        // Another crane is in the shared area, so turn and tray step are both taken back.
        // Reporting the whole budget as used makes the crane wait for this frame and try again in
        // the next.
        if (!CheckAngle(m_angle)) {
            m_angle = saved[0], m_angleTarget = saved[1], m_tray = saved[3], m_trayTarget = saved[4];
            m_cable = saved[6], m_cableTarget = saved[7];
            consumed = budget;
            return 0;
        }
        LayOutParts();
        return 0;
    }
    if (trolley.moved != 0) {
        LayOutParts();
        return 0;
    }
    const Step cable = StepToward(m_cable, m_cableTarget, m_cableSpeed, budget, false);
    // Jib and tray are at rest by now and took no time, so the cable's time replaces theirs.
    consumed = cable.time;
    if (cable.moved != 0) {
        LayOutParts();
        return 0;
    }
    return 1;
}

int Crane::ExecuteOrder(int kind, Tarnwick::SequenceElement* element, Tarnwick::Order& order, float& consumed) {
    switch (kind) {
    case HookOrder: return StepHook(order, consumed);
    case AttachOrder: {
        // Remembers which part hangs on the hook and shows it. A NoPart result is kept out of the
        // array access by the check that follows.
        m_hookLoad = element ? LoadPartFor(*element) : NoPart;
        if (m_hookLoad < NoPart)
            for (Tarnwick::BaseActor* e : m_parts[size_t(m_hookLoad)].elements)
                if (e) e->SetVisible(true);
        if (element && element->Has(VehicleProperty)) {
            m_carriedVehicle = element->GetObject(VehicleProperty);
            // While it hangs, the vehicle is taken off the floors it belonged to and put on the
            // ground floor; setting it down resumes its own tracking. Laying out the parts right
            // after brings it to the hook in the same call.
            if (auto* game = dynamic_cast<IActorEx*>(m_carriedVehicle)) {
                game->DetachFromFloors();
                game->MoveToFloor(ISiteScene::Get().GetGroundFloor());
            }
            LayOutParts();
        }
        return 1;
    }
    case DropOrder: {
        // Waiting uses up the whole budget, so the order is looked at once in a frame instead of
        // over and over within it.
        if (!MayEndLift()) {
            consumed = GetFrameBudget();
            return 0;
        }
        if (element && element->Has(VehicleProperty) && m_carriedVehicle) {
            // Tracking resumes before the vehicle is placed, so it is on again when the final
            // position is set. The pointer is cleared afterwards, or LayOutParts would go on
            // pulling the vehicle along with the hook.
            if (auto* game = dynamic_cast<IActorEx*>(m_carriedVehicle)) game->ResumeFloorTracking();
            if (element->Has(TargetProperty)) m_carriedVehicle->SetPosition(ToPoint3(element->GetVector3(TargetProperty)));
            m_carriedVehicle = nullptr;
        }
        HideLoads();
        return 1;
    }
    case PourOrder: {
        if (!MayEndLift()) {
            consumed = GetFrameBudget();
            return 0;
        }
        // Timer and particles are set up once for a pour. The flag is cleared when the countdown
        // ends, so the next pour starts with its own time.
        if (order.IsFirstRun() && !m_pourStarted) {
            m_pourStarted = true;
            m_pourTimer = order.properties.Has(QuantityProperty) ? order.properties.GetFloat(QuantityProperty) : 0.0f;
            const Part& concrete = m_parts[ConcretePart];
            // The particle effect belongs to the concrete piece: a model without that part still
            // pours, but shows nothing.
            if (!concrete.elements.empty()) {
                m_concreteEffect = ISiteScene::Get().CreateParticles("Concrete_Spreading");
                if (m_concreteEffect) {
                    const Point3 p = GetHookPoint();
                    m_concreteEffect->ShowAt(ISiteScene::Get().WorldToBlock({p.x, p.y, p.z}), 8, 1.0f);
                }
            }
        }
        if (!Countdown(m_pourTimer, consumed)) return 0;
        m_pourStarted = false;
        if (m_concreteEffect) m_concreteEffect->Hide();
        return 1;
    }
    case LeaveSiteOrder: {
        BrainCrane* brain = GetCraneBrain();
        // Waits for the folding begun in BuildOrders, and only then hands the crane over to the
        // truck given with the element. A crane without a brain does not wait.
        if (brain && brain->GetState() != BrainCrane::Folded) {
            consumed = GetFrameBudget();
            return 0;
        }
        if (element && element->Has(VehicleProperty))
            if (auto* truck = dynamic_cast<Vehicle*>(element->GetObject(VehicleProperty))) truck->SetCarried(this);
        return 1;
    }
    default: return Vehicle::ExecuteOrder(kind, element, order, consumed);
    }
}

// ---- save

void Crane::Serialize(Tarnwick::Serializer& s) {
    s.Mark("Crane");
    for (int index = 0; index < PartCount; ++index) {
        Part& part = m_parts[size_t(index)];
        for (Tarnwick::BaseActor* element : part.elements)
            if (element) element->Serialize(s);
        // States are read into a copy and take the place of the crane's own only after the checks
        // on count and range.
        std::vector<int32_t> states = part.states;
        s.VectorCollection(states);
        if (s.IsReading()) {
            // The number of elements comes from the model file, so a save made with another number
            // of pieces does not fit this crane. Folded and Folding are the lowest and highest
            // valid states.
            if (states.size() != part.states.size())
                s.Refuse("The " + std::to_string(states.size()) + " element states of the crane part \"" +
                         PartNames[index] + "\", which has " + std::to_string(part.states.size()) + " elements,");
            for (int32_t state : states)
                if (state < Folded || state > Folding)
                    s.Refuse("The crane element state " + std::to_string(state) + ", which is none,");
            part.states = states;
        }
    }
    s.SerializeInt(m_angle);
    s.SerializeInt(m_angleTarget);
    s.SerializeInt(m_tray);
    s.SerializeInt(m_trayTarget);
    s.SerializeInt(m_cable);
    s.SerializeInt(m_cableTarget);
    Block cell = m_cell;
    // Written as three values of two bytes in the order x, floor, z, which is part of the saved
    // format.
    s.ReadWrite(&cell.x, 2);
    s.ReadWrite(&cell.floor, 2);
    s.ReadWrite(&cell.z, 2);
    if (auto* game = dynamic_cast<GameSerializer*>(&s))
        game->SerializeVehicleRef(m_carriedVehicle);
    else
        s.SerializeActorPointer(m_carriedVehicle);
    // The base part also brings back the position. The cell read above is therefore applied only
    // afterwards, because conflicts are measured from where the crane stands.
    Vehicle::Serialize(s);
    // Its conflicts are those of where it stands, read with the machine; a
    // crane still waiting for its truck keeps the placement it goes to.
    if (s.IsReading()) {
        const Block placement = GetPlacement();
        // SetCell also overwrites the placement, which is why the value just read is set aside and
        // put back. When several cranes load in turn, each later one replaces its pairs with those
        // already there.
        SetCell(cell);
        SetPlacement(placement);
    }
    s.Mark("EndCrane");
}

} // namespace Build
