#pragma once
#include "Mechanics/Workforce/CrewMember.h"

namespace Build {

class Crew;
class WorkerInfo;

// A hired worker on the site as his crew and the workforce see him: free or
// busy, chief or not, gathering with his crew, where he stands. The worker's
// body (his actor, walks and animations) is not built yet: a worker who is
// sent somewhere is there at once.
class Worker : public CrewMember {
public:
    explicit Worker(WorkerInfo& record) : m_record(&record) {}

    Worker* AsWorker() override { return this; }
    bool IsAvailable() const override { return m_available; }
    void SetAvailable(bool available) override { m_available = available; }
    Tarnwick::Vector3D<float> GetPosition() const override { return m_position; }
    void SetPosition(const Tarnwick::Vector3D<float>& position) { m_position = position; }

    WorkerInfo& GetRecord() const { return *m_record; }
    // False once the worker is marked to leave.
    bool CanWork() const { return !m_mustLeave; }
    void SetMustLeave(bool mustLeave) { m_mustLeave = mustLeave; }
    bool IsChief() const { return m_chief; }
    void SetChief(bool chief) { m_chief = chief; }
    bool IsWaitingToRejoin() const { return m_waitingToRejoin; }
    bool IsRejoining() const { return m_rejoining; }
    // Vehicles and tools come with the machines: nobody drives or holds one yet.
    CrewMember* GetVehicle() const { return nullptr; }
    bool HoldsTool() const { return false; }
    // Whether a long-demotivated worker quits now; nobody quits yet.
    bool CheckLeave() { return false; }
    // Walks back to his crew and counts as arrived there.
    void RejoinCrew(Crew& crew);

private:
    WorkerInfo* m_record;
    Tarnwick::Vector3D<float> m_position;
    bool m_available = true;
    bool m_mustLeave = false;
    bool m_chief = false;
    bool m_waitingToRejoin = false;
    bool m_rejoining = false;
};

} // namespace Build
