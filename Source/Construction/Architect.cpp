/*
 * Fills a level's rule base from the construction files, then answers look-ups and messages from
 * it. Rules sit in a list whose order matters, since saved references count positions; choice
 * sets, sheathing materials and key factors are maps keyed by ids from the shared NameRegistry
 * objects, and a sector type finds its rule and its choice set by its own name. Messages enter at
 * HandleMessage and branch to job making, sub-task completion or the services' mode calls.
 * Deriving or removing a sector type touches rule, choice set and materials together. Serialize
 * handles the registries first, because everything after them is stored by id.
 */
#include "Construction/Architect.h"
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Choices/UnknownChoiceParameters.h"
#include "Construction/Choices/UnknownSheathingParameters.h"
#include "Construction/ConstructionFileReader.h"
#include "Construction/IArchitectServices.h"
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/SubTask.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Sectors/SectorInfo.h"
#include "Core/Messages/CraneMoveMessage.h"
#include "Core/Messages/ExcavationJobMessage.h"
#include "Core/Messages/IntPairMessage.h"
#include "Core/Messages/IntShortMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ObjectMessage.h"
#include "Core/Messages/MessageTextPair.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Messages/SectorJobMessage.h"
#include "Core/Messages/TaskMessage.h"
#include "Core/Messages/TextValueMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Messenger.h"
#include "Serializer.h"
#include "Tools/ExceptionLog.h"
#include "Tools/ZobrelError.h"

