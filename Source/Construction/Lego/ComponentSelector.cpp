/*
 * Keeps the lego component definitions read from XML and applies their path-finding rules when
 * components are added or removed. Read fills the catalogue through handlers that share two pieces
 * of parsing state, the stack of open kinds and the current direction. UpdatePathFinding then
 * turns a definition into open and closed sides for the path services and into points of stair
 * chains. The chains are the state that goes into saves; the catalogue comes from the file.
 * Without path services the updates do nothing.
 */
#include "Construction/Lego/ComponentSelector.h"
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <algorithm>
#include "Construction/Lego/LegoPathFinding.h"
#include "Serializer.h"
#include "Tools/Toolbox.h"
#include "Tools/Zobrel.h"

namespace Build {

using Tarnwick::Zobrel;
using Tarnwick::ZobrelItem;

namespace {
// A word's place in the table is the value stored, so the order must match the Walkable constants
// of LegoComponentDefinition.
const char* const WalkableWords[] = {"true", "false", "undef", "end"};

// The leading number of a text, whatever the process locale; 0 when there is none.
float Number(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    bool negative = false;
    // from_chars skips no white space and takes no leading plus, so both are dealt with by hand: "
    // +1.5m" gives 1.5, the rest being ignored.
    if (begin != end && (*begin == '+' || *begin == '-')) negative = *begin++ == '-';
    float value = 0.f;
    if (std::from_chars(begin, end, value).ec != std::errc()) return 0.f;
    return negative ? -value : value;
}

const std::string* Find(const Zobrel::AttributeMap& attributes, const char* name) {
    auto found = attributes.find(name);
    return found == attributes.end() ? nullptr : &found->second;
}

float NumberOr0(const Zobrel::AttributeMap& attributes, const char* name) {
    const std::string* text = Find(attributes, name);
    return text ? Number(*text) : 0.f;
}

bool IsTrue(const Zobrel::AttributeMap& attributes, const char* name) {
    const std::string* text = Find(attributes, name);
    return text && *text == "true";
}

// Split at every comma, empty pieces kept, so that their places count.
std::vector<std::string> Pieces(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        // A piece is pushed before the end is tested, so even an empty text gives one piece and
        // pieces[0] can be read unchecked.
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return pieces;
        start = comma + 1;
    }
}

// A word missing from its place fails like a word outside the table.
int32_t Walkable(const std::string& word) { return Toolbox::GetEnumFromString(WalkableWords, word); }

ComponentSelector& Owner(Zobrel* reader) { return *reader->GetOwner<ComponentSelector>(); }

using Point = ILegoPathServices::Point;

// The first position of an equal point; the size when there is none.
size_t Find(const std::vector<Point>& points, const Point& point) {
    return size_t(std::find(points.begin(), points.end(), point) - points.begin());
}

// Copies the positions from begin up to but not including end; from must be another vector than
// to, since the insertion may move its elements.
template <typename T>
void Append(std::vector<T>& to, const std::vector<T>& from, size_t begin, size_t end) {
    to.insert(to.end(), from.begin() + long(begin), from.begin() + long(end));
}

template <typename T>
void Prepend(std::vector<T>& to, const std::vector<T>& from, size_t begin, size_t end) {
    to.insert(to.begin(), from.begin() + long(begin), from.begin() + long(end));
}
} // namespace

namespace {
// Stays null until GetInstance has run, so FindInstance can ask for the selector without causing
// the file to be read.
ComponentSelector* g_instance = nullptr;
}

ComponentSelector& ComponentSelector::GetInstance() {
    static ComponentSelector instance(FileName);
    g_instance = &instance;
    return instance;
}

ComponentSelector* ComponentSelector::FindInstance() { return g_instance; }

ComponentSelector::ComponentSelector(const std::string& fileName) { Read(fileName); }

// The direction is a template argument, so each direction element has its own handler and need not
// look at the element's name.
template <LegoDirection D>
ZobrelItem* ComponentSelector::OnDirectionElement(Zobrel* reader, ZobrelItem*, bool*, Zobrel::AttributeMap& a) {
    Owner(reader).OnDirection(D, a);
    return nullptr;
}

