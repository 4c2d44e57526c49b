#pragma once
#include "Entities/Scene/ActorEx.h"

namespace Build {

// The actor of ambient life and traffic, driven by the animation brain or a
// traffic vehicle's brain: it never holds the frame for another pass, and
// drives a traffic way (element type 42) as one order per point of the way.
class AnimationActor : public ActorEx {
public:
    static constexpr const char* TypeName = "Animation";
    static constexpr int TrafficWayElement = 42;

    AnimationActor(const std::string& model, const std::string& mesh) : ActorEx(model, mesh, TypeName) {}

    bool UpdateFrame() override;
    void BuildOrders(Tarnwick::SequenceElement* element) override;
};

} // namespace Build
