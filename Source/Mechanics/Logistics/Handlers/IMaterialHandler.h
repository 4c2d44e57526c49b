#pragma once
#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <string>
#include "IBrain.h"
#include "Mechanics/Logistics/Handlers/ActorModelEx.h"
#include "Mechanics/Logistics/Handling/HandlingNode.h"
#include "Mechanics/Logistics/Materials/MaterialNames.h"

namespace Tarnwick {
class BaseActor;
class Sequence;
class SequenceElement;
} // namespace Tarnwick

namespace Build {

class HandlingTask;
class Logistics;

// The base of the brains that carry material (workers, vehicles, cranes,
// tools, vertical handlers, trucks): one load of one material at a time, the
// handling capacities and costs of the actor's model, the transaction being
// carried out, the turns two handlers take when they hand material to each
// other, and the registration with Logistics that links the handler into the
// handling graph. It answers the handling graph as a node: what it costs to
// route material through it, and the start, end and cancellation of its side
// of a transaction; each brain says where its actor can reach.
class IMaterialHandler : public Tarnwick::IBrain, public HandlingNode {
public:
    using Point = Tarnwick::Vector3D<float>;
    // Element types of the handling sequences.
    enum ElementType : uint32_t {
        // A particle effect's step, linked to the action it shows.
        EffectElement = 0,
        TurnElement = 3,
        MoveElement = 4,
        LoadElement = 30,
        UnloadElement = 31,
        LoadVehicleElement = 34,
        UnloadVehicleElement = 35,
        DropElementA = 36,
        DropElementB = 37
    };
    // Element properties the handler writes and reads.
    enum Property : uint32_t {
        StateOnStartProperty = 0,
        StateOnFinishProperty = 1,
        FacePointProperty = 2,
        TargetProperty = 3,
        AnimationProperty = 18,
        MaterialProperty = 26,
        CategoryProperty = 28,
        QuantityProperty = 29,
        HoldingTurnProperty = 57,
        VehicleStepProperty = 58,
        // An effect's particle template: the effect is not saved, a load makes it again.
        ParticleProperty = 62
    };
    // The brain state of an actor at work on a handling element.
    static constexpr int HandlingState = 2;

    IMaterialHandler(Tarnwick::BaseActor* actor, const std::string& brainType, Logistics& logistics);
    // Leaves Logistics when the brain did not.
    ~IMaterialHandler() override;

    // Leaves Logistics, drops the load mesh, then the brain's deactivation.
    void Deactivate() override;
    // Activates, copies the handling data of the actor's model and registers
    // with Logistics (once) when asked.
    virtual void LoadModel(bool registerWithLogistics);
    // Joins the handling graph once.
    void RegisterWithLogistics();

    // ---- capacities
    int32_t GetCapacity(int category) const { return m_model.GetCapacity(category); }
    // Whether its model carries anything at all (a hammer carries nothing).
    bool CarriesMaterial() const;
    // The quantity against the record's relieve limit (at most the capacity);
    // a record of capacity 0 counts as full.
    static bool IsAboveRelieveLimit(const ActorModelEx::CategoryRecord& record, int32_t quantity);
    bool IsLoadAboveRelieveLimit() const;
    // Room left for the category: none while carrying another category or
    // once the load has reached its relieve limit.
    int32_t GetFreeCapacity(int category) const;
    bool IsCarrying(int32_t material) const { return material == m_loadMaterial; }
    int32_t GetCarriedQuantityOf(int32_t material) const { return IsCarrying(material) ? m_carriedQuantity : 0; }
    int32_t GetCarriedQuantity() const { return GetCarriedQuantityOf(m_loadMaterial); }
    virtual bool IsEmpty() const { return m_carriedQuantity <= 0; }
    // Whether a loaded handler takes more before unloading.
    virtual bool CanTopUp() { return false; }
    // When true, a category without fill meshes shows the material's own mesh.
    virtual bool ShowsMaterialMesh() const { return false; }

    // ---- costs
    // trips x (horizontal cost x distance + |height| x the vertical cost),
    // trips being the quantity over the category's capacity, rounded up; the
    // downward cost for a negative height. Unreachable for a category the
    // handler cannot carry.
    HandlingCost EvaluateMoveCost(float horizontalDistance, float heightDifference, int category,
                                  int32_t quantity) const;
    // The straight line between two points, the height difference being the
    // origin's height less the destination's (lifted below the ground while
    // the site is being cleared).
    virtual HandlingCost EvaluateTransportCost(const Point& origin, const Point& destination, int category,
                                               int32_t quantity) const;
    // From the actor to the point; the brains that walk a path override it.
    virtual HandlingCost EvaluateApproachCost(const Point& point, int category, int32_t quantity) const;

    // ---- availability
    // A busy handler is no candidate of Logistics.
    virtual bool IsBusy() const { return false; }
    // Only a free handler is a candidate: its actor has at most one order to run.
    virtual bool IsFree() const;
    bool IsActorAvailable() const;
    void SetActorAvailable(bool available);
    // False while the actor performs an element of a sequence of priority 2 or more.
    virtual bool IsInterruptible() const;
    // Whether the actor can work from a position a storage proposes.
    virtual bool AcceptsPosition(const Point& position) const = 0;
    // Whether the actor can get to the point at all.
    virtual bool CanReach(const Point& point) const = 0;
    // Free of transactions, able to work when asked, and a machine with a
    // driver or one to be given.
    virtual bool CanBeDispatched(bool checkWork) const;
    // Whether the crew of the actor takes the request.
    virtual bool CanServeCrew(const HandlingTask& request) const;
    // Whether the transaction in progress starts or ends at the node.
    bool IsTransactionEndpoint(const HandlingNode* node) const;

