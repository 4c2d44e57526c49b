#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include "Mechanics/Logistics/Handling/ISubTaskNode.h"

namespace Build {

class JobElement;
class Logistics;

// The handling node through which materials are delivered to one sub-task:
// a destination only, that keeps per material type whether a delivery to it
// is under way. It holds its sub-task and is registered with the level's
// logistics from its construction to its destruction.
class HandlingNodeSubTask : public ISubTaskNode {
public:
    static constexpr int32_t MaterialCount = 23;
    // Engraved: until some is provided the node stands at the tile's centre, then at the first place.
    static constexpr int32_t EngravedMaterial = 20;

    explicit HandlingNodeSubTask(const std::shared_ptr<SubTask>& subTask);
    // To be read from a save.
    HandlingNodeSubTask();
    ~HandlingNodeSubTask() override;

    bool CanExchangeWith(HandlingNode* node, int category) override;
    bool Accepts(HandlingNode* node, int category) override;
    // The node's base, its sub-task as a reference, from version 27 its delivery flags.
    void Serialize(Tarnwick::Serializer& serializer) override;
    // A delivery starts: its material is flagged, unless the transaction is a leg of a chain.
    void StartAdd(HandlingTransaction& transaction, HandlingNode* from) override;
    void EndAdd(HandlingTransaction& transaction, HandlingNode* from) override;
    void CancelAdd(HandlingTransaction& transaction, HandlingNode* from) override;
    void StartRemove(HandlingTransaction&, HandlingNode*) override {}
    void EndRemove(HandlingTransaction&, HandlingNode*) override {}
    void CancelRemove(HandlingTransaction&, HandlingNode*) override {}
    Tarnwick::Vector3D<float> GetPosition() const override;

    const SubTask* GetSubTask() const override;
    std::string GetMaterialText(int32_t material) const override;
    // False for a material outside the 23 types.
    bool IsDeliveryUnderway(int32_t material) const;

private:
    void SetFlag(int32_t material, bool underway);

    Logistics* m_logistics;
    std::shared_ptr<JobElement> m_subTask;
    std::array<uint8_t, MaterialCount> m_flags{};
};

} // namespace Build