template <LegoDirection... D>
void ComponentSelector::RegisterDirections(Zobrel& reader, std::integer_sequence<LegoDirection, D...>) {
    ((reader.RegisterHandler(LegoDirections::ElementNames[D]).function = &OnDirectionElement<D>), ...);
}

void ComponentSelector::Read(const std::string& fileName) {
    Zobrel reader(this);
    reader.RegisterHandler("LEGO_COMPONENT").function = [](Zobrel* r, ZobrelItem*, bool*, Zobrel::AttributeMap& a) {
        return Owner(r).OnComponent(a);
    };
    RegisterDirections(reader, std::make_integer_sequence<LegoDirection, LegoDirections::Unspecified + 1>());
    reader.RegisterHandler("PATHFINDING").function = [](Zobrel* r, ZobrelItem*, bool*,
                                                        Zobrel::AttributeMap& a) -> ZobrelItem* {
        Owner(r).OnPathFinding(a);
        return nullptr;
    };
    reader.RegisterHandler("STAIRPART").function = [](Zobrel* r, ZobrelItem*, bool*,
                                                      Zobrel::AttributeMap& a) -> ZobrelItem* {
        Owner(r).OnStairPart(a);
        return nullptr;
    };
    reader.Read(fileName);
    // Clears the parsing state, so that a later Read does not start inside a kind or direction of
    // this one; the catalogue is kept.
    m_kindStack.clear();
    m_currentDirection = LegoDirections::None;
}

// An unknown name adds nothing, not even its direction elements.
ZobrelItem* ComponentSelector::OnComponent(const Attributes& attributes) {
    if (const std::string* name = Find(attributes, "name")) {
        const LegoComponentType kind = GetLegoComponentTypeFromString(*name);
        if (kind == LegoKind::NoKind) return nullptr;
        // The innermost open component is at the back, and the elements that follow describe it
        // until End removes it.
        m_kindStack.push_back(kind);
    }
    return this;
}

void ComponentSelector::End(Zobrel::Element&, Zobrel::AttributeMap&, const std::string&, const std::wstring&) {
    if (!m_kindStack.empty()) m_kindStack.pop_back();
}

// operator[] makes a missing entry, so calling this creates the definition. The stack must not be
// empty; the callers test that first.
LegoComponentDefinition& ComponentSelector::TakeDefinition(LegoDirection direction) {
    return m_catalogue[m_kindStack.back()][direction];
}

// A direction element with a model (re)defines the kind in that direction;
// the face sub-meshes it does not give and the stair parts stay.
void ComponentSelector::OnDirection(LegoDirection direction, const Attributes& a) {
    const std::string* model = Find(a, "model");
    // An element without a model leaves m_currentDirection as it was, as well as the definition.
    if (!model || m_kindStack.empty()) return;
    m_currentDirection = direction;
    LegoComponentDefinition& d = TakeDefinition(direction);
    d.model = *model;
    // The sides stay undefined until a PATHFINDING element gives them, and until then the
    // component does not alter its own block's sides.
    d.walkableState = d.walkableTop = d.walkableBottom = LegoComponentDefinition::WalkableUndefined;
    d.bottomIsGround = false;
    d.position[0] = NumberOr0(a, "pos_x");
    d.position[1] = NumberOr0(a, "pos_y");
    d.position[2] = NumberOr0(a, "pos_z");
    const char* const faces[4] = {"mesh_front", "mesh_back", "mesh_top", "mesh_frame"};
    for (int face = 0; face < 4; ++face)
        if (const std::string* text = Find(a, faces[face])) d.faceSubMeshes[face] = uint8_t(std::atoi(text->c_str()));
    const std::string* width = Find(a, "width");
    const std::string* height = Find(a, "height");
    d.width = width ? uint8_t(std::atoi(width->c_str())) : 1;
    d.height = height ? uint8_t(std::atoi(height->c_str())) : 1;
    d.planeOccluder = false;
    d.occluderDistance = 0.f;
    if (const std::string* occluder = Find(a, "plane_occluder")) {
        const std::vector<std::string> pieces = Pieces(*occluder);
        d.planeOccluder = pieces[0] == "true";
        // "true,2.5" gives a distance of 2.5; "true" alone and "false,2.5" give 0.
        if (d.planeOccluder && pieces.size() > 1) d.occluderDistance = Number(pieces[1]);
    }
}