namespace Build {

// Serves for missing schemas, tasks and sub-tasks as well as rules, so the detail passed in has to
// say which kind was sought. The last three arguments are supplied by TARNWICK_ERROR, not by the
// throwing line.
Architect::UnknownMetaJobParameters::UnknownMetaJobParameters(const std::string& detail, const char* sourceFile,
                                                              unsigned line, const char* compileStamp)
    : Error("Unknonwn MetaJob parameters in architect module (did you forget to define it in "
            "\"Configuration/Construction/\" rules files ?) : " +
                detail,
            sourceFile, line, compileStamp) {}

// Delegates with the default file names, so all three construction files are read.
Architect::Architect(IArchitectServices& services) : Architect(services, Files()) {}

// Reads the files, checks the result and subscribes last. When a constructor throws, its
// destructor does not run, so a subscription made before a failing read would leave the messenger
// with a pointer to a dead object.
Architect::Architect(IArchitectServices& services, const Files& files) : m_services(&services) {
    {
        // The block ends the reader's life before the checks and the subscription. It is given
        // this architect while the constructor still runs, which works because the members and
        // m_services are already initialised.
        ConstructionFileReader reader(*this);
        if (!files.finishingsMaterials.empty()) reader.ReadFinishingsMaterials(files.finishingsMaterials);
        if (!files.rulesAndChoices.empty()) reader.ReadRulesAndChoices(files.rulesAndChoices);
        if (!files.keyFactors.empty()) reader.ReadKeyFactors(files.keyFactors);
    }
    // The level's start applies the foundation rules to this set; without it the
    // level could not start, so say so now.
    if (!files.rulesAndChoices.empty() && !m_choiceSets.count(NameRegistry::FoundationSet))
        throw TARNWICK_ERROR(Tarnwick::ZobrelError, "No CHOICESET named \"foundation\" in " + files.rulesAndChoices +
                                                        ": the foundation rules of the level need it");
    Tarnwick::Messenger::GetInstance().Subscribe(this);
    // Set only once Subscribe has returned, so the destructor unsubscribes exactly what was
    // subscribed.
    m_subscribed = true;
}

// Unsubscribing comes before the clearing, so that no message can reach an architect whose rules
// or choice sets are already gone.
Architect::~Architect() {
    if (m_subscribed) Tarnwick::Messenger::GetInstance().Unsubscribe(this);
    m_rules.clear();
    m_choiceSets.clear();
}

// Walks the list from the front, so of two rules with the same name the earlier one wins. The
// reference stays valid while other rules are added or removed, because list elements do not move.
MetaJob& Architect::GetMetaJob(const std::string& name) {
    for (MetaJob& rule : m_rules)
        if (rule.name == name) return rule;
    throw TARNWICK_ERROR(UnknownMetaJobParameters, "Unknown MetaJob: " + name);
}

// The non-const look-up changes nothing, so casting const away here only shares its search and its
// error.
const MetaJob& Architect::GetMetaJob(const std::string& name) const {
    return const_cast<Architect*>(this)->GetMetaJob(name);
}

MetaSchema& Architect::GetMetaSchema(MetaJob& rule, const std::string& name) {
    if (MetaSchema* schema = rule.FindSchema(name)) return *schema;
    throw TARNWICK_ERROR(UnknownMetaJobParameters, "Unknown MetaSchema: " + name);
}

MetaTask& Architect::GetMetaTask(MetaSchema& schema, const std::string& name) {
    if (MetaTask* task = schema.FindTask(name)) return *task;
    throw TARNWICK_ERROR(UnknownMetaJobParameters, "Unknown MetaTask: " + name);
}

MetaSubTask& Architect::GetMetaSubTask(MetaTask& task, const std::string& name) {
    if (MetaSubTask* subTask = task.FindSubTask(name)) return *subTask;
    throw TARNWICK_ERROR(UnknownMetaJobParameters, "Unknown MetaSubTask: " + name);
}

// Without a ballast rule the first rule stands in. The empty list is tested before that, because
// front() on an empty list is undefined.
const MetaJob& Architect::GetBallastRule() const {
    for (const MetaJob& rule : m_rules)
        if (rule.isBallast) return rule;
    if (m_rules.empty()) throw TARNWICK_ERROR(UnknownMetaJobParameters, "Unknown MetaJob: ");
    return m_rules.front();
}

// Compares names, not addresses, so a copy of a rule finds the position of the one in the list.
// With rules A, B, C, a rule named C gives 2, the number GetMetaJobAt takes to return C.
int32_t Architect::GetMetaJobIndex(const MetaJob& rule) const {
    int32_t position = 0;
    for (const MetaJob& r : m_rules) {
        if (r.name == rule.name) return position;
        ++position;
    }
    return 0;
}

MetaJob& Architect::GetMetaJobAt(int32_t position) {
    // With three rules the positions 0 to 2 pass, while -1 and 3 throw. The test must precede
    // std::advance, which may not step past the end of the list.
    if (position < 0 || size_t(position) >= m_rules.size())
        throw TARNWICK_ERROR(UnknownMetaJobParameters, "Unknown MetaJob: #" + std::to_string(position));
    auto it = m_rules.begin();
    std::advance(it, position);
    return *it;
}

const SheathingType& Architect::GetSheathingType(const std::string& name) const {
    for (const SheathingType& type : m_sheathingTypes)
        if (type.name == name) return type;
    throw TARNWICK_ERROR(Choices::UnknownSheathingParameters, "SheathingType:" + name);
}

// Uses find rather than the map's operator[], which would quietly create an empty set for an
// unknown id.
ChoiceSet& Architect::GetChoiceSet(int32_t set) {
    auto found = m_choiceSets.find(set);
    if (found == m_choiceSets.end()) throw UNKNOWN_CHOICE(set);
    return found->second;
}

const ChoiceSet& Architect::GetChoiceSet(int32_t set) const { return const_cast<Architect*>(this)->GetChoiceSet(set); }

// Fails in two ways: GetId throws for a name that was never registered, and GetChoiceSet throws
// for a name that is registered but has no set here, as after RemoveSectorType.
ChoiceSet& Architect::GetChoiceSetByName(const std::string& name) {
    return GetChoiceSet(NameRegistry::ChoiceSets().GetId(name, false));
}

ChoiceSet& Architect::GetChoiceSetForSectorInfo(const ISectorInfo& type) { return GetChoiceSetByName(type.GetName()); }

// Asks Has first, so GetId with false is never called for an unregistered name and the method
// answers false instead of throwing. A registered name alone is not enough, the set must also be
// held.
bool Architect::HasChoiceSet(const std::string& name) const {
    NameRegistry& names = NameRegistry::ChoiceSets();
    return names.Has(name) && m_choiceSets.count(names.GetId(name, false)) != 0;
}

// With "Office0" and "Office1" held, the base "Office" gives "Office2". A number whose set was
// removed becomes free again, even though its name stays in the registry.
std::string Architect::MakeUniqueSetName(const std::string& base) const {
    for (unsigned n = 0;; ++n) {
        std::string name = base + std::to_string(n);
        if (!HasChoiceSet(name)) return name;
    }
}

// Creates the floor's entry on first use. The same schema may be recorded several times;
// IsDoneOnFloor asks only whether the id occurs.
void Architect::RecordSchemaDone(int16_t floor, int32_t schemaNameId) { m_schemasDone[floor].push_back(schemaNameId); }

bool Architect::IsDoneOnFloor(int16_t floor, int32_t schemaNameId) const {
    auto found = m_schemasDone.find(floor);
    if (found == m_schemasDone.end()) return false;
    for (int32_t id : found->second)
        if (id == schemaNameId) return true;
    return false;
}

// The level's own key factors take precedence. Only an id absent from m_keyFactors falls back to
// the weight in the sector type's definition, and only then must the services know that type.
float Architect::GetKeyFactorValue(int32_t keyFactor, const std::string& sectorTypeName) const {
    auto found = m_keyFactors.find(keyFactor);
    if (found != m_keyFactors.end()) return found->second.GetValue(*this, sectorTypeName);
    return m_services->GetSectorInfo(sectorTypeName).GetDefinition().GetFactorWeight(keyFactor);
}

// Starts from 1, so an empty list gives 1 and leaves whatever it scales unchanged. Factors 2.0 and
// 0.5 also give 1.0, and a single zero makes the whole product zero.
float Architect::GetKeyFactorProduct(const std::vector<int32_t>& keyFactors, const std::string& sectorTypeName) const {
    float product = 1.0f;
    for (int32_t keyFactor : keyFactors) product *= GetKeyFactorValue(keyFactor, sectorTypeName);
    return product;
}

// The cast cuts the fraction off, so a factor of 2.9 gives a door size of 2. GetId is called with
// true, so the name is registered if it was not yet known.
int32_t Architect::GetDoorSize(const std::string& sectorTypeName) const {
    return static_cast<int32_t>(
        GetKeyFactorValue(NameRegistry::KeyFactors().GetId("door_size_factor", true), sectorTypeName));
}

// Returns 0, no window, below the ground floor and wherever the structure set's wrap is currently
// glass. Otherwise the ground floor and the floors above it each have their own key factor, whose
// fraction is cut off.
int16_t Architect::GetWindowSize(int16_t floor) const {
    const int16_t ground = m_services->GetGroundFloor();
    if (floor < ground) return 0;
    const int32_t wrap = NameRegistry::Options().GetId("Wrap", true);
    const int32_t glass = NameRegistry::Values().GetId("Glass", true);
    auto structure = m_choiceSets.find(NameRegistry::StructureSet);
    // Both the structure set and its wrap option may be absent; the window size then comes from
    // the key factor alone.
    if (structure != m_choiceSets.end() && structure->second.HasOption(wrap)) {
        const Option& option = structure->second.GetOption(wrap);
        // The value count is tested first because an option without values has no current value to
        // compare.
        if (option.GetValueCount() && option.GetCurrentValue().GetId() == glass) return 0;
    }
    const char* factor = floor == ground ? "window_ground_size_factor" : "window_floor_size_factor";
    return static_cast<int16_t>(GetKeyFactorValue(NameRegistry::KeyFactors().GetId(factor, true), ""));
}

// Copies rule, choice set and sheathing materials of the base under the new name. A base without a
// rule throws before the new name is registered, and a base without a choice set throws before any
// of the three containers changes.
ChoiceSet& Architect::DeriveSectorType(const std::string& base, const std::string& newName, bool playerMade) {
    NameRegistry& sets = NameRegistry::ChoiceSets();
    MetaJob copy = GetMetaJob(base);
    copy.name = newName;
    copy.playerMade = playerMade;
    const int32_t newId = sets.GetId(newName, true);
    // The copied conditions still test the base's choice set. Pointing them at the new id lets
    // choices made for the derived type decide its own rule and not the base's.
    if (sets.Has(base)) copy.ReplaceConditionSet(sets.GetId(base, false), newId);
    ChoiceSet& baseSet = GetChoiceSetByName(base);
    ChoiceSet derived(baseSet, newName);
    const int32_t baseId = baseSet.GetId();
    // Appending keeps the positions of all earlier rules, on which GetMetaJobIndex and saved
    // references depend.
    m_rules.push_back(std::move(copy));
    m_choiceSets[newId] = derived;
    auto materials = m_sheathingMaterials.find(baseId);
    // A base without sheathing materials still gives the new type an entry, with four default
    // strings.
    m_sheathingMaterials[newId] = materials == m_sheathingMaterials.end() ? SheathingMaterials() : materials->second;
    // Returns the set held in the map, not the local copy, so the caller may keep and change it.
    return m_choiceSets[newId];
}

// Makes the services' copy of the sector type first and then derives rule and choice set under the
// same new name, which is what ties the three together.
ChoiceSet& Architect::DuplicateSectorType(ISectorInfo& type) {
    // Names are built on the root type: copying "Office0", whose base type is "Office", gives
    // "Office1" and not "Office00".
    const std::string& root = type.GetBaseTypeName().empty() ? type.GetName() : type.GetBaseTypeName();
    const std::string newName = MakeUniqueSetName(root);
    ISectorInfo& copy = m_services->AddSectorTypeCopy(type, newName);
    m_services->OnSectorTypeAdded(copy);
    // Derives from the type itself and not from its root, so a copy of a copy starts with the
    // choices of the type that was copied.
    return DeriveSectorType(type.GetName(), newName, true);
}

// Takes the type off the floors first and drops its sector info last, since the type is still
// needed in between. The name's id stays in the registry, so ids of other sets do not shift.
void Architect::RemoveSectorType(ISectorInfo& type) {
    const std::string name = type.GetName();
    m_services->RemoveSectorTypeFromFloors(type);
    NameRegistry& sets = NameRegistry::ChoiceSets();
    if (sets.Has(name)) {
        const int32_t id = sets.GetId(name, false);
        m_sheathingMaterials.erase(id);
        for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
            if (it->name == name) {
                m_rules.erase(it);
                // The erased iterator may not be advanced, so the loop has to end here. One rule
                // is removed at most.
                break;
            }
        }
        m_choiceSets.erase(id);
    }
    m_services->RemoveSectorInfo(type);
}

