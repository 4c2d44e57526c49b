#pragma once
#include <cstdint>
#include "IBrain.h"

namespace Build {

class Worker;

// The brain of a worker: his idle pose, the experience of each finished work
// step (with the step's end message that closes his assignment), his crew's
// regrouping round the chief while the crew is on hold, his morale when his
// situation changes, and his crew's selection when the player clicks him. His
// state follows the sequences he performs; the brain never chooses one.
class BrainWorkingClassHero : public Tarnwick::IBrain {
public:
    static constexpr const char* TypeName = "WorkingClassHero";
    // Sequence-element properties read here.
    enum ElementProperty : uint32_t {
        VehicleProperty = 8,
        WorkStepProperty = 24,
        LevelBonusProperty = 25,
        ExperienceProperty = 49
    };

    explicit BrainWorkingClassHero(Tarnwick::BaseActor* actor, const char* typeName = TypeName);

    // Subscribes and registers the idle (0) and moving (1) states.
    void Activate() override;
    // Plays upright, wait, wait.
    void Start() override;
    // The brain's section, then "BrainWorkingClassHero" "EndBrainWorkingClassHero".
    void Serialize(Tarnwick::Serializer& serializer) override;
    // Every element lets the actor build its orders, but the release of a vehicle (46).
    bool WantsDefaultOrders(Tarnwick::SequenceElement* element) override;
    void OnElementStarted(Tarnwick::SequenceElement* element) override;
    void OnElementFinished(Tarnwick::SequenceElement* element) override;
    // The click on the worker selects his crew.
    void Hook() override;
    // 9 (his record changed), 69 (a chief changed in his crew), 113 (a floor's value changed): his morale.
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override { return id == 9 || id == 69 || id == 113; }

    // The experience goes to the worker's record.
    void GrantExperience(uint32_t amount);

protected:
    virtual void OnIdleEnter() {}
    virtual void OnIdleLeave() {}
    virtual int OnMovingUpdate() { return 0; }
    Worker* GetWorker() const;
    // What the end of an element answers: whether the actor is a worker outside a held crew.
    bool FinishForCrew(Tarnwick::SequenceElement* element);
};

} // namespace Build
