/*
 * Sets up a worker and a small raised platform with a stair, and keeps both usable after a load.
 * The platform exists twice: as a walkable area and stair in the path finder, and as meshes under
 * one scene node. The two are built from the same cell constants and must agree, or the worker
 * would walk where nothing is shown. Construction makes both, while a load renews only the meshes.
 * The node and the meshes belong to this object, but the actor is merely pointed to.
 */
#include "Core/Level/DemoWorker.h"
#include "Entities/ActorExFactory.h"
#include "Entities/BrainFactory.h"
#include "Entities/Brains/DemoWorkerBrain.h"
#include "Entities/Scene/ActorEx.h"
#include <cstdio>
#include "ActorMessage.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Scene/GameScene.h"
#include "Graphics/Actor.h"
#include "Graphics/Mesh.h"
#include "Graphics/SceneGraphNode.h"
#include "IBrain.h"
#include "PathFinding/PathFinder.h"
#include "SequenceElement.h"
#include "Tools/ExceptionLog.h"

namespace Build {

using Tarnwick::Graphics::Point3;

namespace {

Point3 ToPoint(const GameScene::Point& p) { return Point3(p.x, p.y, p.z); }

} // namespace

DemoWorker::DemoWorker() : m_node(std::make_unique<Tarnwick::Graphics::SceneGraphNode>("DemoWorker")) {
    GameScene& scene = GameScene::GetInstance();
    const int16_t ground = scene.GetGroundFloor();
    // The node is hung on the floor before the platform is built, because the mesh positions are
    // worked out from its world position.
    BuildingSiteScene::GetInstance().GetFloor(ground).GetRoom(RoomLayer::Actor).AddChild(m_node.get());
    BuildPlatform(*m_node);

    auto* actor = static_cast<ActorEx*>(ActorExFactory::Create(ActorEx::TypeName, "Worker", "", true));
    m_actor = actor;
    actor->AttachToFloorNode(ground);
    // Open to the mouse: the engine's actor picking looks at the registered meshes.
    m_actor->SetRegistered(true);
    m_actor->PlaceAt(ToPoint(scene.GetBlockCentre(GridPosition(StartX, ground, StartZ), true)));
    m_actor->SetHeading(Point3(0, 0, -1));
    BrainFactory::Create(DemoWorkerBrain::TypeName, m_actor);
    m_actor->ConnectWalkableAreaSignal();
    m_actor->PlayAnimationByNames("upright", "wait", "wait");
}

void DemoWorker::AfterLoad(Tarnwick::Graphics::Actor* actor) {
    m_actor = actor;
    // A node that still has its parent keeps its platform, and only the actor pointer changes.
    if (m_node->GetParent()) return;
    const int16_t ground = GameScene::GetInstance().GetGroundFloor();
    BuildingSiteScene::GetInstance().GetFloor(ground).GetRoom(RoomLayer::Actor).AddChild(m_node.get());
    // The path graph of the save has the platform already: only its meshes are made again.
    m_meshes.clear();
    BuildPlatformMeshes(*m_node);
}

DemoWorker::~DemoWorker() {
    // The node holds plain pointers to the meshes, so they are taken off it before they are
    // destroyed.
    if (m_node) m_node->RemoveAllChildren();
    m_meshes.clear();
}

// A floor of cells one floor up, and a stair from the ground to its front row:
// two access points on the ground before the stair, two on the platform.
void DemoWorker::BuildPlatform(Tarnwick::Graphics::SceneGraphNode& room) {
    GameScene& scene = GameScene::GetInstance();
    const int16_t ground = scene.GetGroundFloor(), upper = int16_t(ground + 1);
    Tarnwick::PathFinding::PathFinder& finder = Tarnwick::PathFinding::PathFinder::GetInstance();
    const GameScene::Point low = scene.BlockCornerToWorld(GridPosition(PlatformX, upper, PlatformZ));
    // The corner belongs to the cell one past the platform on both axes, x 38 and z 14, so that
    // the area takes in the whole of cells 34 to 37 and 10 to 13.
    const GameScene::Point high =
        scene.BlockCornerToWorld(GridPosition(PlatformX + PlatformSize, upper, PlatformZ + PlatformSize));
    finder.AddWalkableArea(low, high);
    auto groundCentre = [&](int16_t z) {
        GameScene::Point p = scene.GetBlockCentre(GridPosition(StairX, ground, z), false);
        p.y = 0;
        return p;
    };
    auto upperCentre = [&](int16_t z) { return scene.GetBlockCentre(GridPosition(StairX, upper, z), false); };
    const int16_t front = int16_t(PlatformZ + PlatformSize); // the stair's first cell, south of the platform
    // The points run in climbing order. With front at 14 they are the ground cells z 18 and 17,
    // then the platform cells z 13 and 12, which leaves 14 to 16 to the stair itself.
    finder.AddStairs({groundCentre(int16_t(front + 4)), groundCentre(int16_t(front + 3)),
                      upperCentre(int16_t(front - 1)), upperCentre(int16_t(front - 2))},
                     {0, 1, 1, 0});
    BuildPlatformMeshes(room);
}

void DemoWorker::BuildPlatformMeshes(Tarnwick::Graphics::SceneGraphNode& room) {
    GameScene& scene = GameScene::GetInstance();
    const int16_t ground = scene.GetGroundFloor(), upper = int16_t(ground + 1);
    const int16_t front = int16_t(PlatformZ + PlatformSize);
    const Point3 origin = room.GetWorldPosition();
    for (int16_t x = PlatformX; x < PlatformX + PlatformSize; ++x)
        for (int16_t z = PlatformZ; z < PlatformZ + PlatformSize; ++z) {
            auto slab = std::make_unique<Tarnwick::Graphics::Mesh>();
            slab->SetMesh("LegoFloor.mesh");
            // Block centres are world positions, while a child is placed relative to its node,
            // hence the subtraction.
            slab->SetPosition(ToPoint(scene.GetBlockCentre(GridPosition(x, upper, z), false)) - origin);
            room.AddChild(slab.get());
            // Moving the pointer into the list leaves the mesh at its address, so the child just
            // added stays valid.
            m_meshes.push_back(std::move(slab));
        }
    // The stair's three cells lie between the ground access and the platform, climbing to the north.
    auto stair = std::make_unique<Tarnwick::Graphics::Mesh>();
    stair->SetMesh("LegoStairsNorth.mesh");
    // The stair is one mesh over three cells, so it is centred on the middle one, z 15 of 14 to
    // 16.
    GameScene::Point middle = scene.GetBlockCentre(GridPosition(StairX, ground, int16_t(front + 1)), false);
    middle.y = 0;
    stair->SetPosition(ToPoint(middle) - origin);
    room.AddChild(stair.get());
    m_meshes.push_back(std::move(stair));
}

void DemoWorker::SendTo(const GridPosition& block) {
    GameScene& scene = GameScene::GetInstance();
    GameScene::Point target = scene.GetBlockCentre(block, true);
    // Height 0 is also what the stair's ground access points use.
    if (block.floor == scene.GetGroundFloor()) target.y = 0;
    m_actor->MoveTo(ToPoint(target));
}

bool DemoWorker::ReadGoal(const std::string& text, GridPosition& goal) {
    int x = 0, floor = 0, z = 0;
    char end = 0;
    // The extra character detects trailing text: "35,1,12" converts three items and is taken,
    // "35,1,12x" converts four and "35,1" two, and both are refused with the goal unchanged. The
    // floor is the middle number.
    if (std::sscanf(text.c_str(), "%d,%d,%d%c", &x, &floor, &z, &end) != 3) return false;
    goal = GridPosition(int16_t(x), int16_t(floor), int16_t(z));
    return true;
}

} // namespace Build
