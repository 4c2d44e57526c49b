#include "Mechanics/Workforce/TaskMaster.h"
#include <string>
#include "Construction/Architect.h"
#include "Construction/Jobs/RuleContext.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Save/ReferenceLookups.h"
#include "Messenger.h"
#include "Serializer.h"

namespace Build {

TaskMaster::TaskMaster() {
    ReferenceLookups& lookups = ReferenceLookups::Get();
    m_previousJobPosition = lookups.jobPosition;
    m_previousJobAt = lookups.jobAt;
    m_previousChildPosition = lookups.childPosition;
    m_previousChildAt = lookups.childAt;
    lookups.jobPosition = [this](const JobElement& job) { return IndexOfJob(job); };
    lookups.jobAt = [this](uint32_t position) -> std::shared_ptr<JobElement> { return GetJobAt(position); };
    lookups.childPosition = [](const JobElement& child) {
        const std::shared_ptr<JobElement> owner = child.GetOwner();
        return owner ? owner->GetChildIndex(child) : Tarnwick::Serializer::NullId;
    };
    // A position that names no child is a damaged save: the stream refuses the empty answer.
    lookups.childAt = [](const std::shared_ptr<JobElement>& owner, uint32_t position) -> std::shared_ptr<JobElement> {
        try {
            return owner ? owner->GetChildAt(position) : nullptr;
        } catch (const Tarnwick::Serializer::DataNotYetAvailable&) {
            return nullptr;
        }
    };
}

TaskMaster::~TaskMaster() {
    Reset();
    ReferenceLookups& lookups = ReferenceLookups::Get();
    lookups.jobPosition = m_previousJobPosition;
    lookups.jobAt = m_previousJobAt;
    lookups.childPosition = m_previousChildPosition;
    lookups.childAt = m_previousChildAt;
}

void TaskMaster::AddJob(const std::shared_ptr<Job>& job) {
    if (!job || IndexOfJob(*job) != m_jobs.size()) return;
    m_jobs.push_back(job);
    BlockMessage dispatch(MSG_DISPATCH_REQUEST, 0, job->GetFloor(), 0, 1);
    Tarnwick::Messenger::GetInstance().Post(dispatch);
}

std::shared_ptr<Job> TaskMaster::GetJobAt(uint32_t index) const {
    if (index >= m_jobs.size()) return nullptr;
    auto job = m_jobs.begin();
    std::advance(job, index);
    return *job;
}

uint32_t TaskMaster::IndexOfJob(const JobElement& job) const {
    uint32_t index = 0;
    for (const auto& held : m_jobs) {
        if (held.get() == &job) return index;
        ++index;
    }
    return index;
}

void TaskMaster::Reset() {
    Jobs jobs;
    jobs.swap(m_jobs);
    for (const auto& job : jobs) job->DropSchemas();
}

namespace {
// A list of what this task master cannot hold yet: written empty, refused when not.
void EmptyCount(Tarnwick::Serializer& s, const char* what) {
    uint32_t count = 0;
    s.SerializeInt(count);
    if (count != 0)
        s.Refuse("The task master's " + std::to_string(count) + " " + what + ", which this game cannot run,");
}
} // namespace

void TaskMaster::Serialize(Tarnwick::Serializer& s) {
    s.Mark("TaskMaster");
    Architect& architect = RuleContext::TheArchitect();
    uint32_t count = static_cast<uint32_t>(m_jobs.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (const auto& job : m_jobs) {
            int32_t rule = architect.GetMetaJobIndex(job->GetMetaJob());
            s.SerializeInt(rule);
            job->Serialize(s);
        }
    } else {
        s.RequireCount(count, 5, "jobs");
        Reset();
        for (uint32_t i = 0; i < count; ++i) {
            int32_t rule = 0;
            s.SerializeInt(rule);
            if (rule < 0 || size_t(rule) >= architect.GetRules().size())
                s.Refuse("The rule " + std::to_string(rule) + " of a job, of " +
                         std::to_string(architect.GetRules().size()) + " rules,");
            auto job = std::make_shared<Job>(architect.GetMetaJobAt(rule));
            try {
                job->Serialize(s);
            } catch (...) {
                job->DropSchemas();
                throw;
            }
            m_jobs.push_back(job);
        }
    }
    s.Mark("Handlings");
    s.Mark("ListCollection");
    EmptyCount(s, "handling requests");
    s.Mark("EndListCollection");
    s.Mark("EndHandlings");
    s.Mark("SerializePtrCollection_Begin");
    EmptyCount(s, "running sequences");
    s.Mark("SerializePtrCollection_End");
    // No floor waits for a dispatch: the floors read are not kept.
    s.Mark("MapCollection");
    uint32_t floors = 0;
    s.SerializeInt(floors);
    if (s.IsReading()) {
        s.RequireCount(floors, 3, "floors to dispatch");
        for (uint32_t i = 0; i < floors; ++i) {
            int16_t floor = 0;
            uint8_t flag = 0;
            s.ReadWrite16(floor);
            s.SerializeByte(flag);
        }
    }
    s.Mark("EndMapCollection");
    s.Mark("EndTaskMaster");
}

} // namespace Build
