#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
#include "IReceiver.h"
#include "Tools/Vector.h"
#include "Mechanics/Workforce/WorkerInfoGroup.h"
#include "Construction/Needs/WorkerNeed.h"
#include "Tools/Error.h"
#include "Tools/Zobrel.h"

namespace Tarnwick {
class BaseActor;
class Sequence;
class Serializer;
} // namespace Tarnwick

namespace Build {

class AvailabilityRegistry;
class Crew;
class CrewManagement;
class GameSerializer;
class SubTask;
class TaskMessage;
class Vehicle;
class Worker;
class WorkerInfo;

// The level's workers: it reads the worker file (professions, ranks and every
// worker of the game), keeps the hiring pool and the hired workers, hires,
// dismisses and pays them, and gives each offered sub-task a worker of the
// crew chosen for it, with the steps that carry it out. Subscribed while it lives.
class HumanResource : public Tarnwick::IReceiver {
public:
    static constexpr const char* FileName = "Data/Configuration/Worker.xml";
    static constexpr float Priority = 100.0f;
    using Attributes = Tarnwick::Zobrel::AttributeMap;
    using Records = std::list<std::unique_ptr<WorkerInfo>>;
    using Assignment = std::pair<Worker*, std::shared_ptr<SubTask>>;

    class UnknownWorker : public Tarnwick::Error {
    public:
        explicit UnknownWorker(const std::string& name);
    };
    class UnknownCareer : public Tarnwick::Error {
    public:
        explicit UnknownCareer(const std::string& name);
    };
    // The need records of the floors belong to the building manager: a
    // need's career is the missing profession. Unset, nothing is recorded.
    struct Services {
        std::function<void(int16_t floor, const WorkerNeed& need)> updateWorkerNeed;
        // Where a newly hired worker walks first: the delivery area's next arrival point, when there is one.
        std::function<std::optional<Tarnwick::Vector3D<float>>()> nextArrivalPoint;
    };

    // Reads the worker file and subscribes.
    explicit HumanResource(const std::string& fileName = FileName);
    ~HumanResource() override;
    HumanResource(const HumanResource&) = delete;
    HumanResource& operator=(const HumanResource&) = delete;

    void SetCrewManagement(CrewManagement* crews) { m_crews = crews; }
    CrewManagement* GetCrewManagement() const { return m_crews; }
    Services& GetServices() { return m_services; }

    static std::string GetCareerName(int32_t profession);
    static std::string GetSpecialityName(int32_t profession);
    static std::string GetProfessionName(int32_t profession);
    static std::string GetRankName(int32_t rank);
    // b is "worker_all", or a equals b, or both are of one career.
    static bool ProfessionMatches(int32_t a, int32_t b);
    static bool IsExactSpecialist(int32_t a, int32_t b);

    // First name and last name written together; employed first.
    WorkerInfo& GetWorkerInfo(const std::string& fullName) const;
    WorkerInfo* FindWorkerInfo(const std::string& first, const std::string& last) const;
    bool HasNoEmployees() const { return m_employed.empty(); }
    const std::string& GetCareerTextId(const std::string& name) const { return m_careers.at(name); }
    const std::string& GetSpecialityTextId(const std::string& name) const { return m_specialities.at(name); }
    const std::string& GetRankTextId(const std::string& name) const { return m_ranks.at(name); }
    int GetCareerIndex(const std::string& name) const;
    void GetCareers(std::vector<std::pair<std::string, std::string>>& careers) const;
    int GetCareerCount() const { return int(m_careers.size()); }
    // The picture of a career (imageset "Advisors"): that of its first rank.
    static std::string GetCareerIconName(const std::string& career);
    std::string GetProfessionText(int32_t profession) const;
    std::shared_ptr<SubTask> GetWorkerSubTask(const Worker* worker) const;
    int CountEmployed(int32_t profession, const std::string& first, const std::string& last) const;
    const Records& GetEmployed() const { return m_employed; }
    const Records& GetCandidates() const { return m_candidates; }
    const std::list<Assignment>& GetAssignments() const { return m_assignments; }
    const std::map<int32_t, std::shared_ptr<WorkerInfoGroup>>& GetGroups() const { return m_groups; }
    // At the level's start: every group joins the registry, and those open from
    // the start are announced there (106).
    void RegisterGroups(AvailabilityRegistry& registry);

