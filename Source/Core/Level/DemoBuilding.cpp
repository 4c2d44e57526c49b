#include "Core/Level/DemoBuilding.h"
#include <cstdlib>
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Construction/Lego/LegoPathFinding.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Scene/GamePathServices.h"
#include "Tools/Error.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {

using Attributes = Tarnwick::Zobrel::AttributeMap;

const std::string& Attribute(const Attributes& attributes, const char* name) {
    static const std::string none;
    auto found = attributes.find(name);
    return found == attributes.end() ? none : found->second;
}

int16_t Number(const Attributes& attributes, const char* name, int16_t absent) {
    const std::string& text = Attribute(attributes, name);
    return text.empty() ? absent : int16_t(std::atoi(text.c_str()));
}

Tarnwick::ZobrelItem* OnPlacement(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    reader->GetOwner<DemoBuilding>()->ReadPlacement(attributes);
    return nullptr;
}

} // namespace

DemoBuilding::DemoBuilding(const std::string& fileName) : m_fileName(fileName) {
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("LEGO").function = &OnPlacement;
    reader.Read(fileName);
}

void DemoBuilding::ReadPlacement(const Attributes& attributes) {
    const auto refuse = [&](const char* name) {
        // The reader reports only where it stopped: the log says why.
        return Tarnwick::Error::ConstructLogged(std::string("LEGO ") + name + " \"" + Attribute(attributes, name) +
                                                    "\" of " + m_fileName + " is not in its table",
                                                __FILE__, __LINE__, TARNWICK_STAMP);
    };
    Placement placement;
    placement.kind = GetLegoComponentTypeFromString(Attribute(attributes, "kind"));
    if (placement.kind == LegoKind::NoKind) throw refuse("kind");
    const std::string& direction = Attribute(attributes, "direction");
    if (!direction.empty()) {
        placement.direction = LegoDirections::None;
        for (LegoDirection d = 0; d <= LegoDirections::Unspecified; ++d)
            if (direction == LegoDirections::ElementNames[d]) placement.direction = d;
        if (placement.direction == LegoDirections::None) throw refuse("direction");
    }
    try {
        placement.layer = GetRoomLayerFromString(Attribute(attributes, "layer"));
    } catch (const Tarnwick::Error&) {
        throw refuse("layer");
    }
    placement.floor = Number(attributes, "floor", 0);
    placement.x = Number(attributes, "x", 0);
    placement.z = Number(attributes, "z", 0);
    placement.width = Number(attributes, "width", 1);
    placement.depth = Number(attributes, "depth", 1);
    placement.tag = Number(attributes, "tag", 0);
    placement.add = Attribute(attributes, "add") == "true";
    m_placements.push_back(placement);
}

void DemoBuilding::Place(ILegoNodeProvider& scene, int16_t groundFloor) const {
    // What is built changes the walkable space; plans on the other layers do
    // not, and without a graph for the level the building is only shown.
    const bool pathFinding = GamePathServices::IsReady();
    const bool previous = IsPathFindingEnabled();
    PathBatch batch;
    for (const Placement& placement : m_placements) {
        SetPathFindingEnabled(pathFinding && placement.layer == RoomLayer::Building);
        for (int16_t x = placement.x; x < placement.x + placement.width; ++x) {
            for (int16_t z = placement.z; z < placement.z + placement.depth; ++z) {
                ILego& lego =
                    scene.GetPartitionNode(GridPosition(x, int16_t(groundFloor + placement.floor), z), placement.layer);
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
