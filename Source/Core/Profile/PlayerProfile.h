#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include "Core/Profile/HistoryElement.h"
#include "Core/Profile/ProjectEvaluation.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class ProjectManager;

// The player's career across projects: points earned at the end of projects
// and spent on advisors, values of workers kept from one project to the next,
// and the fourteen records.
class PlayerProfile {
public:
    using WorkerValues = std::map<uint32_t, std::map<uint32_t, float>>;

    PlayerProfile();

    void AddPoints(uint32_t n);
    // Never below zero: a spending above the points spends what there is.
    void SpendPoints(uint32_t n);
    // 1000 in a free game.
    uint32_t GetPoints() const;
    int32_t GetLastGain() const { return m_lastGain; }

    void SetWorkerValue(uint32_t worker, uint32_t kind, float value) { m_workerValues[worker][kind] = value; }
    // A missing value is made, as 0.
    float GetWorkerValue(uint32_t worker, uint32_t kind) { return m_workerValues[worker][kind]; }
    bool HasWorkerValue(uint32_t worker, uint32_t kind) const;
    const WorkerValues& GetWorkerValues() const { return m_workerValues; }

    // At the end of a project; true when a record changed. The last gain is used and cleared.
    bool UpdateRecords(const ProjectEvaluation& evaluation);
    void Serialize(Tarnwick::Serializer& serializer);

    const HistoryElement& GetRecord(int type) const { return m_records[size_t(type)]; }
    static ProjectManager& GetProjectManager();
    // The profile of the level that runs (null between levels): its workers keep their values there.
    static PlayerProfile* GetCurrent();
    static void SetCurrent(PlayerProfile* profile);

    // The building's figures at the end of a project; the building manager
    // sets this. Unset, every figure is 0.
    static std::function<SiteFigures()>& SiteFiguresSource();

private:
    uint32_t m_points = 0;
    int32_t m_lastGain = 0;
    WorkerValues m_workerValues;
    std::array<HistoryElement, HistoryElement::TypeCount> m_records;
};

} // namespace Build