void ComponentSelector::OnPathFinding(const Attributes& a) {
    if (m_kindStack.empty()) return;
    // The element applies to the direction read last, so it has to come after its direction
    // element.
    LegoComponentDefinition& d = TakeDefinition(m_currentDirection);
    d.bottomIsGround = IsTrue(a, "bottom_is_ground");
    d.topIsGround = IsTrue(a, "top_is_ground");
    d.currentIsGround = IsTrue(a, "current_is_ground");
    if (const std::string* walkable = Find(a, "walkable")) {
        const std::vector<std::string> words = Pieces(*walkable);
        for (size_t side = 0; side < 4; ++side)
            d.walkableSides[side] = Walkable(side < words.size() ? words[side] : std::string());
        // Marks the four sides as given; UpdatePathFinding tests this against undefined before it
        // reads them.
        d.walkableState = LegoComponentDefinition::WalkableTrue;
    }
    if (const std::string* top = Find(a, "walkable_top")) d.walkableTop = Walkable(*top);
    if (const std::string* bottom = Find(a, "walkable_bottom")) d.walkableBottom = Walkable(*bottom);
}

void ComponentSelector::OnStairPart(const Attributes& a) {
    if (m_kindStack.empty()) return;
    LegoStairPart part;
    part.isStair = IsTrue(a, "is_stair");
    if (const std::string* position = Find(a, "position")) {
        const std::vector<std::string> pieces = Pieces(*position);
        // The numbers are fractions of the component's box; places the text does not give keep the
        // default of LegoStairPart.
        for (size_t i = 0; i < 3 && i < pieces.size(); ++i) part.position[i] = Number(pieces[i]);
    }
    TakeDefinition(m_currentDirection).stairParts.push_back(part);
}

const LegoComponentDefinition* ComponentSelector::GetDefinition(LegoComponentType kind, LegoDirection direction) const {
    auto byKind = m_catalogue.find(kind);
    if (byKind == m_catalogue.end()) return nullptr;
    auto found = byKind->second.find(direction);
    // A kind without a definition for this direction falls back on the Unspecified one; null means
    // that neither exists.
    if (found == byKind->second.end()) found = byKind->second.find(LegoDirections::Unspecified);
    return found == byKind->second.end() ? nullptr : &found->second;
}

GridPoint ComponentSelector::GetComponentSize(LegoComponentType kind, LegoDirection direction) const {
    const LegoComponentDefinition* d = GetDefinition(kind, direction);
    // The definition's height is its extent along z, as in UpdatePathFinding; an unknown kind
    // counts as one cell.
    return d ? GridPoint(d->width, d->height) : GridPoint(1, 1);
}

// ---- path finding

void ComponentSelector::OnComponentAdded(const ILego* lego, const GridPosition& block, LegoComponentType kind,
                                         LegoDirection direction) {
    UpdatePathFinding(lego, block, kind, direction, false);
}

void ComponentSelector::OnComponentRemoved(const ILego* lego, const GridPosition& block, LegoComponentType kind,
                                           LegoDirection direction) {
    UpdatePathFinding(lego, block, kind, direction, true);
}