FloorLevels Architect::GetFloorLevels() const {
    return FloorLevels{m_services->GetLowestFloor(), m_services->GetGroundFloor(), m_services->GetPlannedTopFloor()};
}

// An empty selection means no restriction and matches every floor. The Build:: prefix is required,
// because inside the class this method hides the free function of the same name.
bool Architect::MatchesFloorSelection(int16_t floor, const std::vector<int32_t>& codes) const {
    if (codes.empty()) return true;
    return Build::MatchesFloorSelection(GetFloorLevels(), floor, codes);
}

// Sorts messages by id. Every message arrives here, as IsInterestedIn accepts all of them, so ids
// that concern jobs or tasks are picked out and the rest go to RelayModeMessage, which drops those
// it does not know.
void Architect::HandleMessage(const Tarnwick::Message& message) {
    // Nothing may unwind through the messenger from here: log and go on.
    try {
        switch (message.GetId()) {
        // The constructor has made sure of this set when a rules file was read; without one the
        // look-up throws and is logged below.
        case MSG_LEVEL_STARTED: GetChoiceSet(NameRegistry::FoundationSet).Revalidate(); break;
        case MSG_GENERATE_SECTOR_JOBS:
        case MSG_GENERATE_EXCAVATION_JOBS:
        case MSG_REGENERATE_SECTOR_JOBS: HandleJobRequest(message); break;
        case MSG_TASK_STATE_CHANGED:
        case MSG_TASK_FINISHED: HandleTaskMessage(message); break;
        default: RelayModeMessage(message); break;
        }
    } catch (const Tarnwick::Error& error) {
        Tarnwick::ExceptionLog::GetInstance().LogWarning(
            "The architect failed on message " + std::to_string(message.GetId()) + ": " + error.GetMessage(), __FILE__,
            TARNWICK_STAMP, __LINE__);
    } catch (const std::exception& error) {
        Tarnwick::ExceptionLog::GetInstance().LogWarning("The architect failed on message " +
                                                             std::to_string(message.GetId()) + ": " + error.what(),
                                                         __FILE__, TARNWICK_STAMP, __LINE__);
    }
}

