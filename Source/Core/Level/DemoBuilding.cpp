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

Tarnwick::ZobrelItem* OnPiece(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*, Attributes& attributes) {
    reader->GetOwner<DemoBuilding>()->ReadPiece(attributes);
    return nullptr;
}

} // namespace

DemoBuilding::DemoBuilding(const std::string& fileName) : m_fileName(fileName) {
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("PIECE").function = &OnPiece;
    reader.Read(fileName);
}

void DemoBuilding::ReadPiece(const Attributes& attributes) {
    const auto refuse = [&](const char* name) {
        // The reader reports only where it stopped: the log says why.
        return Tarnwick::Error::ConstructLogged(std::string("PIECE ") + name + " \"" + Attribute(attributes, name) +
                                                    "\" of " + m_fileName + " is not in its table",
                                                __FILE__, __LINE__, TARNWICK_STAMP);
    };
    Piece piece;
    piece.kind = GetLegoComponentTypeFromString(Attribute(attributes, "kind"));
    if (piece.kind == LegoKind::NoKind) throw refuse("kind");
    const std::string& direction = Attribute(attributes, "direction");
    if (!direction.empty()) {
        piece.direction = LegoDirections::None;
        for (LegoDirection d = 0; d <= LegoDirections::Unspecified; ++d)
            if (direction == LegoDirections::ElementNames[d]) piece.direction = d;
        if (piece.direction == LegoDirections::None) throw refuse("direction");
    }
    try {
        piece.layer = GetRoomLayerFromString(Attribute(attributes, "layer"));
    } catch (const Tarnwick::Error&) {
        throw refuse("layer");
    }
    piece.floor = Number(attributes, "floor", 0);
    piece.x = Number(attributes, "x", 0);
    piece.z = Number(attributes, "z", 0);
    piece.width = Number(attributes, "width", 1);
    piece.depth = Number(attributes, "depth", 1);
    piece.tag = Number(attributes, "tag", 0);
    piece.add = Attribute(attributes, "add") == "true";
    m_pieces.push_back(piece);
}

void DemoBuilding::Place(ILegoNodeProvider& scene, int16_t groundFloor) const {
    // What is built changes the walkable space; plans on the other layers do
    // not, and without a graph for the level the building is only shown.
    const bool pathFinding = GamePathServices::IsReady();
    const bool previous = IsPathFindingEnabled();
    PathBatch batch;
    for (const Piece& piece : m_pieces) {
        SetPathFindingEnabled(pathFinding && piece.layer == RoomLayer::Building);
        for (int16_t x = piece.x; x < piece.x + piece.width; ++x) {
            for (int16_t z = piece.z; z < piece.z + piece.depth; ++z) {
                ILego& lego =
                    scene.GetPartitionNode(GridPosition(x, int16_t(groundFloor + piece.floor), z), piece.layer);
                if (piece.add)
                    lego.GetOrCreateComponent(piece.kind, piece.direction);
                else
                    lego.SetComponent(piece.tag, piece.kind, piece.direction);
            }
        }
    }
    SetPathFindingEnabled(previous);
}

} // namespace Build
