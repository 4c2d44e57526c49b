/*
 * Turns the LEGO elements of a file into a list of checked placements, then sets their components
 * on the cells of a scene. Construction reads the whole file at once: the reader hands the
 * attributes of a LEGO element back to the object, which converts them and appends one placement
 * or throws. Placing works from that list alone, so one object can be placed with the bounds of
 * whichever site is passed in. Bounds are tested only at that point, since the file counts floors
 * from a ground floor it does not know.
 */
#include "Core/Level/DemoBuilding.h"
#include <charconv>
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Lego/LegoPathFinding.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Scene/GamePathServices.h"
#include "Core/Scene/GameScene.h"
#include "Tools/Error.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {

using Attributes = Tarnwick::Zobrel::AttributeMap;

// A missing attribute gives a reference to the static empty string, which outlives the call, so
// callers treat absent and empty alike.
const std::string& Attribute(const Attributes& attributes, const char* name) {
    static const std::string none;
    auto found = attributes.find(name);
    return found == attributes.end() ? none : found->second;
}

// The attribute's whole number, when it is one of the type's range.
template <typename T>
bool Number(const Attributes& attributes, const char* name, T& value) {
    // An absent number succeeds and leaves the value untouched, which is how the defaults of
    // Placement survive.
    const std::string& text = Attribute(attributes, name);
    if (text.empty()) return true;
    const char* end = text.data() + text.size();
    // Both tests are needed: the error catches text without digits and numbers beyond the type,
    // such as 40000 for 16 bits, while the end pointer catches a number with something after it,
    // such as 12a.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// The cells first to last of a placement along one side of the site, all on it.
bool OnSite(int first, int count, int siteFirst, int siteLast) {
    // The last cell is first + count - 1: x 5 with width 5 covers cells 5 to 9 and needs a site at
    // least 10 wide. The sum is made in int, so two large 16-bit values cannot wrap back into
    // range.
    return count >= 1 && first >= siteFirst && first + count - 1 <= siteLast;
}

Tarnwick::ZobrelItem* OnPlacement(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    reader->GetOwner<DemoBuilding>()->ReadPlacement(attributes);
    return nullptr;
}

} // namespace

// The reader gets this object as its owner, through which OnPlacement finds its way back. The file
// name is stored before reading because the refusals quote it.
DemoBuilding::DemoBuilding(const std::string& fileName) : m_fileName(fileName) {
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("LEGO").function = &OnPlacement;
    reader.Read(fileName);
}

DemoBuilding::Site DemoBuilding::SiteOf(const GameScene& scene) {
    return {scene.GetGroundFloor(), scene.GetBottomFloor(), scene.GetTopFloor(), int16_t(scene.GetWidthInBlocks()),
            int16_t(scene.GetDepthInBlocks())};
}

void DemoBuilding::ReadPlacement(const Attributes& attributes) {
    // Only builds the error; each caller throws it, so reading ends at the first bad attribute.
    const auto refuse = [&](const char* name, const char* why = "is not in its table") {
        // The reader reports only where it stopped: the log says why.
        return Tarnwick::Error::ConstructLogged(std::string("LEGO ") + name + " \"" + Attribute(attributes, name) +
                                                    "\" of " + m_fileName + " " + why,
                                                __FILE__, __LINE__, TARNWICK_STAMP);
    };
    Placement placement;
    placement.kind = GetLegoComponentTypeFromString(Attribute(attributes, "kind"));
    if (placement.kind == LegoKind::NoKind) throw refuse("kind");
    const std::string& direction = Attribute(attributes, "direction");
    if (!direction.empty()) {
        // None marks "no match yet" during the search, so a direction given as the name of None is
        // refused too. Without the attribute the placement stays Unspecified.
        placement.direction = LegoDirections::None;
        for (LegoDirection d = 0; d <= LegoDirections::Unspecified; ++d)
            if (direction == LegoDirections::ElementNames[d]) placement.direction = d;
        if (placement.direction == LegoDirections::None) throw refuse("direction");
    }
    // The conversion reports an unknown layer by throwing; that error is exchanged for one that
    // names the attribute and the file.
    try {
        placement.layer = GetRoomLayerFromString(Attribute(attributes, "layer"));
    } catch (const Tarnwick::Error&) {
        throw refuse("layer");
    }
    for (auto [name, value] : {std::pair{"floor", &placement.floor},
                               {"x", &placement.x},
                               {"z", &placement.z},
                               {"width", &placement.width},
                               {"depth", &placement.depth}})
        if (!Number(attributes, name, *value)) throw refuse(name, "is not a whole number of 16 bits");
    if (!Number(attributes, "tag", placement.tag)) throw refuse("tag", "is not a whole number of 32 bits");
    placement.add = Attribute(attributes, "add") == "true";
    // Taken before the push, so the first element gets 1. A refused element ends the reading, so
    // no number is ever skipped.
    placement.element = int(m_placements.size()) + 1;
    m_placements.push_back(placement);
}