// A message whose class does not fit its id is dropped without a log entry.
void Architect::HandleJobRequest(const Tarnwick::Message& message) {
    const auto* request = dynamic_cast<const SectorJobMessage*>(&message);
    if (!request) return;
    switch (message.GetId()) {
    case MSG_GENERATE_SECTOR_JOBS: MakeSectorJobs(*request, ""); break;
    // An excavation yields two jobs: for a request named "pit", the rule "pit" over its sectors or
    // zones, then the rule "pitGround" over its ground zone. If the first rule is missing, its
    // error also prevents the second job.
    case MSG_GENERATE_EXCAVATION_JOBS:
        MakeSectorJobs(*request, "");
        if (const auto* excavation = dynamic_cast<const ExcavationJobMessage*>(request))
            MakeZoneJob(*excavation, excavation->GetGroundZone(), "Ground");
        break;
    default:
        RemakeFinishJobs(request->GetFloor(), request->GetSectors(), request->GetInsideSectors(),
                         request->GetScaffoldedSectors());
        break;
    }
}

// A sub-task done (51, state 2) is completed, which posts 52 deferred; on 52
// it leaves its task.
void Architect::HandleTaskMessage(const Tarnwick::Message& message) {
    const auto* taskMessage = dynamic_cast<const TaskMessage*>(&message);
    if (!taskMessage) return;
    const std::shared_ptr<SubTask> subTask = std::dynamic_pointer_cast<SubTask>(taskMessage->GetTask());
    // A sub-task that no longer belongs to a task has nothing left to complete or to leave.
    if (!subTask || !subTask->GetTask()) return;
    const std::shared_ptr<Task> task = subTask->GetTask();
    if (message.GetId() == MSG_TASK_STATE_CHANGED) {
        // Other state changes are none of the architect's concern; only Done leads to completion.
        if (taskMessage->first != SubTask::Done) return;
        // Its task, schema and job stay alive meanwhile.
        const std::shared_ptr<Schema> schema = task->GetSchema();
        const std::shared_ptr<Job> job = schema ? schema->GetJob() : nullptr;
        subTask->Complete(SubTask::LiveMode);
        return;
    }
    task->RemoveFinishedSubTask(subTask);
}

