#pragma once
#include <cstdint>
#include "Mechanics/Workforce/CrewMember.h"

namespace Tarnwick {
class BaseActor;
class Sequence;
} // namespace Tarnwick

namespace Build {

class Crew;
class WorkerInfo;

// A hired worker on the site as his crew, the workforce and his record see
// him: free or busy, chief or not, hurt, gathering with his crew, leaving,
// and his morale and coefficients. The worker actor of the scene is one (its
// body: orders, animations, job indicator); a worker without an actor (the
// model alone, no scene) is where he is sent at once.
class Worker : public CrewMember {
public:
    // Three working days: a hurt worker is away this long.
    static constexpr uint32_t HurtDuration = 3 * 28800;
    // Five working days of motivation 0 and he quits.
    static constexpr uint32_t QuitDelay = 144000;

    Worker() = default;
    explicit Worker(WorkerInfo& record) : m_record(&record) {}

    Worker* AsWorker() override { return this; }
    // Free for work: available, not hurt, his vehicle free and his element interruptible.
    bool IsAvailable() const override;
    // Sends a worker who becomes free to his crew's rally point (or back to
    // his crew when he waits to rejoin it); a busy one leaves his place there.
    void SetAvailable(bool available) override;
    Tarnwick::Vector3D<float> GetPosition() const override;
    void SetPosition(const Tarnwick::Vector3D<float>& position) { m_position = position; }
    // Sends him to the point: the actor walks there, a worker without one is there at once.
    virtual void WalkTo(const Tarnwick::Vector3D<float>& point) { m_position = point; }

    // The actor that is this worker; null without a scene.
    virtual Tarnwick::BaseActor* GetActor() { return nullptr; }
    const Tarnwick::BaseActor* GetActor() const { return const_cast<Worker*>(this)->GetActor(); }
    // The "NoJob" marker over his head, shown while his crew is idle; none without an actor.
    virtual void ShowJobIndicator(bool shown) { (void)shown; }
    // Whether the current element lets the worker be interrupted.
    virtual bool IsElementInterruptible() const { return true; }

    WorkerInfo& GetRecord() const { return *m_record; }
    bool HasRecord() const { return m_record != nullptr; }
    void SetRecord(WorkerInfo& record) { m_record = &record; }
    // The record went before its actor (the level ends).
    void ForgetRecord() { m_record = nullptr; }
    // False once the worker is marked to leave.
    bool CanWork() const { return !m_mustLeave; }
    bool MustLeave() const { return m_mustLeave; }
    void SetMustLeave(bool mustLeave) { m_mustLeave = mustLeave; }
    bool IsChief() const { return m_chief; }
    void SetChief(bool chief) { m_chief = chief; }
    bool IsWaitingToRejoin() const { return m_waitingToRejoin; }
    bool IsRejoining() const { return m_rejoining; }
    void SetRejoining(bool rejoining) { m_rejoining = rejoining; }
    bool IsAvailableFlag() const { return m_available; }
    // The machine he drives (null for none), and whether he sits in it.
    CrewMember* GetVehicle() const { return m_vehicle; }
    void SetVehicle(CrewMember* vehicle) {
        m_vehicle = vehicle;
        if (!vehicle) m_seated = false;
    }
    bool IsSeated() const { return m_seated; }
    void SetSeated(bool seated) { m_seated = seated; }
    bool HoldsTool() const { return m_tool != nullptr; }
    // The tool he works with; the tool he carries (from the lift until he
    // puts it back or down); whether he is taking it back to the store.
    Tarnwick::BaseActor* GetTool() const { return m_tool; }
    void SetTool(Tarnwick::BaseActor* tool) { m_tool = tool; }
    Tarnwick::BaseActor* GetCarriedTool() const { return m_carriedTool; }
    void SetCarriedTool(Tarnwick::BaseActor* tool) { m_carriedTool = tool; }
    bool IsReturningTool() const { return m_returningTool; }
    void SetReturningTool(bool returning) { m_returningTool = returning; }

    // Whether he leaves now: an employed worker available for 144000 s at
    // motivation 0 quits (with his messages); a dismissed one leaves once available.
    bool CheckLeave();
    // Walks back to his crew now when available, else as soon as he is.
    void RejoinCrew(Crew& crew);

    // An accident: hurt for three days, his hurt animation appended to the sequence.
    void SetHurt(Tarnwick::Sequence& sequence);
    // Recovers once his time is up; answers whether he is still hurt.
    bool UpdateHurtState();
    bool IsHurt() const { return m_hurt; }
    uint32_t GetHurtUntil() const { return m_hurtUntil; }

    // Of the quantity his work leaves behind, what stays on the floor: the
    // quantity over his cleanliness, truncated; all of it at a cleanliness of 0 or below.
    int32_t QuantityLeftBehind(int32_t quantity) const;

    // The coefficients from his crew's, his modifiers and medals (flag: he
    // works as an exact specialist), then his morale.
    void UpdateCoefficients(bool levelBonus);
    // Motivation from base, floor, salary, weather, leader and load; posts 118.
    void UpdateMorale();

protected:
    // The walk back to the crew: the chief calls the meeting, a member walks
    // to a free block by the chief. Without an actor he is there at once.
    virtual void StartRejoinWalk(Crew& crew);
    // The walk out through the site's entry once he leaves; none without an actor.
    virtual void StartLeaveWalk() {}
    // The load category his brain carries (6: none).
    virtual int32_t GetLoadCategory() const { return 6; }
    void SetAvailableFlag(bool available) { m_available = available; }
    void SetWaitingToRejoin(bool waiting) { m_waitingToRejoin = waiting; }
    void ClearHurt() { m_hurt = false; }

private:
    Crew* FindCrew() const;

    WorkerInfo* m_record = nullptr;
    Tarnwick::Vector3D<float> m_position;
    bool m_available = true;
    bool m_mustLeave = false;
    bool m_hurt = false;
    uint32_t m_hurtUntil = 0;
    bool m_chief = false;
    bool m_waitingToRejoin = false;
    bool m_rejoining = false;
    CrewMember* m_vehicle = nullptr;
    bool m_seated = false;
    Tarnwick::BaseActor* m_tool = nullptr;
    Tarnwick::BaseActor* m_carriedTool = nullptr;
    bool m_returningTool = false;
};

} // namespace Build
