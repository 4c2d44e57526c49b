/*
 * Keeps a player's points, per-worker values and records, and moves them through the save stream.
 * The signed change made by the latest AddPoints or SpendPoints stays in m_lastGain until
 * UpdateRecords hands it to the records, which use it to settle ties, and clears it. UpdateRecords
 * combines a project's scores with building figures from a replaceable source. Serialize handles
 * points, worker values and records in that order and picks the layout by stream version; the last
 * gain is not saved.
 */
#include "Core/Profile/PlayerProfile.h"
#include "Core/Save/SaveVersions.h"
#include <algorithm>
#include "Mechanics/Projects/ProjectManager.h"
#include "Serializer.h"

namespace Build {

PlayerProfile::PlayerProfile() {
    // Each record needs its own type: a default-made one has NoType, for which TryRecord takes
    // nothing.
    for (int type = 0; type < HistoryElement::TypeCount; ++type) m_records[size_t(type)] = HistoryElement(type);
}

void PlayerProfile::AddPoints(uint32_t n) {
    m_points += n;
    // Overwritten, not added up: a gain of 50 followed by a spending of 20 leaves -20.
    m_lastGain = int32_t(n);
}

void PlayerProfile::SpendPoints(uint32_t n) {
    // Limits the spending so the unsigned subtraction cannot wrap: 50 asked of 30 points spends 30
    // and records a gain of -30.
    uint32_t spent = std::min(n, m_points);
    m_points -= spent;
    m_lastGain = -int32_t(spent);
}

uint32_t PlayerProfile::GetPoints() const {
    // The free game only masks the stored points; m_points is still what gains, spendings and
    // saves work on.
    return GetProjectManager().GetMode() == ProjectManager::FreeMode ? 1000u : m_points;
}

// Searches without operator[], so unlike GetWorkerValue it leaves no entry behind.
bool PlayerProfile::HasWorkerValue(uint32_t worker, uint32_t kind) const {
    auto found = m_workerValues.find(worker);
    return found != m_workerValues.end() && found->second.count(kind) != 0;
}

ProjectManager& PlayerProfile::GetProjectManager() { return ProjectManager::GetInstance(); }

namespace {
PlayerProfile* g_current = nullptr;
} // namespace

PlayerProfile* PlayerProfile::GetCurrent() { return g_current; }

// The profile is not owned here, so the pointer must be reset before the profile is destroyed.
void PlayerProfile::SetCurrent(PlayerProfile* profile) { g_current = profile; }

std::function<SiteFigures()>& PlayerProfile::SiteFiguresSource() {
    // A local static is made on first use, so the source can be set during start-up whatever the
    // order of static initialisation.
    static std::function<SiteFigures()> source;
    return source;
}

bool PlayerProfile::UpdateRecords(const ProjectEvaluation& evaluation) {
    // Calling an empty std::function throws, hence the test.
    SiteFigures figures = SiteFiguresSource() ? SiteFiguresSource()() : SiteFigures();
    // Scores are kept as whole hundredths, cut toward zero: 0.129 becomes 12.
    const int32_t total = int32_t(evaluation.GetTotalScore() * 100);
    const int32_t budget = int32_t(evaluation.budget * 100);
    const int32_t delay = int32_t(evaluation.delay * 100);
    const int32_t quality = int32_t(evaluation.quality * 100);
    // The order is that of the record types, and most figures serve a larger-wins and a
    // smaller-wins record. The depth is negated because type 1 takes the smaller value: a depth of
    // 3 gives -3 and beats -2.
    const int32_t values[HistoryElement::TypeCount] = {figures.topFloorOverGround,
                                                       int16_t(-figures.excavationDepth),
                                                       figures.groundSurface,
                                                       figures.groundSurface,
                                                       figures.livingSpace,
                                                       figures.livingSpace,
                                                       total,
                                                       total,
                                                       budget,
                                                       budget,
                                                       delay,
                                                       delay,
                                                       quality,
                                                       quality};
    bool changed = false;
    // TryRecord is called for each type even after a change, since one project can take several
    // records.
    for (int type = 0; type < HistoryElement::TypeCount; ++type)
        if (m_records[size_t(type)].TryRecord(values[type], m_lastGain)) changed = true;
    // Cleared only after the loop, because each record compares with the same gain.
    m_lastGain = 0;
    return changed;
}

namespace {
// Least bytes of a worker entry and of a value entry, without marks.
constexpr uint64_t WorkerEntryBytes = 4 + 4;
// A 4-byte kind and a 4-byte float.
constexpr uint64_t ValueEntryBytes = 8;

void InnerValues(Tarnwick::Serializer& s, std::map<uint32_t, float>& values) {
    s.Mark("MapCollection");
    uint32_t count = uint32_t(values.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& [kind, value] : values) {
            // Map keys are const while the serializer takes a reference, so a copy is passed.
            uint32_t k = kind;
            float v = value;
            s.SerializeInt(k);
            s.SerializeInt(v);
        }
    } else {
        s.RequireCount(count, ValueEntryBytes, "worker values");
        values.clear();
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t kind = 0;
            float value = 0;
            s.SerializeInt(kind);
            s.SerializeInt(value);
            values[kind] = value;
        }
    }
    s.Mark("EndMapCollection");
}
} // namespace

void PlayerProfile::Serialize(Tarnwick::Serializer& s) {
    s.Mark("PlayerProfile");
    uint32_t one = 1;
    s.SerializeInt(one);
    s.SerializeInt(m_points);
    s.Mark("MapCollection");
    uint32_t count = uint32_t(m_workerValues.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& [worker, values] : m_workerValues) {
            uint32_t id = worker;
            s.SerializeInt(id);
            InnerValues(s, values);
        }
    } else if (s.GetVersion() < SaveVersion::WorkerValuesById) {
        // The older table keyed by text is read and dropped.
        s.RequireCount(count, WorkerEntryBytes, "old worker values");
        for (uint32_t i = 0; i < count; ++i) {
            std::string key;
            std::map<uint32_t, float> values;
            s.ReadWriteString(key);
            // Reading into a temporary still moves the stream past the entry, so what follows is
            // read from the right place.
            InnerValues(s, values);
        }
    } else {
        s.RequireCount(count, WorkerEntryBytes, "worker values");
        m_workerValues.clear();
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t id = 0;
            s.SerializeInt(id);
            // InnerValues clears the map it fills, so an id that occurs twice keeps only its last
            // set of values.
            InnerValues(s, m_workerValues[id]);
        }
    }
    s.Mark("EndMapCollection");
    // When an older stream is read, the records stay as they were before the call.
    if (s.GetVersion() >= SaveVersion::ProfileRecords)
        for (HistoryElement& record : m_records) record.Serialize(s);
    s.Mark("EndPlayerProfile");
}

} // namespace Build