// Each case casts to the message class its id calls for and passes the contents on to the
// services. A message of another class is ignored, so adding a mode means adding an id, a class
// and a services call that agree.
void Architect::RelayModeMessage(const Tarnwick::Message& message) {
    switch (message.GetId()) {
    case MSG_MODE_MOVE_CRANE:
        if (auto* m = dynamic_cast<const CraneMoveMessage*>(&message))
            m_services->OnMoveCrane(m->GetActor(), m->GetBlock(), m->GetVector());
        break;
    case MSG_MODE_SCOURING:
        if (auto* m = dynamic_cast<const TextValueMessage*>(&message))
            m_services->EnterScouringMode(m->GetText(), static_cast<int16_t>(m->GetFirst()), m->GetSecond());
        break;
    case MSG_MODE_SECTOR:
        if (auto* m = dynamic_cast<const PointerMessage*>(&message)) m_services->EnterSectorMode(m->GetValue());
        break;
    case MSG_MODE_ZONE:
        if (auto* m = dynamic_cast<const PointerMessage*>(&message)) m_services->EnterZoneMode(m->GetValue());
        break;
    case MSG_MODE_PLACE_FACILITY:
        if (auto* m = dynamic_cast<const IntPairMessage*>(&message)) m_services->EnterFacilityPlacement(m->GetSecond());
        break;
    case MSG_MODE_PLACE_CRANE:
        if (auto* m = dynamic_cast<const MessageTextPair*>(&message))
            m_services->EnterCranePlacement(m->GetFirst(), m->GetSecond(), m->GetValue());
        break;
    case MSG_MODE_PLACE_ITEM:
        if (auto* m = dynamic_cast<const IntShortMessage*>(&message))
            m_services->EnterItemPlacement(m->GetInt(), m->GetShort());
        break;
    case MSG_MODE_LANDSCAPING:
        if (auto* m = dynamic_cast<const ObjectMessage*>(&message))
            m_services->EnterLandscapingZoneMode(m->GetObject(), m->GetFlag());
        break;
    default: break;
    }
}

