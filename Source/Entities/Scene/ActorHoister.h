#pragma once
#include <string>
#include "Entities/Scene/ActorEx.h"

namespace Build {

// The hoist placed against the building: its hook (the bone "Bone_Hook")
// moves up and down at a fixed speed to the height of each move it is given.
// Its vertical handler brain says where the load must go.
class ActorHoister : public ActorEx {
public:
    static constexpr const char* TypeName = "ActorHoister";
    static constexpr const char* HookBone = "Bone_Hook";
    // World units per second.
    static constexpr float HookSpeed = 5.0f;

    ActorHoister(const std::string& model, const std::string& mesh);

    // The hook's height above the hoist.
    float GetHookOffset() const { return m_hookOffset; }

    // ---- the game actor's operations
    int32_t GetFloorLayer() const override;
    // The node goes to the point itself, with no feet offset.
    void PlaceAt(const Point3& point) override { SetWorldPosition(point); }
    void SetPosition(const Point3& point) override { SetWorldPosition(point); }
    Point3 GetPosition() override;
    // A move is one hook order; the hook order runs within the frame's budget.
    void BuildOrders(Tarnwick::SequenceElement* element) override;
    int ExecuteOrder(int kind, Tarnwick::SequenceElement* element, Tarnwick::Order& order, float& consumed) override;

private:
    float m_hookOffset = 0;
};

} // namespace Build
