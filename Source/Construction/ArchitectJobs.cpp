// The architect's job making: the jobs of sectors, zones, excavations, the
// finish rules of a floor and external linkings, each handed to the task master.
#include <algorithm>
#include <memory>
#include "Construction/Architect.h"
#include "Construction/Building/ConnectionInfo.h"
#include "Construction/IArchitectServices.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Rules/MetaSchema.h"
#include "Construction/Rules/RuleAttributes.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/Sector.h"
#include "Core/Messages/SectorJobMessage.h"
#include "Mechanics/Workforce/TaskMaster.h"

namespace Build {

namespace {
// Rule names that MakeLinkingJobs looks up. The construction files must define them, or GetMetaJob
// throws at the first linking that needs one.
constexpr const char* LinkingExcavationRule = "excavation_external_linking";
constexpr const char* LinkingPipeRule = "placement_external_linking_pipe";
constexpr const char* LinkingWireRule = "placement_external_linking_wire";
constexpr const char* LinkingBallastRule = "ballast_external_linking";
} // namespace

// Takes the floor from the schema's job, so the schema must still belong to one when it is
// recorded.
void Architect::RecordSchemaDone(const Schema& schema) {
    RecordSchemaDone(schema.GetJob()->GetFloor(), schema.GetMetaSchema().nameId);
}

// The task master is checked before any schema is made, so a failure leaves the job untouched. The
// schemas are created before AddJob, so that the master receives a job already complete.
void Architect::HandOver(const std::shared_ptr<Job>& job) {
    TaskMaster* master = m_services->GetTaskMaster();
    if (!master)
        throw TARNWICK_ERROR(Tarnwick::Error, "No task master takes the jobs of the rule " + job->GetMetaJob().name);
    job->CreateSchemas(*this);
    master->AddJob(job);
}

void Architect::AddFinishMarkers(const MetaJob& rule, int16_t floor) {
    // Returns before the map's operator[] can create an entry, so a floor without finishes stays
    // unknown to RemakeFinishJobs.
    if (rule.finish.empty()) return;
    std::list<std::string>& markers = m_finishMarkers[floor];
    for (const std::string& name : RuleAttributes::Split(rule.finish))
        if (!name.empty() && std::find(markers.begin(), markers.end(), name) == markers.end()) markers.push_back(name);
}

// Sectors take precedence: zones in the same request are ignored as soon as it names one sector.
// With neither, a job over an empty zone list is still made.
void Architect::MakeSectorJobs(const SectorJobMessage& request, const std::string& suffix) {
    if (!request.GetSectors().empty())
        MakeSectorJob(request, request.GetSectors(), suffix);
    else
        MakeZoneJob(request, request.GetZone(), suffix);
}

// The rule's name is the request's name plus the suffix, and a missing rule throws before a job
// exists.
void Architect::MakeSectorJob(const SectorJobMessage& request, const std::list<std::shared_ptr<Sector>>& sectors,
                              const std::string& suffix) {
    const MetaJob& rule = GetMetaJob(request.GetName() + suffix);
    auto job = std::make_shared<Job>(rule, request.GetFloor(), sectors, request.GetCapacity());
    // Has to precede HandOver, which creates the schemas at once; they would otherwise be built
    // without the request's choice set.
    job->SetChoiceSetId(request.GetChoiceSetId());
    HandOver(job);
    // Runs only after a successful hand-over, so a job that failed leaves no finish markers on the
    // floor.
    AddFinishMarkers(rule, request.GetFloor());
}

// Follows the same steps as MakeSectorJob, but the job covers rectangles instead of sectors.
void Architect::MakeZoneJob(const SectorJobMessage& request, const std::list<Rectangle>& zones,
                            const std::string& suffix) {
    const MetaJob& rule = GetMetaJob(request.GetName() + suffix);
    auto job = std::make_shared<Job>(rule, request.GetFloor(), zones, request.GetCapacity());
    job->SetChoiceSetId(request.GetChoiceSetId());
    HandOver(job);
    AddFinishMarkers(rule, request.GetFloor());
}

void Architect::RemakeFinishJobs(int16_t floor, const std::list<std::shared_ptr<Sector>>& all,
                                 const std::list<std::shared_ptr<Sector>>& inside,
                                 const std::list<std::shared_ptr<Sector>>& scaffolded) {
    auto markers = m_finishMarkers.find(floor);
    if (markers == m_finishMarkers.end()) return;
    // Whether the rule of the sector's type names the finish rule.
    auto names = [this](const std::shared_ptr<Sector>& sector, const std::string& finish) {
        // Sectors that are null or have no type yet match no finish rule and drop out of the
        // lists.
        if (!sector || !sector->GetSectorType()) return false;
        for (const MetaJob& rule : m_rules)
            if (rule.name == sector->GetSectorType()->GetName()) {
                const std::vector<std::string> parts = RuleAttributes::Split(rule.finish);
                return std::find(parts.begin(), parts.end(), finish) != parts.end();
            }
        return false;
    };
    // A copy, so the loop does not depend on the floor's marker list staying unchanged while jobs
    // are handed over.
    const std::list<std::string> finishes = markers->second;
    for (const std::string& finish : finishes) {
        const MetaJob& rule = GetMetaJob(finish);
        // Fresh copies for each finish: sectors filtered out for one rule must be there again for
        // the next.
        Job::Sectors lists[3] = {all, inside, scaffolded};
        if (!rule.isBallast)
            for (Job::Sectors& list : lists)
                list.remove_if([&](const std::shared_ptr<Sector>& sector) { return !names(sector, finish); });
        // The job is handed over even if filtering has emptied all three lists. No markers are
        // added, since these jobs come from the markers themselves.
        HandOver(std::make_shared<Job>(rule, lists[0], lists[1], lists[2], floor));
    }
}

// Makes three jobs per linking, so two linkings give six. Trench and pipe or wire share the band,
// while the ballast covers the footprint. Type 1 is laid as wire, any other type as pipe.
void Architect::MakeLinkingJobs(const std::vector<ConnectionInfo>& linkings) {
    const int16_t ground = m_services->GetGroundFloor();
    for (const ConnectionInfo& linking : linkings) {
        MakeJob(LinkingExcavationRule, linking.band, ground, linking.orientation);
        MakeJob(linking.type == 1 ? LinkingWireRule : LinkingPipeRule, linking.band, ground, linking.orientation);
        MakeJob(LinkingBallastRule, linking.footprint, ground, linking.orientation);
    }
}

// Wraps the one rectangle in a list for the job. Unlike the request-driven methods it sets no
// choice set and adds no finish markers.
void Architect::MakeJob(const std::string& ruleName, const Rectangle& rectangle, int16_t floor, int32_t orientation) {
    const MetaJob& rule = GetMetaJob(ruleName);
    HandOver(std::make_shared<Job>(rule, floor, Job::Rectangles{rectangle}, orientation));
}

} // namespace Build
