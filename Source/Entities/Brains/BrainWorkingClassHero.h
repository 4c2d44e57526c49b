#pragma once
#include <cstdint>
#include "Mechanics/Logistics/Handlers/IMaterialHandler.h"

namespace Build {

class Worker;

// The brain of a worker: a material handler that takes loads from storages,
// carries them and puts them where they are needed, and besides his idle
// pose, the experience of each finished work step (with the step's end
// message that closes his assignment), his crew's regrouping round the chief
// while the crew is on hold, his morale when his situation or his load
// changes, and his crew's selection when the player clicks him. His state
// follows the sequences he performs; the brain never chooses one.
class BrainWorkingClassHero : public IMaterialHandler {
public:
    static constexpr const char* TypeName = "WorkingClassHero";
    // Sequence-element properties read here.
    enum ElementProperty : uint32_t {
        VehicleProperty = 8,
        WorkStepProperty = 24,
        LevelBonusProperty = 25,
        ExperienceProperty = 49
    };

    BrainWorkingClassHero(Tarnwick::BaseActor* actor, Logistics& logistics, const char* typeName = TypeName);

    // The handler's activation, registered with logistics, and the idle (0)
    // and moving (1) states.
    void Activate() override;
    // Plays upright, wait, wait.
    void Start() override;
    // The brain's section, the handler's (from the version that saves it),
    // then "BrainWorkingClassHero" "EndBrainWorkingClassHero".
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
    virtual void GrantExperience(uint32_t amount);

    // The load changes, then the worker's morale.
    bool AddLoad(int32_t material, int32_t quantity) override;
    bool RemoveLoad(int32_t material, int32_t quantity) override;
    // A worker walks wherever a storage or a sub-task puts him.
    bool AcceptsPosition(const Point&) const override { return true; }
    bool CanReach(const Point&) const override { return true; }

protected:
    virtual void OnIdleEnter() {}
    virtual void OnIdleLeave() {}
    virtual int OnMovingUpdate() { return 0; }
    Worker* GetWorker() const;
    // What the end of an element answers: whether the actor is a worker outside a held crew.
    bool FinishForCrew(Tarnwick::SequenceElement* element);
};

} // namespace Build
