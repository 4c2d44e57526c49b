#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Build {

class HandlingNode;
class HandlingTask;
class IMaterialStorage;
class JobElement;
class LandscapingInfo;
class Sector;
class WorkFacility;
class WorkerInfo;

// How the game serializer names the objects it references and finds them again.
// The owners of jobs, sectors, facilities, workers and logistics fill these in
// when they exist; tests set their own. A reference whose look-up is unset
// cannot be written or resolved: the stream is refused.
struct ReferenceLookups {
    using Element = std::shared_ptr<JobElement>;

    // The task master's job list and its handling tasks, by position.
    std::function<uint32_t(const JobElement&)> jobPosition;
    std::function<Element(uint32_t)> jobAt;
    std::function<uint32_t(const std::shared_ptr<HandlingTask>&)> handlingTaskPosition;
    std::function<std::shared_ptr<HandlingTask>(uint32_t)> handlingTaskAt;
    // A schema among its job's children, a task among its schema's, a sub-task in its task.
    std::function<uint32_t(const JobElement&)> childPosition;
    std::function<Element(const Element& owner, uint32_t)> childAt;
    // Storages by id; other handling nodes by their logistics id.
    std::function<IMaterialStorage*(int32_t)> storageById;
    std::function<uint32_t(const HandlingNode&)> handlingNodeId;
    std::function<HandlingNode*(uint32_t)> handlingNodeById;
    // Sectors by key, facilities by position on the building site.
    std::function<uint32_t(const Sector&)> sectorKey;
    std::function<std::shared_ptr<Sector>(uint32_t)> sectorByKey;
    std::function<uint32_t(const WorkFacility&)> facilityPosition;
    std::function<std::shared_ptr<WorkFacility>(uint32_t)> facilityAt;
    // Worker records by first and last name.
    std::function<std::pair<std::string, std::string>(const WorkerInfo&)> workerNames;
    std::function<WorkerInfo*(const std::string& first, const std::string& last)> findWorkerInfo;
    // Landscaping types by name.
    std::function<std::string(const LandscapingInfo&)> landscapingName;
    std::function<const LandscapingInfo*(const std::string&)> landscapingType;

    static ReferenceLookups& Get();
};

} // namespace Build
