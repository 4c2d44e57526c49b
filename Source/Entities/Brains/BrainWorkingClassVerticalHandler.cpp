/*
 * Runs a driverless lift as a node of the handling graph that passes material between a main
 * supply area at its foot and the areas of the floors above. EvaluateCost chooses the area on the
 * far side and remembers it, QueueHandlingOrder turns that choice into a pending job, and StartAdd
 * gives the newest job its two transactions. The updates collect pending jobs, move them to the
 * loaded list and put them down, with a ride in between whenever the next job lies at another
 * height. Costing, queueing and starting share the remembered node and the end of the job list, so
 * they must come in that order.
 */
#include "Entities/Brains/BrainWorkingClassVerticalHandler.h"
#include <cmath>
#include <algorithm>
#include "BaseActor.h"
#include "Construction/ISiteScene.h"
#include "Construction/Lego/ILego.h"
#include "Construction/Lego/ILegoNodeProvider.h"
#include "Entities/IDischargeSpout.h"
#include "Mechanics/Logistics/Handling/HandlingTask.h"
#include "Mechanics/Logistics/Handling/HandlingTransaction.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/Storage/SupplyArea.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"
#include "Serializer.h"

namespace Build {

namespace {
constexpr int32_t DefaultLayer = 0;
constexpr int MovePriority = 2;

using Point = IMaterialHandler::Point;
Point ToPoint(const Tarnwick::Graphics::Point3& p) { return Point(p.x, p.y, p.z); }

// A block counts as present when its node in the default layer has a settled tag or components.
// Without a node provider no block is present, and the descent in Start then runs down to the
// scene's bottom floor.
bool HasBlock(const GridPosition& block) {
    ILegoNodeProvider* nodes = ISiteScene::Get().GetLegoNodes();
    const ILego* lego = nodes ? nodes->FindPartitionNode(block, DefaultLayer) : nullptr;
    return lego && (lego->GetSettledTag() != 0 || lego->HasComponents());
}

// One routine both reads and writes. When reading, the list first gets the stored number of fresh
// jobs, which the loop then fills in place; the count is checked before that, since it alone
// decides how much is allocated.
void SerializeJobs(Tarnwick::Serializer& s, std::list<BrainWorkingClassVerticalHandler::Job>& jobs) {
    uint32_t count = uint32_t(jobs.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        // Two marks and four values of four bytes.
        s.RequireCount(count, 24, "vertical handling jobs");
        jobs.assign(count, BrainWorkingClassVerticalHandler::Job());
    }
    for (BrainWorkingClassVerticalHandler::Job& job : jobs) {
        s.Mark("VerticalHandlingTask");
        s.SerializeInt(job.pickupHeight);
        s.SerializeInt(job.dropHeight);
        s.SerializeInt(job.inbound);
        s.SerializeInt(job.outbound);
        s.Mark("EndVerticalHandlingTask");
    }
}
} // namespace

BrainWorkingClassVerticalHandler::BrainWorkingClassVerticalHandler(Tarnwick::BaseActor* actor, Logistics& logistics)
    : IMaterialHandler(actor, TypeName, logistics), m_mainArea(std::make_unique<SupplyArea>(logistics, true, true)) {}

BrainWorkingClassVerticalHandler::~BrainWorkingClassVerticalHandler() = default;

std::array<bool, HandlingCategoryCount> BrainWorkingClassVerticalHandler::Categories(int32_t set) const {
    std::array<bool, HandlingCategoryCount> flags{};
    for (int i = 0; i < HandlingCategoryCount; ++i) flags[size_t(i)] = m_model.FunctionAcceptsCategory(set, i);
    return flags;
}

// A floor area is the source when the machine lowers and the goal when it lifts. It must therefore
// accept what the machine takes in the first case and what it gives in the second; with both
// directions on, it accepts the union.
std::array<bool, HandlingCategoryCount> BrainWorkingClassVerticalHandler::FloorCategories() const {
    const auto taken = Categories(TakenSet), given = Categories(GivenSet);
    std::array<bool, HandlingCategoryCount> flags{};
    for (size_t i = 0; i < flags.size(); ++i) flags[i] = (m_lowersDown && taken[i]) || (m_liftsUp && given[i]);
    return flags;
}

// Collect and Deliver get an update function. Moving gets none here, because the ride's sequence
// element carries the state to enter when it ends.
void BrainWorkingClassVerticalHandler::Activate() {
    LoadModel(false);
    RegisterState(
        Collect, nullptr, [this] { return UpdateCollect(); }, nullptr);
    RegisterState(
        Deliver, nullptr, [this] { return UpdateDeliver(); }, nullptr);
    SetState(Collect, false);
    if (m_actor) m_actor->GetOrders().clear();
}

// The heading is cut to whole numbers, so a component counts only when it reaches a full 1.
// Heading (0, 0, -1) from block x 4, z 7 gives x 4, z 6, while a component of 0.7 adds nothing.
GridPosition BrainWorkingClassVerticalHandler::GetFrontBlock() const {
    const ISiteScene& scene = ISiteScene::Get();
    const Point at = m_actor ? ToPoint(m_actor->GetPosition()) : Point();
    const Point heading = m_actor ? ToPoint(m_actor->GetHeading()) : Point();
    GridPosition block = scene.WorldToBlock(at);
    block.x = int16_t(block.x + int16_t(heading.x));
    block.z = int16_t(block.z + int16_t(heading.z));
    return block;
}

Rectangle BrainWorkingClassVerticalHandler::GetZoneRect() const {
    const GridPosition front = GetFrontBlock();
    return Rectangle(front.x, front.z, int16_t(front.x + 1), int16_t(front.z + 1));
}

// Own and front block descend together while the floors passed are counted. A machine set on floor
// 3 whose front block is first present on floor 1 gets its main block on floor 1 and levels 2;
// ExtendFloors then makes areas for floors 2 and 3 and puts the machine back at floor 3.
void BrainWorkingClassVerticalHandler::Start() {
    if (!m_actor) return;
    ISiteScene& scene = ISiteScene::Get();
    GridPosition own = scene.WorldToBlock(ToPoint(m_actor->GetPosition()));
    GridPosition front = GetFrontBlock();
    int32_t levels = 0;
    // The scene's bottom floor ends the descent when no floor carries the machine.
    while (!HasBlock(front) && front.floor > scene.GetBottomFloor()) {
        --own.floor, --front.floor;
        ++levels;
    }
    m_mainBlock = front;
    m_mainArea->AddUnit(front);
    m_mainArea->SetAcceptedCategories(Categories(TakenSet));
    const Point centre = scene.GetBlockCentre(own);
    m_actor->SetPosition(Tarnwick::Graphics::Point3(centre.x, centre.y, centre.z));
    // Needs m_mainBlock, since the floor cells are counted up from it. Registration follows last,
    // when the main area and the floor areas exist.
    ExtendFloors(levels);
    RegisterWithLogistics();
}

std::unique_ptr<SupplyArea> BrainWorkingClassVerticalHandler::MakeFloorArea(const GridPosition& cell) {
    auto area = std::make_unique<SupplyArea>(m_logistics, true, true);
    area->AddUnit(cell);
    // The categories are worked out from the two direction flags at this moment. Changing a flag
    // later does not alter an area already made.
    area->SetAcceptedCategories(FloorCategories());
    return area;
}

// The areas lie above the main block without gaps, so their number gives the next floor: with the
// main block on floor 0 and two areas, the next cell is on floor 3. Removal stops quietly when no
// area is left, and 0 levels changes no area but still puts the machine on its top block.
void BrainWorkingClassVerticalHandler::ExtendFloors(int32_t levels) {
    for (; levels < 0 && !m_floorAreas.empty(); ++levels) m_floorAreas.pop_back();
    for (; levels > 0; --levels) {
        GridPosition cell = m_mainBlock;
        cell.floor = int16_t(m_mainBlock.floor + m_floorAreas.size() + 1);
        m_floorAreas.push_back(MakeFloorArea(cell));
    }
    if (!m_actor) return;
    ISiteScene& scene = ISiteScene::Get();
    GridPosition top = scene.WorldToBlock(ToPoint(m_actor->GetPosition()));
    top.floor = int16_t(m_mainBlock.floor + m_floorAreas.size());
    const Point centre = scene.GetBlockCentre(top);
    m_actor->SetPosition(Tarnwick::Graphics::Point3(centre.x, centre.y, centre.z));
    if (auto* spout = dynamic_cast<IDischargeSpout*>(m_actor)) spout->UpdateSegments();
}

// An id of -1 marks a transaction the job never received. Looking the others up first skips those
// the logistics does not know any more.
void BrainWorkingClassVerticalHandler::CancelJobs(std::list<Job>& jobs) {
    for (const Job& job : jobs)
        for (int32_t id : {job.inbound, job.outbound})
            if (id >= 0 && m_logistics.GetTransaction(id)) m_logistics.CancelTransaction(id);
    jobs.clear();
}

// The machine does not stop here. With keepRunning false, Update checks the areas until they are
// empty and then makes the stop request; with true the states go on running and no stop is
// requested.
void BrainWorkingClassVerticalHandler::Dismantle(bool keepRunning) {
    m_inService = false;
    m_keepRunning = keepRunning;
    CancelJobs(m_pendingJobs);
    CancelJobs(m_loadedJobs);
}

// Reservations count as well as stock: an area that holds nothing but has 5 units reserved for
// adding is still in use, and stopping the machine then would pull it away from a delivery under
// way.
bool BrainWorkingClassVerticalHandler::AreasEmpty() const {
    const auto empty = [](const SupplyArea& area) {
        for (int32_t material = 0; material < MaterialTypeCount; ++material) {
            const SupplyArea::Quantities q = area.GetQuantities(material, 0);
            if (q.available || q.reservedAdd || q.reservedRemove) return false;
        }
        return true;
    };
    if (!empty(*m_mainArea)) return false;
    for (const std::unique_ptr<SupplyArea>& area : m_floorAreas)
        if (!empty(*area)) return false;
    return true;
}

int BrainWorkingClassVerticalHandler::Update() {
    if (m_inService || m_keepRunning) return IMaterialHandler::Update();
    if (AreasEmpty() && m_stopRequest) {
        // The site's stop may delete this brain: nothing runs after it.
        StopRequest stop = m_stopRequest;
        // The local copy keeps the function alive even if the call destroys this object, and
        // clearing the member beforehand means the request is made once.
        m_stopRequest = nullptr;
        stop(*this);
    }
    return 0;
}

void BrainWorkingClassVerticalHandler::MoveTo(float height, int stateAtEnd) {
    // The height takes its target at once, before the actor has moved. The state entered on
    // arrival compares it with the job's height and, finding them equal, handles the load instead
    // of riding again.
    m_height = height;
    auto* sequence = new Tarnwick::Sequence(MovePriority);
    Tarnwick::Properties none;
    auto* move = new Tarnwick::SequenceElement(m_actor, MoveElement, none);
    Point target = m_actor ? ToPoint(m_actor->GetPosition()) : Point();
    target.y = height;
    move->SetVector3(TargetProperty, target);
    move->SetInt(StateOnFinishProperty, stateAtEnd);
    sequence->AddElement(move);
    Tarnwick::SequenceManager::GetInstance().AddSequence(sequence);
    SetState(Moving, false);
}

// The oldest pending job decides where to ride; other jobs waiting at the same height are then
// taken along if they fit. A job without a transaction, or too large for the capacity, stays
// pending.
int BrainWorkingClassVerticalHandler::UpdateCollect() {
    if (m_pendingJobs.empty()) return 0;
    // Comparing floats exactly works because MoveTo stores the job's own value unchanged.
    if (m_pendingJobs.front().pickupHeight != m_height) {
        MoveTo(m_pendingJobs.front().pickupHeight, Collect);
        return 0;
    }
    for (auto job = m_pendingJobs.begin(); job != m_pendingJobs.end();) {
        HandlingTransaction* inbound =
            job->pickupHeight == m_height ? m_logistics.GetTransaction(job->inbound) : nullptr;
        if (!inbound || GetCapacity(inbound->GetHandlingCategory(m_logistics)) < inbound->GetQuantity()) {
            ++job;
            continue;
        }
        // Both values are read before the transaction ends, so its pointer is not needed
        // afterwards.
        const int32_t material = inbound->GetMaterial(), quantity = inbound->GetQuantity();
        m_logistics.EndTransaction(job->inbound);
        AddLoad(material, quantity);
        // The iterator is advanced before its node changes lists. Advanced afterwards, it would
        // walk on through the loaded list.
        m_loadedJobs.splice(m_loadedJobs.end(), m_pendingJobs, job++);
    }
    if (!m_loadedJobs.empty()) SetState(Deliver, false);
    return 0;
}

// Works like collecting, one height at a time. Jobs for heights 3 and 6 lead to a ride to 3, a
// put-down, a ride to 6 and a second put-down, after which the empty list sends the machine back
// to collecting.
int BrainWorkingClassVerticalHandler::UpdateDeliver() {
    if (m_loadedJobs.empty()) {
        SetState(Collect, false);
        return 0;
    }
    if (m_loadedJobs.front().dropHeight != m_height) {
        MoveTo(m_loadedJobs.front().dropHeight, Deliver);
        return 0;
    }
    for (auto job = m_loadedJobs.begin(); job != m_loadedJobs.end();) {
        HandlingTransaction* outbound = m_logistics.GetTransaction(job->outbound);
        const bool here = outbound && job->dropHeight == m_height && outbound->GetMaterial() == m_loadMaterial;
        // A job is put down only when the machine carries enough of its material; otherwise it
        // stays loaded and is tried again on a later update.
        if (!here || m_carriedQuantity < outbound->GetQuantity()) {
            ++job;
            continue;
        }
        const int32_t quantity = outbound->GetQuantity();
        m_logistics.EndTransaction(job->outbound);
        RemoveLoad(m_loadMaterial, quantity);
        job = m_loadedJobs.erase(job);
    }
    SetState(m_loadedJobs.empty() ? Collect : Deliver, false);
    return 0;
}

float BrainWorkingClassVerticalHandler::AreaHeight(const SupplyArea& area) const { return area.GetPosition().y; }

HandlingCost BrainWorkingClassVerticalHandler::EvaluateApproachCost(const Point& point, int category,
                                                                    int32_t quantity) const {
    Point from = m_actor ? ToPoint(m_actor->GetPosition()) : Point();
    // Before the first ride the stored height is -5000, which would falsify the climb, so the
    // actor's own height stands until then.
    if (m_height != InitialHeight) from.y = m_height;
    // Ground distance and climb are passed on separately, and the climb keeps its sign: from the
    // origin to (3, 6, 4) it is 5 across and 6 up.
    const float dx = point.x - from.x, dz = point.z - from.z;
    return EvaluateMoveCost(std::sqrt(dx * dx + dz * dz), point.y - from.y, category, quantity);
}

bool BrainWorkingClassVerticalHandler::AcceptsPosition(const Point& position) const {
    const GridPosition block = ISiteScene::Get().WorldToBlock(position);
    if (m_mainArea->HasUnitAt(block)) return true;
    for (const std::unique_ptr<SupplyArea>& area : m_floorAreas)
        if (area->HasUnitAt(block)) return true;
    return false;
}

// No sequence element is added, as the job list does the work of orders. The drop height is that
// of the area EvaluateCost chose last; with none chosen, the job ends at the height where it
// starts. Its transaction ids stay -1 until StartAdd.
void BrainWorkingClassVerticalHandler::QueueHandlingOrder(const Point& point, const Point&, int32_t, int32_t, int32_t,
                                                          Tarnwick::Sequence&, bool) {
    Job job;
    job.pickupHeight = point.y;
    job.dropHeight = m_onwardNode ? m_onwardNode->GetPosition().y : point.y;
    m_pendingJobs.push_back(job);
}

bool BrainWorkingClassVerticalHandler::IsFloorArea(const HandlingNode* node) const {
    for (const std::unique_ptr<SupplyArea>& area : m_floorAreas)
        if (area.get() == node) return true;
    return false;
}

// The main area receives when the machine lowers, a floor area when it lifts; Accepts mirrors this
// for the areas it takes from. The range check keeps an invalid category from reaching the model.
bool BrainWorkingClassVerticalHandler::CanExchangeWith(HandlingNode* node, int category) {
    if (!node || node->GetNodeKind() != KindStorage) return false;
    if (node == m_mainArea.get()) {
        if (!m_lowersDown) return false;
    } else if (!IsFloorArea(node) || !m_liftsUp) {
        return false;
    }
    return category >= 0 && category < HandlingCategoryCount && m_model.FunctionAcceptsCategory(GivenSet, category);
}

bool BrainWorkingClassVerticalHandler::Accepts(HandlingNode* node, int category) {
    if (!node) return false;
    if (node == m_mainArea.get()) {
        if (!m_liftsUp) return false;
    } else if (!IsFloorArea(node) || !m_lowersDown) {
        return false;
    }
    return category >= 0 && category < HandlingCategoryCount && m_model.FunctionAcceptsCategory(TakenSet, category);
}

// The material passes through in two chained transactions of equal size, the given one into the
// machine and a new one out of it. Their ids go to the job at the back of the list, so that job
// must already be queued and no other may be queued in between.
void BrainWorkingClassVerticalHandler::StartAdd(HandlingTransaction& transaction, HandlingNode*) {
    if (!m_onwardNode) return;
    const int32_t onward = m_logistics.CreateTransaction(transaction.GetMaterial(), transaction.GetQuantity(), this,
                                                         m_onwardNode, transaction.GetFirstListener());
    m_logistics.ChainTransactions(transaction.GetId(), onward);
    m_logistics.StartTransaction(onward);
    if (m_pendingJobs.empty()) return;
    m_pendingJobs.back().inbound = transaction.GetId();
    m_pendingJobs.back().outbound = onward;
}

// The main area is returned for height 0, for its own height or when there are no floors, and
// takes no part in the search after that. With floors at 3 and 6, a height of 4 gives the one at
// 3; so does 4.5, because a tie keeps the area found first.
SupplyArea* BrainWorkingClassVerticalHandler::TransferAreaFor(float height) {
    const float mainHeight = AreaHeight(*m_mainArea);
    if (height == 0.0f || height == mainHeight || m_floorAreas.empty()) return m_mainArea.get();
    SupplyArea* best = nullptr;
    float bestDifference = 0;
    for (const std::unique_ptr<SupplyArea>& area : m_floorAreas) {
        const float difference = std::fabs(AreaHeight(*area) - height);
        if (!best || difference < bestDifference) best = area.get(), bestDifference = difference;
    }
    return best;
}

// The first block off the machine's lines whose floor is ground (block kind
// 1, the default layer's settled tag here), else the machine's own block.
void BrainWorkingClassVerticalHandler::GrowMainArea() {
    ISiteScene& scene = ISiteScene::Get();
    ILegoNodeProvider* nodes = scene.GetLegoNodes();
    GridPosition own = scene.WorldToBlock(m_actor ? ToPoint(m_actor->GetPosition()) : Point());
    own.floor = m_mainBlock.floor;
    // The z offset runs fastest, so a cell 1 across and 9 along is found before one 2 across and 1
    // along. Cells already in the area are passed over, which lets repeated calls find new ones.
    for (int16_t a = 1; a <= 9; ++a)
        for (int16_t b = 1; b <= 9; ++b)
            for (const auto& [sx, sz] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) {
                const GridPosition cell(int16_t(own.x + sx * a), own.floor, int16_t(own.z + sz * b));
                if (m_mainArea->HasUnitAt(cell)) continue;
                const ILego* lego = nodes ? nodes->FindPartitionNode(cell, DefaultLayer) : nullptr;
                if (lego && lego->GetSettledTag() == 1) {
                    m_mainArea->AddUnit(cell);
                    return;
                }
            }
    m_mainArea->AddUnit(own);
}

HandlingCost BrainWorkingClassVerticalHandler::EvaluateCost(const std::shared_ptr<HandlingTask>& task, HandlingNode*,
                                                            const Path& path, HandlingNode* neighbour,
                                                            int32_t& quantity, int32_t& blockLevel) {
    if (!task || !neighbour) return HandlingCost::Unreachable;
    const Point next = neighbour->GetPosition();
    SupplyArea* transfer = TransferAreaFor(next.y);
    // Refuses a ride that would end at the height where the path's front node already lies.
    if (path.size() > 1 && path.front()->GetPosition().y == AreaHeight(*transfer)) return HandlingCost::Unreachable;

    const int32_t material = task->GetMaterial();
    const int category = task->GetHandlingCategory();
    SupplyArea* receiving = nullptr;
    if (m_lowersDown && transfer == m_mainArea.get()) {
        // A spout short of room grows its area by one cell in each evaluation, even if the route
        // is not used in the end. What still does not fit is cut from the quantity.
        if (m_isSpout && m_mainArea->GetFreeRoomIfAccepted(material) < task->GetQuantity()) GrowMainArea();
        quantity = std::min(quantity, m_mainArea->GetFreeRoomIfAccepted(material));
        if (quantity > 0) receiving = m_mainArea.get();
    } else if (m_liftsUp) {
        receiving = transfer;
    }
    if (!receiving) return HandlingCost::Unreachable;
    // The caller gets the quantity back reduced to the tightest limit: 10 wanted with room for 6
    // and a capacity of 4 gives 4. If nothing is left the route is refused, and the onward area of
    // an earlier evaluation stays remembered.
    quantity = std::min({quantity, transfer->GetFreeRoomIfAccepted(material), GetCapacity(category)});
    if (quantity <= 0) return HandlingCost::Unreachable;
    m_onwardNode = transfer;
    blockLevel = std::max(blockLevel, 2);
    return EvaluateApproachCost(next, category, quantity);
}

// Reading and writing go through the same calls, so their order is the saved format. When reading,
// the floor areas are made empty first, because each then fills itself from the stream.
void BrainWorkingClassVerticalHandler::Serialize(Tarnwick::Serializer& s) {
    IMaterialHandler::Serialize(s);
    s.Mark("BrainWorkingClassVerticalHandler");
    s.SerializeByte(m_liftsUp);
    s.SerializeByte(m_lowersDown);
    s.SerializeByte(m_isSpout);
    s.ReadWrite16(m_reserved);
    s.SerializeInt(m_height);
    SerializeJobs(s, m_pendingJobs);
    SerializeJobs(s, m_loadedJobs);
    uint32_t count = uint32_t(m_floorAreas.size());
    s.SerializeInt(count);
    if (s.IsReading()) {
        s.RequireCount(count, 8, "floor areas");
        m_floorAreas.clear();
        for (uint32_t i = 0; i < count; ++i)
            m_floorAreas.push_back(std::make_unique<SupplyArea>(m_logistics, true, true));
    }
    for (const std::unique_ptr<SupplyArea>& area : m_floorAreas) area->Serialize(s);
    m_mainArea->Serialize(s);
    s.Mark("EndBrainWorkingClassVerticalHandler");
}

} // namespace Build