    // ---- handling jobs
    // The function lists the category, and so does the move of the load
    // state when the actor has to move there, and the point is in reach.
    // std::out_of_range for a category above 5.
    bool CanPerformAt(const Point& point, int32_t function, int category) const;
    // Where this handler (the giver) and the other (the taker) meet to hand
    // over the category: at the taker, else at the giver.
    bool FindMeetPoint(const IMaterialHandler& other, int category, Point& point, Point& direction) const;
    // Gets the actor ready for a job: a driver for a machine.
    virtual void PrepareActor(Tarnwick::Sequence& sequence);
    // Appends the actor's move, turn and action of a function to the
    // sequence; the action carries the material and its quantity.
    virtual void QueueHandlingOrder(const Point& point, const Point& direction, int32_t function, int32_t material,
                                    int32_t quantity, Tarnwick::Sequence& sequence, bool keepPoint);
    // After every exchange step: the one with room waits while the other works.
    void UpdateHolding();
    // After a load: the particle effects of the actor's handling steps, which
    // saves do not hold, made again (one running starts again); a step whose
    // effect cannot be made counts as done, so its action ends without it.
    void RemakeEffects();

    virtual bool AddLoad(int32_t material, int32_t quantity);
    // Refused (false) for a material other than the load; taking all of the
    // load, or more, empties it.
    virtual bool RemoveLoad(int32_t material, int32_t quantity);
    // Replaces the mesh that shows the load on the actor.
    virtual void UpdateLoadDisplay();
    const void* GetLoadMesh() const { return m_loadMesh; }

    // ---- brain
    bool IsHolding() override { return m_exchangeReady; }
    void OnElementFinished(Tarnwick::SequenceElement* element) override;

    // ---- handling node
    int GetNodeKind() const override { return KindHandler; }
    bool CanExchangeWith(HandlingNode* node, int category) override;
    bool Accepts(HandlingNode* node, int category) override;
    // Records the transaction and orders the fetch: the exchange with a
    // giving handler, or the take from a storage.
    void StartAdd(HandlingTransaction& transaction, HandlingNode* from) override;
    void EndAdd(HandlingTransaction& transaction, HandlingNode* from) override;
    void CancelAdd(HandlingTransaction& transaction, HandlingNode* from) override;
    // Records the transaction and orders the delivery: the put into a storage
    // or at a sub-task's place (a taking handler orders the exchange).
    void StartRemove(HandlingTransaction& transaction, HandlingNode* to) override;
    void EndRemove(HandlingTransaction& transaction, HandlingNode* to) override;
    void CancelRemove(HandlingTransaction& transaction, HandlingNode* to) override;
    // The actor's position.
    Point GetPosition() const override;
    HandlingCost EvaluateCost(const std::shared_ptr<HandlingTask>& task, HandlingNode* target, const Path& path,
                              HandlingNode* neighbour, int32_t& quantity, int32_t& blockLevel) override;
    void Serialize(Tarnwick::Serializer& serializer) override;

    // The base receiver handles nothing.
    void HandleMessage(const Tarnwick::Message&) override {}
    bool IsInterestedIn(unsigned) const override { return false; }

    bool IsRegistered() const { return m_registered; }
    int32_t GetLoadMaterial() const { return m_loadMaterial; }
    int32_t GetLoadCategory() const { return m_loadCategory; }
    const ActorModelEx& GetModel() const { return m_model; }
    const HandlingCost& GetHorizontalCost() const { return m_horizontalCost; }
    const HandlingCost& GetUpwardCost() const { return m_upwardCost; }
    const HandlingCost& GetDownwardCost() const { return m_downwardCost; }
    int32_t GetCurrentTransaction() const { return m_currentTransaction; }
    void SetCurrentTransaction(int32_t id) { m_currentTransaction = id; }
    IMaterialHandler* GetExchangePartner() const { return m_exchangePartner; }
    void SetExchangePartner(IMaterialHandler* partner) { m_exchangePartner = partner; }
    // The holding flag: while set the actor runs no orders.
    bool IsExchangeReady() const { return m_exchangeReady; }
    void SetExchangeReady(bool ready) { m_exchangeReady = ready; }
    Logistics& GetLogistics() const { return m_logistics; }

protected:
    // Ends the transaction in progress, if any.
    void EndCurrentTransaction();
    // The material's drop sound for this actor, at the actor.
    void PlayDropSound(int32_t material);
    // The pick-up point of a route arriving from the previous node; false for none.
    bool FindPickUpPoint(HandlingNode* previous, const Path& path, int32_t material, int32_t quantity, Point& point);
    void RemoveLoadMesh();
    // The actor whose body shows the load: the handler's own.
    virtual Tarnwick::BaseActor* GetLoadBearer() const { return m_actor; }
    // The step of the function's particle effect on the actor; null when the
    // model has none for it or none can be shown.
    Tarnwick::SequenceElement* MakeEffectStep(int32_t function);

    Logistics& m_logistics;
    bool m_registered = false;
    int32_t m_carriedQuantity = 0;
    int32_t m_loadCategory = HandlingCategoryNone;
    int32_t m_loadMaterial = MaterialNone;
    HandlingCost m_horizontalCost{1.0f};
    HandlingCost m_upwardCost{1.0f};
    HandlingCost m_downwardCost{1.0f};
    ActorModelEx m_model;
    int32_t m_currentTransaction = -1;
    IMaterialHandler* m_exchangePartner = nullptr;
    bool m_exchangeReady = false;
    void* m_loadMesh = nullptr;
    // The actor the load mesh hangs on, when not the handler's own.
    Tarnwick::BaseActor* m_loadBearer = nullptr;
    boost::signals2::scoped_connection m_postLoadEffects;
};

} // namespace Build