void DemoBuilding::CheckOnSite(const Placement& placement, const Site& site) const {
    // The file's floor is relative: with the ground floor at 3, floor -1 becomes 2. The message
    // below turns the site's limits back into relative floors, to match what the file says.
    const int floor = site.groundFloor + placement.floor;
    const char* side = nullptr;
    // Only the first side that fails is named, but the message lists all the numbers.
    if (!OnSite(placement.x, placement.width, 0, site.width - 1))
        side = "its x and width";
    else if (!OnSite(placement.z, placement.depth, 0, site.depth - 1))
        side = "its z and depth";
    else if (floor < site.bottomFloor || floor > site.topFloor)
        side = "its floor";
    if (!side) return;
    throw TARNWICK_ERROR(Tarnwick::Error,
                         "LEGO element " + std::to_string(placement.element) + " of " + m_fileName + ": " + side +
                             " reach outside the site (x " + std::to_string(placement.x) + ", width " +
                             std::to_string(placement.width) + ", z " + std::to_string(placement.z) + ", depth " +
                             std::to_string(placement.depth) + ", floor " + std::to_string(placement.floor) +
                             "; the site has " + std::to_string(site.width) + " x " + std::to_string(site.depth) +
                             " cells and the floors " + std::to_string(site.bottomFloor - site.groundFloor) + " to " +
                             std::to_string(site.topFloor - site.groundFloor) + " from the ground floor)");
}

void DemoBuilding::Place(ILegoNodeProvider& scene, const Site& site) const {
    // Checked in a loop of its own, so a bad last placement throws before the first one has
    // changed a cell.
    for (const Placement& placement : m_placements) CheckOnSite(placement, site);
    // What is built changes the walkable space; plans on the other layers do
    // not, and without a graph for the level the building is only shown.
    const bool pathFinding = GamePathServices::IsReady();
    // The switch is global state, so its value is kept here and put back after the last placement.
    const bool previous = IsPathFindingEnabled();
    // Lives until the method returns, so it spans the edits of all placements.
    PathBatch batch;
    for (const Placement& placement : m_placements) {
        // Set anew for each placement, because a file may mix layers in any order.
        SetPathFindingEnabled(pathFinding && placement.layer == RoomLayer::Building);
        const auto floor = int16_t(site.groundFloor + placement.floor);
        for (int x = placement.x; x < placement.x + placement.width; ++x) {
            for (int z = placement.z; z < placement.z + placement.depth; ++z) {
                ILego& lego = scene.GetPartitionNode(GridPosition(int16_t(x), floor, int16_t(z)), placement.layer);
                if (placement.add)
                    lego.GetOrCreateComponent(placement.kind, placement.direction);
                else
                    lego.SetComponent(placement.tag, placement.kind, placement.direction);
            }
        }
    }
    SetPathFindingEnabled(previous);
}

} // namespace Build