// Handles the block itself, then its neighbours above and below, then the stairs. Removal looks up
// the definition again and reverses the flags it set, so kind and direction must be those of the
// adding call.
void ComponentSelector::UpdatePathFinding(const ILego* lego, const GridPosition& b, LegoComponentType kind,
                                          LegoDirection direction, bool remove) {
    const LegoComponentDefinition* d = GetDefinition(kind, direction);
    if (!lego || !d || !m_pathServices) return;
    ILegoPathServices& services = *m_pathServices;
    using Definition = LegoComponentDefinition;

    if (d->walkableState != Definition::WalkableUndefined) {
        Point p = services.GetBlockCentre(b);
        if (d->currentIsGround) p.y = 0.f;
        std::array<bool, 4> open = {true, true, true, true};
        ILegoPathServices::SideFlags flags = {0, 0, 0, 0};
        // The present state is read first because sides marked undef must keep it; when
        // GetOpenSides returns false, all sides start at 0, open.
        if (services.GetOpenSides(p, open))
            for (size_t side = 0; side < 4; ++side) flags[side] = open[side] ? 0 : 1;
        for (size_t side = 0; side < 4; ++side) {
            const int32_t walkable = d->walkableSides[side];
            // A flag of 1 is closed. With sides true, false, undef, undef and present flags 1, 0,
            // 1, 0, adding gives 0, 1, 1, 0.
            if (walkable == Definition::WalkableTrue) flags[side] = remove ? 1 : 0;
            if (walkable == Definition::WalkableFalse) flags[side] = remove ? 0 : 1;
        }
        UpdatePathBlock(services, p, flags);
    }

    // The blocks above and below: a walkable "true" opens them, "false" closes them.
    const auto vertical = [&](int16_t floor, bool ground, int32_t walkable) {
        if (walkable != Definition::WalkableTrue && walkable != Definition::WalkableFalse) return;
        Point p = services.GetBlockCentre(GridPosition(b.x, floor, b.z));
        if (ground) p.y = 0.f;
        // Adding "false" compares true with false and gives 1, closed; removing it gives 0. For
        // "true" the results are 0 and 1.
        const uint8_t closed = ((walkable == Definition::WalkableFalse) != remove) ? 1 : 0;
        UpdatePathBlock(services, p, {closed, closed, closed, closed});
    };
    vertical(int16_t(b.floor + 1), d->topIsGround, d->walkableTop);
    vertical(int16_t(b.floor - 1), d->bottomIsGround, d->walkableBottom);

    if (d->stairParts.empty()) return;
    // The footprint from this floor to the next (A), and from the floor below to this one (B).
    const int16_t x1 = int16_t(b.x + d->width), z1 = int16_t(b.z + d->height);
    const Point a0 = services.BlockCornerToWorld(b);
    const Point a1 = services.BlockCornerToWorld(GridPosition(x1, int16_t(b.floor + 1), z1));
    Point b0 = services.BlockCornerToWorld(GridPosition(b.x, int16_t(b.floor - 1), b.z));
    const Point b1 = services.BlockCornerToWorld(GridPosition(x1, b.floor, z1));
    if (d->bottomIsGround) b0.y = 0.f;
    StairParts parts;
    for (const LegoStairPart& part : d->stairParts) {
        // A negative height fraction is measured with the storey below. With a0.y 3, a1.y 6, b0.y
        // 0 and b1.y 3, a part at 0.5 lies at 4.5 and one at -1 lies at 0.
        const float span = part.position[1] >= 0.f ? a1.y - a0.y : b1.y - b0.y;
        parts.points.emplace_back(a0.x + (a1.x - a0.x) * part.position[0], a0.y + span * part.position[1],
                                  a0.z + (a1.z - a0.z) * part.position[2]);
        parts.flags.push_back(part.isStair ? 1 : 0);
    }
    if (remove)
        RemoveStairChain(parts);
    else
        AddStairChain(parts);
}

// Joins the parts to a chain that shares their first or last point, or starts a new chain. Flags
// run parallel to points, so both lists get the same cut at each step.
void ComponentSelector::AddStairChain(const StairParts& parts) {
    const size_t n = parts.points.size();
    if (n == 0 || parts.flags.size() != n) return;
    const Point &first = parts.points.front(), &last = parts.points.back();
    // An index equal to the size means that no chain was found; after the push_back below it is
    // the new chain's index.
    size_t chain = m_stairChains.size();
    bool appended = false;
    for (size_t i = 0; i < m_stairChains.size(); ++i) {
        StairChain& c = m_stairChains[i];
        if (Find(c.points, first) < c.points.size()) {
            // The shared point is in the chain already and is left out: [A, B] with the parts [B,
            // C] becomes [A, B, C].
            Append(c.points, parts.points, 1, n);
            Append(c.flags, parts.flags, 1, n);
            appended = true;
            chain = i;
            break;
        }
        if (Find(c.points, last) < c.points.size()) {
            Prepend(c.points, parts.points, 0, n - 1);
            Prepend(c.flags, parts.flags, 0, n - 1);
            chain = i;
            break;
        }
    }
    if (chain == m_stairChains.size()) {
        m_stairChains.push_back(parts);
    } else {
        // The parts may also have closed the gap to another chain: at most one joins.
        for (size_t j = 0; j < m_stairChains.size(); ++j) {
            if (j == chain) continue;
            StairChain& c = m_stairChains[chain];
            StairChain& other = m_stairChains[j];
            // After an append the other chain must start at the parts' last point: [A, B, C] and
            // [C, D] become [A, B, C, D]. After a prepend it must end at their first point.
            if (appended && Find(other.points, last) == 0) {
                Append(c.points, other.points, 1, other.points.size());
                Append(c.flags, other.flags, 1, other.flags.size());
            } else if (!appended && !other.points.empty() && Find(other.points, first) == other.points.size() - 1) {
                Prepend(c.points, other.points, 0, other.points.size() - 1);
                Prepend(c.flags, other.flags, 0, other.flags.size() - 1);
            } else {
                continue;
            }
            m_stairChains.erase(m_stairChains.begin() + long(j));
            // Erasing a chain in front shifts this one down: with chain 2 and j 0, it is now at 1.
            if (j < chain) --chain;
            break;
        }
    }
    const StairChain& done = m_stairChains[chain];
    // A chain is reported once both ends are marked as no stair: flags 0, 1, 1, 0 go to the
    // services, while 0, 1 waits for more parts.
    if (done.flags.front() == 0 && done.flags.back() == 0 && m_pathServices)
        m_pathServices->AddStairs(done.points, done.flags);
}

