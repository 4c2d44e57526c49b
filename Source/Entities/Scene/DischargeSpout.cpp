/*
 * Keeps a column of mesh pieces in step with a top floor. The actor is the highest piece, and
 * UpdateSegments adds or removes copies at the lower end until the column reaches the ground
 * floor. Setting the top floor changes only the number, so placing the actor and updating the
 * segments must follow it. A load does both in a post-load callback, when the floors can be used.
 */
#include "Entities/Scene/DischargeSpout.h"
#include "Construction/Scene/BuildingSiteScene.h"
#include "Construction/Scene/Floor.h"
#include "Construction/Scene/Room.h"
#include "Construction/Scene/RoomLayer.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/GameScene.h"
#include "Graphics/Mesh.h"
#include "IBrain.h"
#include "SequenceElement.h"
#include "Serializer.h"

namespace Build {

namespace {
// One floor's height: a piece stands that far above its floor's node.
float FloorHeight() {
    const GameScene& scene = GameScene::GetInstance();
    return scene.GetUnitSize() * float(scene.GetBlockUnitHeight());
}
} // namespace

DischargeSpout::DischargeSpout(const std::string& model, const std::string& mesh) : ActorEx(model, mesh, TypeName) {}

DischargeSpout::~DischargeSpout() {
    while (!m_segments.empty()) RemoveLastSegment();
}

int32_t DischargeSpout::GetFloorLayer() const { return RoomLayer::Actor; }

DischargeSpout::Point3 DischargeSpout::GetPosition() { return GetWorldPosition(); }

void DischargeSpout::Place(const Point3& point) {
    // The height of the given point is ignored: only x and z count, and y is relative to the
    // floor's node.
    MoveToFloor(int16_t(m_topFloor - 1));
    SceneGraphNode::SetPosition(Point3(point.x, FloorHeight(), point.z));
}

std::string DischargeSpout::SegmentMesh() const {
    std::string name = m_meshName.empty() ? std::string(DefaultMesh) : m_meshName;
    const std::string suffix = ".mesh";
    // The size test comes first because subtracting the suffix length from a shorter name would
    // wrap around and make compare throw.
    if (name.size() < 6 || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) name += suffix;
    return name;
}

void DischargeSpout::AddSegment() {
    auto segment = std::make_unique<Tarnwick::Graphics::Mesh>();
    segment->SetMesh(SegmentMesh());
    const Point3 at = GetWorldPosition();
    segment->SetPosition(Point3(at.x, FloorHeight(), at.z));
    segment->SetDirection(GetDirection());
    // With top floor 5 the actor hangs under floor 4, so the first segment goes to 5 - 0 - 2 = 3,
    // the next to 2, and so on down.
    const int16_t floor = int16_t(m_topFloor - int16_t(m_segments.size()) - 2);
    // The room gets a plain pointer while m_segments keeps ownership, so a segment must leave its
    // parent before it is destroyed.
    BuildingSiteScene::GetInstance().GetFloor(floor).GetRoom(GetFloorLayer()).AddChild(segment.get());
    m_segments.push_back(std::move(segment));
}

void DischargeSpout::RemoveLastSegment() {
    Tarnwick::Graphics::Mesh* segment = m_segments.back().get();
    if (Tarnwick::Graphics::SceneGraphNode* parent = segment->GetParent()) parent->RemoveChild(segment);
    m_segments.pop_back();
}

int DischargeSpout::UpdateSegments() {
    // Top floor 5 over ground floor 0 makes 5 pieces: the actor and 4 segments on floors 3 to 0. A
    // top floor at or below the ground floor leaves no segments, and the answer is then 1.
    const int pieces = int(m_topFloor) - int(GameScene::GetInstance().GetGroundFloor());
    while (int(m_segments.size()) + 1 < pieces) AddSegment();
    while (pieces < int(m_segments.size()) + 1 && !m_segments.empty()) RemoveLastSegment();
    return int(m_segments.size()) + 1;
}

void DischargeSpout::BuildOrders(Tarnwick::SequenceElement* element) {
    if (element->GetTypeId() != MoveElement) {
        ActorEx::BuildOrders(element);
        return;
    }
    // The spout never moves: the move only carries the brain's next state.
    if (element->Has(BrainStateProperty) && m_brain) m_brain->SetState(element->GetInt(BrainStateProperty), true);
}

// Any order ends on its first pass without using frame time.
int DischargeSpout::ExecuteOrder(int, Tarnwick::SequenceElement*, Tarnwick::Order&, float& consumed) {
    consumed = 0;
    return 1;
}

void DischargeSpout::Serialize(Tarnwick::Serializer& s) {
    if (s.GetVersion() >= SaveVersion::DischargeSpoutTopFloor) {
        s.ReadWrite16(m_topFloor);
        const GameScene& scene = GameScene::GetInstance();
        // The actor hangs one floor below its top floor, so the range is shifted up by one: with
        // scene floors -2 to 10, values from -1 to 11 pass.
        if (s.IsReading() && (m_topFloor <= scene.GetBottomFloor() || m_topFloor > scene.GetTopFloor() + 1))
            s.Refuse("The top floor " + std::to_string(m_topFloor) + " of a discharge spout, outside the scene,");
    }
    if (s.IsReading()) ResumeFloorTracking();
    ActorEx::Serialize(s);
    if (s.IsReading()) DetachFromFloors();
    s.Mark("DischargeSpout");
    int16_t reserved = 0;
    // Written as zero and dropped on reading, but it must stay to keep the stream's layout.
    s.ReadWrite16(reserved);
    // The callback captures this; the scoped connection drops it if the spout is destroyed first.
    if (s.IsReading())
        m_postLoad = s.ConnectPostLoad([this](Tarnwick::Serializer&) {
            // A spout of an older stream has no top floor, and no floor to hang under.
            if (m_topFloor - 1 >= GameScene::GetInstance().GetBottomFloor()) {
                // Read before the change of parent, so that x and z survive it.
                const Point3 at = GetWorldPosition();
                MoveToFloor(int16_t(m_topFloor - 1));
                SceneGraphNode::SetPosition(Point3(at.x, FloorHeight(), at.z));
            }
            UpdateSegments();
        });
    s.Mark("EndDischargeSpout");
}

} // namespace Build
