#pragma once
#include <map>
#include <string>
#include <vector>
#include "Animatronics.h"
#include "BaseActor.h"
#include "EngineProvider.h"
#include "IEngine.h"

namespace Tarnwick {
namespace Fakes {

// The engine actor with a body of its own in place of the graphical one: a
// point with a heading, and animations that take the time their length says
// (looping ones never end). Records what it plays by its names.
class WalkingActor : public BaseActor {
public:
    explicit WalkingActor(const std::string& model, Animatronics* table) : BaseActor(model) {
        SetAnimatronics(table);
        SetUpMovementModes();
    }

    int GetId() override {
        IEngine* engine = EngineProvider::GetEngine();
        return engine ? engine->GetActorIndex(this) : -1;
    }
    Point3 GetPosition() override { return position; }
    void SetPosition(const Point3& p) override { position = p; }
    void PlayAnimationByNames(const std::string& posture, const std::string& state,
                              const std::string& action) override {
        PlayAnimation(2, GetAnimatronics()->GetAnimationId(posture, state, action), 0);
    }
    void PlayAnimation(int mode, uint32_t id, uint16_t) override {
        Animatronics* table = GetAnimatronics();
        if (mode == 0 || id == NoAnimation || !table ||
            (mode == 1 && m_currentAnimation != NoAnimation && table->IsSameAnimation(m_currentAnimation, id))) {
            m_currentAnimation = id;
            return;
        }
        StopAnimation(m_currentAnimation);
        m_currentAnimation = id;
        m_variant = -1;
        m_animationEnded = 0;
        m_elapsed = 0;
        played.push_back(table->DescribeAnimation(id));
        QueueAnimationSound(id);
    }
    void StopAnimation(uint32_t id) override { StopAnimationSound(id); }
    float AdvanceAnimation(float time) override {
        Animatronics* table = GetAnimatronics();
        if (m_currentAnimation == NoAnimation || !table || m_animationEnded || !table->HasAnimation(m_currentAnimation))
            return 0;
        const Animatronics::ActionVariant& v = table->GetActionVariant(m_currentAnimation, m_variant);
        auto length = lengths.find(v.animationName);
        if (v.loop || length == lengths.end()) return time;
        if (m_elapsed + time >= length->second) {
            float used = length->second - m_elapsed;
            m_elapsed = length->second;
            m_animationEnded = 1;
            return used;
        }
        m_elapsed += time;
        return time;
    }
    void FillMovementMode(const std::string& posture, const std::string& state, const std::string& action,
                          MovementMode& mode) override {
        FillMovementModeFromModel(posture, state, action, mode);
    }
    // The last animation played, by its names.
    std::string Last() const { return played.empty() ? std::string() : played.back(); }

    Point3 position;
    std::vector<std::string> played;
    std::map<std::string, float> lengths; // by mesh animation name

private:
    float m_elapsed = 0;
};

} // namespace Fakes
} // namespace Tarnwick