namespace {
// A registry as saved: its names replace the running ones when read, so that the
// ids in the rest of the save mean the saved names. The well-known names must stand
// where the program put them.
void SerializeRegistry(Tarnwick::Serializer& serializer, NameRegistry& registry, const char* what, size_t wellKnown) {
    // Works on a copy, so that names read from a save can be checked before they replace the
    // running ones.
    std::vector<std::string> names = registry.GetNames();
    serializer.SerializeStringVector(names);
    if (!serializer.IsReading()) return;
    const std::vector<std::string>& current = registry.GetNames();
    // The size is tested first, since std::equal would otherwise read past the end of a shorter
    // saved list. Names beyond the well-known ones may differ freely.
    if (names.size() < wellKnown || !std::equal(current.begin(), current.begin() + long(wellKnown), names.begin()))
        serializer.Refuse(std::string("The ") + what + " names lack the program's own");
    registry.Replace(std::move(names));
}

// Writes or reads a count and has RequireCount check it before any entry is transferred.
// bytesPerItem is the storage of the smallest entry: a position flag, for instance, takes three
// 16-bit coordinates and one byte, which makes 7. It must follow any change of the entry's format.
uint32_t TransferCount(Tarnwick::Serializer& serializer, size_t size, uint64_t bytesPerItem, const char* what) {
    uint32_t count = static_cast<uint32_t>(size);
    serializer.SerializeInt(count);
    serializer.RequireCount(count, bytesPerItem, what);
    return count;
}

// The entries of a map after their count: each key, stored as a Stored, then
// its value. Reading replaces what the map held.
template <class Stored, class Map, class KeyIO, class ValueIO>
void TransferEntries(Tarnwick::Serializer& serializer, Map& map, uint32_t count, KeyIO keyIO, ValueIO valueIO) {
    if (serializer.IsReading()) {
        map.clear();
        for (uint32_t i = 0; i < count; ++i) {
            Stored key{};
            keyIO(key);
            // The entry is in the map before its value is read, which the id check on choice sets
            // relies on. A key that occurs twice reads into the same entry again.
            valueIO(map[static_cast<typename Map::key_type>(key)]);
        }
    } else {
        for (auto& [key, value] : map) {
            // Map keys are const while the serializer wants a variable it can change, hence the
            // copy. It also widens the key where the save stores a larger type, as with the finish
            // markers' 16-bit floors stored as 32 bits.
            Stored stored = static_cast<Stored>(key);
            keyIO(stored);
            valueIO(value);
        }
    }
}
} // namespace