void ComponentSelector::RemoveStairChain(const StairParts& parts) {
    if (parts.points.empty()) return;
    const Point &first = parts.points.front(), &last = parts.points.back();
    for (size_t k = 0; k < m_stairChains.size(); ++k) {
        StairChain& c = m_stairChains[k];
        const size_t i = Find(c.points, first), j = Find(c.points, last);
        if (i == c.points.size() || j == c.points.size()) continue;
        if (m_pathServices) m_pathServices->RemovePortal(c.points[i], c.points[j]);
        if (c.points.front() == first || c.points.back() == last) return;
        // For parts in the middle the chain is cut in two: taking [B, C] out of [A, B, C, D] has j
        // at 2 and leaves [A, B] and [C, D].
        StairChain cut;
        Append(cut.points, c.points, j, c.points.size());
        Append(cut.flags, c.flags, j, c.flags.size());
        c.points.resize(j);
        c.flags.resize(j);
        // push_back may move the chains and invalidate c, so it comes after the last use of c.
        m_stairChains.push_back(std::move(cut));
        return;
    }
}

// Reading replaces the chains and does not call AddStairs for them.
void ComponentSelector::Serialize(Tarnwick::Serializer& serializer) {
    serializer.Mark("ComponentSelector");
    uint32_t count = uint32_t(m_stairChains.size());
    serializer.SerializeInt(count);
    if (serializer.IsReading()) {
        // The count is checked before memory is set aside for it.
        serializer.RequireCount(count, 8, "stair chains");
        m_stairChains.assign(count, StairChain());
    }
    for (StairChain& chain : m_stairChains) {
        serializer.Mark("ListCollection");
        uint32_t points = uint32_t(chain.points.size());
        serializer.SerializeInt(points);
        if (serializer.IsReading()) {
            serializer.RequireCount(points, 12, "stair chain points");
            chain.points.resize(points);
        }
        for (Point& point : chain.points) serializer.SerializeVector3(point);
        serializer.Mark("EndListCollection");
        serializer.Mark("ListCollection");
        uint32_t flags = uint32_t(chain.flags.size());
        serializer.SerializeInt(flags);
        if (serializer.IsReading()) {
            serializer.RequireCount(flags, 1, "stair chain flags");
            // Every point has its flag: a chain that does not pair them is damaged.
            if (flags != points) {
                serializer.Refuse("A stair chain of " + std::to_string(points) + " points and " +
                                  std::to_string(flags) + " flags");
            }
            chain.flags.resize(flags);
        }
        for (uint8_t& flag : chain.flags) serializer.SerializeByte(flag);
        serializer.Mark("EndListCollection");
    }
    serializer.Mark("EndComponentSelector");
}

// The first call creates the selector and so reads the file; null means that no definition was
// found.
const LegoComponentDefinition* GetComponentDefinition(LegoComponentType kind, LegoDirection direction) {
    return ComponentSelector::GetInstance().GetDefinition(kind, direction);
}

} // namespace Build
