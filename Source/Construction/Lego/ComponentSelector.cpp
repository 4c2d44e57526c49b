#include "Construction/Lego/ComponentSelector.h"
#include <cctype>
#include <charconv>
#include <cstdlib>
#include "Tools/Toolbox.h"
#include "Tools/Zobrel.h"

namespace Build {

using Tarnwick::Zobrel;
using Tarnwick::ZobrelItem;

namespace {
const char* const WalkableWords[] = {"true", "false", "undef", "end"};

// The leading number of a text, whatever the process locale; 0 when there is none.
float Number(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    bool negative = false;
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
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return pieces;
        start = comma + 1;
    }
}

// A word missing from its place fails like a word outside the table.
int32_t Walkable(const std::string& word) { return Toolbox::GetEnumFromString(WalkableWords, word); }

ComponentSelector& Owner(Zobrel* reader) { return *reader->GetOwner<ComponentSelector>(); }
} // namespace

ComponentSelector& ComponentSelector::GetInstance() {
    static ComponentSelector instance(FileName);
    return instance;
}

ComponentSelector::ComponentSelector(const std::string& fileName) { Read(fileName); }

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
    m_kindStack.clear();
    m_currentDirection = LegoDirections::None;
}

// An unknown name adds nothing, not even its direction elements.
ZobrelItem* ComponentSelector::OnComponent(const Attributes& attributes) {
    if (const std::string* name = Find(attributes, "name")) {
        const LegoComponentType kind = GetLegoComponentTypeFromString(*name);
        if (kind == LegoKind::NoKind) return nullptr;
        m_kindStack.push_back(kind);
    }
    return this;
}

void ComponentSelector::End(Zobrel::Element&, Zobrel::AttributeMap&, const std::string&, const std::wstring&) {
    if (!m_kindStack.empty()) m_kindStack.pop_back();
}

LegoComponentDefinition& ComponentSelector::TakeDefinition(LegoDirection direction) {
    return m_catalogue[m_kindStack.back()][direction];
}

// A direction element with a model (re)defines the kind in that direction;
// the face sub-meshes it does not give and the stair parts stay.
void ComponentSelector::OnDirection(LegoDirection direction, const Attributes& a) {
    const std::string* model = Find(a, "model");
    if (!model || m_kindStack.empty()) return;
    m_currentDirection = direction;
    LegoComponentDefinition& d = TakeDefinition(direction);
    d.model = *model;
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
        if (d.planeOccluder && pieces.size() > 1) d.occluderDistance = Number(pieces[1]);
    }
}

void ComponentSelector::OnPathFinding(const Attributes& a) {
    if (m_kindStack.empty()) return;
    LegoComponentDefinition& d = TakeDefinition(m_currentDirection);
    d.bottomIsGround = IsTrue(a, "bottom_is_ground");
    d.topIsGround = IsTrue(a, "top_is_ground");
    d.currentIsGround = IsTrue(a, "current_is_ground");
    if (const std::string* walkable = Find(a, "walkable")) {
        const std::vector<std::string> words = Pieces(*walkable);
        for (size_t side = 0; side < 4; ++side)
            d.walkableSides[side] = Walkable(side < words.size() ? words[side] : std::string());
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
        for (size_t i = 0; i < 3 && i < pieces.size(); ++i) part.position[i] = Number(pieces[i]);
    }
    TakeDefinition(m_currentDirection).stairParts.push_back(part);
}

const LegoComponentDefinition* ComponentSelector::GetDefinition(LegoComponentType kind, LegoDirection direction) const {
    auto byKind = m_catalogue.find(kind);
    if (byKind == m_catalogue.end()) return nullptr;
    auto found = byKind->second.find(direction);
    if (found == byKind->second.end()) found = byKind->second.find(LegoDirections::Unspecified);
    return found == byKind->second.end() ? nullptr : &found->second;
}

GridPoint ComponentSelector::GetComponentSize(LegoComponentType kind, LegoDirection direction) const {
    const LegoComponentDefinition* d = GetDefinition(kind, direction);
    return d ? GridPoint(d->width, d->height) : GridPoint(1, 1);
}

const LegoComponentDefinition* GetComponentDefinition(LegoComponentType kind, LegoDirection direction) {
    return ComponentSelector::GetInstance().GetDefinition(kind, direction);
}

} // namespace Build