// One sequence serves for both writing and reading, so the order of calls is the save format:
// moving, adding or dropping a step breaks existing saves unless it is tied to a version.
void Architect::Serialize(Tarnwick::Serializer& serializer) {
    const bool reading = serializer.IsReading();
    try {
        serializer.Mark("Architect");
        SerializeRegistry(serializer, NameRegistry::ChoiceSets(), "choice set", 4);
        SerializeRegistry(serializer, NameRegistry::Options(), "option", 5);
        SerializeRegistry(serializer, NameRegistry::Values(), "value", 4);
        // Saves before this version hold no key factor names, and the registry then keeps the
        // running ones.
        if (serializer.GetVersion() >= SaveVersion::KeyFactorNames) {
            NameRegistry& keyFactors = NameRegistry::KeyFactors();
            std::vector<std::string> names = keyFactors.GetNames();
            serializer.SerializeStringVector(names);
            if (reading) {
                // The level's key factors keep their ids, once each: under another name the
                // walls' window and door sizes would be asked of no sector type.
                for (const auto& entry : m_keyFactors) {
                    const std::string& name = keyFactors.GetName(entry.first);
                    // A factor with id 7 must find its name at index 7 and nowhere else in the
                    // saved list. The range test comes first, as the saved list may be shorter
                    // than the id.
                    if (size_t(entry.first) >= names.size() || names[size_t(entry.first)] != name ||
                        std::count(names.begin(), names.end(), name) != 1)
                        serializer.Refuse("The key factor names without the level's \"" + name + "\" under its id");
                }
                keyFactors.Replace(std::move(names));
            }
        }

        auto int32IO = [&](int32_t& key) { serializer.SerializeInt(key); };
        auto int16IO = [&](int16_t& key) { serializer.ReadWrite16(key); };

        serializer.Mark("MapCollection");
        uint32_t count = TransferCount(serializer, m_choiceSets.size(), 14, "choice sets");
        TransferEntries<int32_t>(serializer, m_choiceSets, count, int32IO, [&](ChoiceSet& set) {
            set.Serialize(serializer, this);
            // Each set stands under its own id.
            if (reading && (m_choiceSets.count(set.GetId()) == 0 || &m_choiceSets.at(set.GetId()) != &set))
                serializer.Refuse("The choice set " + std::to_string(set.GetId()) + " under another's id");
        });
        serializer.Mark("EndMapCollection");

        count = TransferCount(serializer, m_schemasDone.size(), 6, "floors with finished schemas");
        TransferEntries<int16_t>(serializer, m_schemasDone, count, int16IO,
                                 [&](std::vector<int32_t>& ids) { serializer.VectorCollection(ids); });

        // Only the count of flag names stands here; their entries follow after the finish markers.
        // It needs a variable of its own because count is used again in between.
        uint32_t flagNames = TransferCount(serializer, m_positionFlags.size(), 8, "position flag names");

        serializer.Mark("MapCollection");
        count = TransferCount(serializer, m_finishMarkers.size(), 8, "floors with finish markers");
        TransferEntries<int32_t>(serializer, m_finishMarkers, count, int32IO,
                                 [&](std::list<std::string>& names) { serializer.SerializeListCollection(names); });
        serializer.Mark("EndMapCollection");

        TransferEntries<std::string>(
            serializer, m_positionFlags, flagNames, [&](std::string& name) { serializer.ReadWriteString(name); },
            [&](std::map<BlockPosition, bool>& flags) {
                const uint32_t entries = TransferCount(serializer, flags.size(), 7, "position flags");
                TransferEntries<BlockPosition>(
                    serializer, flags, entries,
                    [&](BlockPosition& position) {
                        serializer.ReadWrite16(position.x);
                        serializer.ReadWrite16(position.y);
                        serializer.ReadWrite16(position.z);
                    },
                    [&](bool& flag) { serializer.SerializeByte(flag); });
            });

        // Must come after the registries, as restoring a player's rule looks up the ids of its
        // choice sets by name.
        if (serializer.GetVersion() >= SaveVersion::PlayerRules) SerializePlayerRules(serializer);

        serializer.Mark("MapCollection");
        count = TransferCount(serializer, m_sheathingMaterials.size(), 20, "sheathing materials");
        TransferEntries<int32_t>(serializer, m_sheathingMaterials, count, int32IO, [&](SheathingMaterials& materials) {
            for (std::string& material : materials) serializer.ReadWriteString(material);
        });
        serializer.Mark("EndMapCollection");
        serializer.Mark("EndArchitect");
    } catch (...) {
        // Marks the serializer as failed and passes the error on. Registries and maps read up to
        // this point stay replaced, so the caller cannot go on with the former state.
        if (reading) serializer.SetFailed();
        throw;
    }
}

