#pragma once
#include <cstdint>
#include "Graphics/ParticleEffectNode.h"

namespace Tarnwick {
class Sequence;
}

namespace Build {

// A self-running firework: a rocket of a random size rises from a point of
// the site and, after its delay, bursts into a spray of a random colour at
// the height the rocket reaches. It hangs under its floor's animated
// decoration and runs its own sequence of two steps, the rocket's and the
// spray's; the graphics engine deletes each once it has burnt.
class FireworksNode : public Tarnwick::Graphics::ParticleEffectNode {
public:
    static constexpr int RocketCount = 3, SprayCount = 5;
    static const char* const RocketTemplates[RocketCount];
    static const char* const SprayTemplates[SprayCount];

    // The delay in milliseconds of game frames before the rocket starts.
    FireworksNode(const Tarnwick::Graphics::Point3& position, uint32_t delay);

    // Starts the rocket at once without a delay, else once it has run out.
    int Perform(Tarnwick::SequenceElement* element) override;
    void OnElementFinished(Tarnwick::SequenceElement* element) override;
    int OnElementAborted(Tarnwick::SequenceElement* element) override;
    // Counts the delay down by the frame's whole milliseconds, then burns.
    bool UpdateFrame() override;

    uint32_t GetDelay() const { return m_delay; }
    Tarnwick::Graphics::ParticleEffectNode* GetSpray() const { return m_spray; }
    int16_t GetFloor() const { return m_floor; }

private:
    void Ignite();

    Tarnwick::Sequence* m_sequence = nullptr;
    Tarnwick::Graphics::ParticleEffectNode* m_spray = nullptr;
    uint32_t m_delay;
    int16_t m_floor = 0;
    bool m_performing = false;
};

} // namespace Build
