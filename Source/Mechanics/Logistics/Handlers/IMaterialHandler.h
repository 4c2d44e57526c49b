#pragma once
#include <cstdint>
#include <string>
#include "IReceiver.h"
#include "Mechanics/Logistics/Handlers/ActorModelEx.h"
#include "Mechanics/Logistics/Handling/HandlingNode.h"
#include "Mechanics/Logistics/Materials/MaterialNames.h"

namespace Tarnwick {
class BaseActor;
class Sequence;
} // namespace Tarnwick

namespace Build {

class Logistics;

// The base of the brains that carry material (workers, vehicles, cranes,
// trucks): one load of one material at a time, the handling capacities and
// costs of the actor's model, the transaction being carried out, and the
// registration with Logistics that links the handler into the handling graph.
// The node operations that order the actor about belong to each brain.
class IMaterialHandler : public Tarnwick::IReceiver, public HandlingNode {
public:
    IMaterialHandler(Tarnwick::BaseActor* actor, const std::string& brainType, Logistics& logistics);
    // Deactivates first when the brain did not.
    ~IMaterialHandler() override;

    // The brain's start and stop: subscribes to the messenger, and unsubscribes
    // after leaving Logistics.
    virtual void Activate();
    virtual void Deactivate();
    // Activates, copies the handling data of the actor's model and registers
    // with Logistics (once) when asked.
    virtual void LoadModel(bool registerWithLogistics);

    // trips x (horizontal cost x distance + |height| x upward or downward cost),
    // trips being the quantity over the category's capacity, rounded up.
    // Unreachable for a category the handler cannot carry.
    HandlingCost EvaluateMoveCost(float horizontalDistance, float heightDifference, int category,
                                  int32_t quantity) const;
    // The straight line between two points, height being y.
    HandlingCost EvaluateTripCost(const Tarnwick::Vector3D<float>& from, const Tarnwick::Vector3D<float>& to,
                                  int category, int32_t quantity) const;

    int32_t GetCapacity(int category) const { return m_model.GetCapacity(category); }
    // Room left for the category: none while carrying another category or
    // once the load has reached the category's relieve limit.
    int32_t GetFreeCapacity(int category) const;
    bool IsCarrying(int32_t material) const { return material == m_loadMaterial; }
    int32_t GetCarriedQuantityOf(int32_t material) const { return IsCarrying(material) ? m_carriedQuantity : 0; }
    int32_t GetCarriedQuantity() const { return GetCarriedQuantityOf(m_loadMaterial); }
    bool IsEmpty() const { return m_carriedQuantity <= 0; }
    // A busy handler is no candidate of Logistics.
    virtual bool IsBusy() const { return false; }
    // Only a free handler is a candidate: its actor has at most one order to run.
    virtual bool IsFree() const;
    // The trip along the actor's path to the point; the brains that walk one
    // override it, the base goes in a straight line.
    virtual HandlingCost EvaluatePathCost(const Tarnwick::Vector3D<float>& point, int category, int32_t quantity) const;
    // Whether the actor can work from a position a storage proposes.
    virtual bool AcceptsPosition(const Tarnwick::Vector3D<float>& position) const = 0;

    // The carrying actions of Logistics' carrying orders.
    enum CarryAction { CarryTake = 0, CarryPut = 1, CarryReceive = 2, CarryGive = 3 };
    // Appends the actor's orders for one carrying action at the position,
    // facing along the second position, to the sequence; the first flag keeps
    // the position as given. The base orders nothing: each brain that walks,
    // drives or lifts its load fills it.
    virtual void BuildCarrySequence(const Tarnwick::Vector3D<float>& position,
                                    const Tarnwick::Vector3D<float>& secondPosition, int action, int32_t material,
                                    int32_t quantity, Tarnwick::Sequence& sequence, bool keepPosition, bool secondFlag);
    // Where this handler (the giver) and the taker meet to hand over material
    // of the category: at the taker's actor when this one can unload into a
    // vehicle there and the taker can load one, else at this actor when the
    // taker can load there; false when neither can.
    virtual bool FindMeetPoint(const IMaterialHandler& taker, int category, Tarnwick::Vector3D<float>& point,
                               Tarnwick::Vector3D<float>& direction) const;
    // The model's function accepts the category, and so does its move
    // function (empty or loaded) when the actor must first go to the point.
    bool CanPerformAt(const Tarnwick::Vector3D<float>& point, int function, int category) const;

    virtual bool AddLoad(int32_t material, int32_t quantity);
    // Refused (false) for a material other than the load; taking all of the
    // load, or more, empties it.
    virtual bool RemoveLoad(int32_t material, int32_t quantity);
    // Shows the carried load on the actor; the brains that show one override it.
    virtual void UpdateLoadDisplay() {}
    // When true, a category without fill meshes shows the material's own mesh.
    virtual bool ShowsMaterialMesh() const { return false; }

    int GetNodeKind() const override { return KindHandler; }
    void Serialize(Tarnwick::Serializer& serializer) override;

    // The base receiver handles nothing.
    void HandleMessage(const Tarnwick::Message&) override {}
    bool IsInterestedIn(unsigned) const override { return false; }

    Tarnwick::BaseActor* GetActor() const { return m_actor; }
    const std::string& GetBrainType() const { return m_brainType; }
    bool IsActive() const { return m_active; }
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
    bool IsExchangeReady() const { return m_exchangeReady; }
    void SetExchangeReady(bool ready) { m_exchangeReady = ready; }
    Logistics& GetLogistics() const { return m_logistics; }

protected:
    Tarnwick::BaseActor* m_actor;
    std::string m_brainType;
    Logistics& m_logistics;
    bool m_active = false;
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
};

} // namespace Build