// The rules keep their positions, on which saved job references rely: those of the
// files first, then the player's, which a save names by their base type.
void Architect::SerializePlayerRules(Tarnwick::Serializer& serializer) {
    // The total counts the rules of the files as well, though only player-made ones are written
    // out. With 40 rules from the files and 3 from the player, 43 is stored, followed by three
    // pairs of names.
    uint32_t total = static_cast<uint32_t>(m_rules.size());
    serializer.SerializeInt(total);
    if (!serializer.IsReading()) {
        for (MetaJob& rule : m_rules) {
            if (!rule.playerMade) continue;
            std::string base = m_services->GetSectorInfo(rule.name).GetBaseTypeName();
            std::string name = rule.name;
            serializer.ReadWriteString(base);
            serializer.ReadWriteString(name);
        }
        return;
    }
    while (!m_rules.empty() && m_rules.back().playerMade) m_rules.pop_back();
    // Construction files that changed since the save leave the count behind.
    if (total < m_rules.size())
        serializer.Refuse("The save knows " + std::to_string(total) + " rules, the construction files define " +
                          std::to_string(m_rules.size()) + ",");
    // With 43 saved and 40 defined by the files, 3 player rules follow. The subtraction is
    // unsigned, so it depends on Refuse leaving the method whenever the total is the smaller
    // number.
    const uint32_t playerRules = total - static_cast<uint32_t>(m_rules.size());
    serializer.RequireCount(playerRules, 8, "player-made rules");
    NameRegistry& sets = NameRegistry::ChoiceSets();
    for (uint32_t i = 0; i < playerRules; ++i) {
        std::string base, name;
        serializer.ReadWriteString(base);
        serializer.ReadWriteString(name);
        // The search includes player rules restored earlier in this loop. It runs before
        // GetMetaJob so that an unknown base is reported as a refused save and not as a missing
        // rule.
        if (std::none_of(m_rules.begin(), m_rules.end(), [&](const MetaJob& rule) { return rule.name == base; }))
            serializer.Refuse("A player's room type of the base type \"" + base + "\", which no rule bears,");
        MetaJob copy = GetMetaJob(base);
        copy.name = name;
        copy.playerMade = true;
        // As when the type was made: its conditions test its own choice set.
        copy.ReplaceConditionSet(sets.GetId(base, true), sets.GetId(name, true));
        m_rules.push_back(std::move(copy));
    }
}

} // namespace Build