    // Null when the budget does not pay the first (prorated) salary.
    Worker* Hire(const std::string& fullName);
    void Dismiss(const std::string& fullName);
    int DismissAll();
    void AssignSubTask(const TaskMessage& message);
    void ReleaseWorker(Worker* worker);
    // The crew's best available worker of the profession; level says how far the search came.
    Worker* FindWorkerForProfession(int32_t profession, const Crew& crew, int& level);
    // The sub-task's tool: a held tool of another model goes back when he is
    // idle outside the sectors; the one needed is found and taken (steps
    // appended), and joins his crew when no crew owns it.
    void AssignToolForSubTask(Worker& worker, const SubTask& subTask, Tarnwick::Sequence& sequence);
    // An employed worker on the site, available, of the crew: who operates a tool the crew owns.
    Worker* FindToolOperator(const Crew& crew) const;
    bool CanWorkerDoSubTask(const SubTask& subTask, const Worker* worker) const;
    // A driver for the machine (his actor): an employed worker of the model's
    // driver profession, of the machine's crew unless it is in crew 0,
    // available and able to work, the first who drives and holds nothing,
    // else the last; one who drives another machine gets out of it into the
    // sequence first. Null for none.
    Tarnwick::BaseActor* FindDriver(Vehicle& machine, Tarnwick::Sequence& sequence);
    // Whether FindDriver would find one, changing nothing.
    bool HasDriverFor(const Tarnwick::BaseActor& machine) const;
    // The worker who drives gets out of his machine into the sequence and is shown again.
    void LeaveVehicle(Worker& worker, Tarnwick::Sequence& sequence);
    // The steps of the work itself: fetches, deposits and the work element.
    static void BuildWorkSequence(const SubTask& subTask, const Worker& worker, Tarnwick::Sequence& sequence);
    // A work quantity as its repetitions, at least one, and the work of each.
    static std::pair<int32_t, float> SplitWork(float quantity);

    // The worker file's elements.
    void ReadCareer(const Attributes& attributes);
    void ReadSpeciality(const Attributes& attributes);
    void ReadRank(const Attributes& attributes);
    void ReadMan(const Attributes& attributes);
    WorkerInfo& LastRecord(const char* element);

    // "HumanResource" ... "EndHumanResource".
    void Serialize(GameSerializer& serializer);
    void HandleMessage(const Tarnwick::Message& message) override;
    float GetPriority(unsigned id) const override;

private:
    void OnWorkStepDone(Worker* worker);
    // Message 13: the employed worker of the actor sits in the machine he drives.
    void BoardDriver(Tarnwick::BaseActor* actor);
    // The driver candidate FindDriver takes, without freeing him.
    Worker* ChooseDriver(const Vehicle& machine) const;
    void RecordNeed(const SubTask& subTask, int32_t state, int32_t profession);
    // The records by name, made again after the lists change: each name gives
    // the first record of that name, employed first, as a scan would find it.
    void RefreshNameIndex() const;
    void InvalidateNameIndex() { m_namesStale = true; }

    std::string m_currentCareer, m_currentSpeciality, m_currentRank;
    Records m_employed;
    Records m_candidates;
    std::list<Assignment> m_assignments;
    std::map<std::string, std::string> m_careers, m_specialities, m_ranks;
    std::map<int32_t, std::shared_ptr<WorkerInfoGroup>> m_groups;
    WorkerInfo* m_last = nullptr;
    CrewManagement* m_crews = nullptr;
    Services m_services;
    mutable std::unordered_map<std::string, WorkerInfo*> m_byNames;    // first and last name, a 0 between
    mutable std::unordered_map<std::string, WorkerInfo*> m_byFullName; // GetFullName
    mutable bool m_namesStale = true;
    // The save stream's look-ups of worker records as they were before.
    std::function<std::pair<std::string, std::string>(const WorkerInfo&)> m_previousWorkerNames;
    std::function<WorkerInfo*(const std::string&, const std::string&)> m_previousFindWorkerInfo;
};

} // namespace Build
