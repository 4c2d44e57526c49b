/*
 * Turns the elements of a project file into one contract's settings, sector types and connexions,
 * and later saves and restores the part that changes during play. Missing attributes of the simple
 * elements fall back to defaults. SECTOR elements first collect as pending definitions, which
 * CreateSectorInfos turns into owned entries; connexions are built after that, from the project
 * itself. The entry list is the central shared state: the file's types come first and aliases are
 * appended behind them, and both save layouts rely on that order when they are read.
 */
#include "Mechanics/Projects/Project.h"
#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <cstdlib>
#include "Construction/Sectors/SectorConnexion.h"
#include "Construction/Sectors/SectorInfo.h"
#include "Core/CEGUIStringForm.h"
#include "Core/GameTime.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Projects/NoSectorInfoWithThisName.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Projects/ProjectServices.h"
#include "Mechanics/Projects/SectorInfoAlias.h"
#include "Serializer.h"
#include "Text/TextResourceReader.h"
#include "Tools/Error.h"
#include "Tools/Stream.h"
#include "Tools/Toolbox.h"
#include "Tools/ZobrelError.h"
#include "Tools/ZobrelItem.h"

namespace Build {

using Tarnwick::Zobrel;
using Tarnwick::ZobrelItem;

namespace {
// Adapts a Project member function to the reader's handler signature. The method is a template
// argument, so each one gets a plain function whose address can be registered; the project itself
// comes from the reader's owner, which must therefore be a Project.
template <void (Project::*Read)(const Project::AttributeMap&)>
ZobrelItem* OnElement(Zobrel* reader, ZobrelItem*, bool*, Zobrel::AttributeMap& attributes) {
    (reader->GetOwner<Project>()->*Read)(attributes);
    return nullptr;
}

// The attribute's text, or the default when the element does not give it.
std::string Given(const Project::AttributeMap& attributes, const char* name, const std::string& otherwise = "") {
    // Looks the name up with find, so asking for an absent attribute adds nothing to the map. An
    // attribute that is present but empty returns the empty text, not the default.
    auto found = attributes.find(name);
    return found == attributes.end() ? otherwise : found->second;
}

// The default covers only a missing attribute. Text that is present but not numeric goes through
// atoi and gives 0, so floor_max="abc" yields 0 and not 20.
int32_t IntOr(const Project::AttributeMap& attributes, const char* name, int32_t otherwise) {
    auto found = attributes.find(name);
    return found == attributes.end() ? otherwise : std::atoi(found->second.c_str());
}

// A missing attribute becomes an empty text, which atof reads as 0.
float FloatOf(const Project::AttributeMap& attributes, const char* name) {
    return float(std::atof(Given(attributes, name).c_str()));
}

// The match is exact and case-sensitive: "True", "1" and a missing attribute all count as false.
bool IsTrue(const std::string& word) { return word == "true" || word == "yes"; }

// Comma-separated tokens; empty ones are kept for the caller to judge.
std::vector<std::string> Split(const std::string& text) {
    // An empty text gives no token at all, while "a,,b" gives "a", "" and "b", and "a," gives "a"
    // and "". The last token is pushed before the loop ends, so a text without a comma comes back
    // whole.
    std::vector<std::string> tokens;
    if (text.empty()) return tokens;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        tokens.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return tokens;
}

std::string LocalisedText(const std::string& name) {
    const Tarnwick::UnicodeString text =
        Tarnwick::TextResourceReader::GetInstance().GetTextForWidget(Tarnwick::UnicodeString(name));
    // GetUtf8 may give null, and a std::string must not be built from a null pointer, hence the
    // test.
    return text.GetUtf8() ? text.GetUtf8() : "";
}

// The mode is asked for on each call, so the budget, time and estate answers follow a change of
// mode without the project being read again.
bool IsFreeGame() { return ProjectManager::GetInstance().GetMode() == ProjectManager::FreeMode; }

// What the older layout's sector-type record gives: the name, an alias's
// display text and target index, the counters and the scores.
struct OlderSectorRecord {
    std::string name;
    std::string displayText;
    uint32_t targetIndex = Tarnwick::Serializer::NullId;
    SectorCounts counts;
    std::array<float, ISectorInfo::KeyFactorCount> scores{};

    // Walks the record in stream order. Fields that nobody needs still have to be read, into
    // locals that are overwritten again and again, because each read moves the stream to the next
    // field. Dropping or reordering one would shift everything after it.
    void Read(Tarnwick::Serializer& s) {
        std::string text;
        int32_t value = 0;
        int16_t shortValue = 0;
        uint8_t byte = 0;
        s.Mark("SectorInfo");
        s.ReadWriteString(name);
        s.ReadWriteString(text);
        SerializeCEGUIString(s, displayText);
        for (int i = 0; i < 3; ++i) s.ReadWriteString(text);
        s.SerializeInt(value);
        s.SerializeInt(value);
        s.ReadWriteString(text);
        s.Mark("SectorInfo");
        s.SerializeInt(targetIndex);
        s.Mark("SectorInfo");
        s.SerializeByte(byte);
        for (int i = 0; i < 7; ++i) {
            s.ReadWrite16(shortValue);
            // Of these seven 16-bit numbers only the sixth is kept, as the type's total.
            if (i == 5) counts.total = shortValue;
        }
        std::map<int32_t, int16_t> byKind;
        s.MapCollection(byKind);
        for (const auto& [kind, count] : byKind) counts.byFloor[int16_t(kind)] = count;
        s.SerializeInt(value);
        float discarded = 0.f;
        // Two runs of KeyFactorCount floats follow one another: the first is skipped, the second
        // holds the scores.
        for (int i = 0; i < ISectorInfo::KeyFactorCount; ++i) s.SerializeInt(discarded);
        for (float& score : scores) s.SerializeInt(score);
        s.SerializeInt(value);
        s.SerializeInt(value);
        std::vector<int32_t> values;
        s.VectorCollection(values);
        std::map<int32_t, float> weights;
        s.MapCollection(weights);
        s.ReadWrite16(shortValue);
        s.ReadWrite16(shortValue);
        for (int i = 0; i < 7; ++i) s.SerializeByte(byte);
        s.SerializeInt(value);
        std::vector<std::string> names;
        s.SerializeStringVector(names);
        s.SerializeStringVector(names);
        s.SerializeByte(byte);
        s.SerializeByte(byte);
        s.Mark("EndSectorInfo");
    }
};
} // namespace

// The position of a word is its key factor, so inserting one shifts those behind it. "durability"
// must stay at index 3 to agree with DefaultEcologyKeyFactor, and "end" must stay last because it
// closes the table.
const char* const Project::EcologyNames[] = {"none",     "none",        "none",     "durability",  "energy",
                                             "acoustic", "air_quality", "lighting", "maintenance", "end"};

Project::Project(const std::string& name) : m_name(name) {}

Project::Project(const AttributeMap& attributes)
    : m_name(Given(attributes, "name")), m_textId(Given(attributes, "text")),
      m_descriptionId(Given(attributes, "description")), m_cinematic(Given(attributes, "cinematic")),
      m_floorMaximum(int16_t(IntOr(attributes, "floor_max", 20))) {
    // Empty tokens are dropped here, so "a,,b" gives two tracks. A project left with no track can
    // later receive one from AssignRandomMusic.
    for (const std::string& track : Split(Given(attributes, "music")))
        if (!track.empty()) m_music.push_back(track);
}

// Defaulted here and not in the header, where ISectorInfo and SectorConnexion are only declared:
// the unique_ptr members need the complete types to delete what they own.
Project::~Project() = default;

// An unknown type word changes nothing, and an empty one only clears the campaign flag. Estates
// are appended, so a second call on the same project adds to those already listed.
void Project::ReadProjectInfo(const AttributeMap& attributes) {
    const std::string type = Given(attributes, "type");
    if (type.empty()) {
        m_campaign = false;
    } else if (type == "campaign") {
        m_campaign = true;
        m_position = IntOr(attributes, "position", 0);
        m_kind = m_position;
        m_estates.push_back(IntOr(attributes, "estate", 0));
    } else if (type == "free") {
        m_campaign = false;
        const std::string between = Given(attributes, "between");
        const size_t comma = between.find(',');
        // "100,250" gives the range 100 to 250. Without a comma substr takes the whole text and
        // the second bound is 0. The numbers pass through atof, so a fraction is cut off: "99.9"
        // becomes 99.
        m_range.first = int32_t(std::atof(between.substr(0, comma).c_str()));
        m_range.second = comma == std::string::npos ? 0 : int32_t(std::atof(between.substr(comma + 1).c_str()));
        for (const std::string& token : Split(Given(attributes, "possible_estate")))
            m_estates.push_back(boost::lexical_cast<int32_t>(token));
    }
}

void Project::ReadBudget(const AttributeMap& attributes) {
    m_budgetAmount = FloatOf(attributes, "amount");
    m_budgetEnforced = IsTrue(Given(attributes, "enforce"));
}

void Project::ReadTime(const AttributeMap& attributes) {
    m_timeAmount = FloatOf(attributes, "amount");
    m_timeEnforced = IsTrue(Given(attributes, "enforce"));
}

void Project::ReadFoundation(const AttributeMap& attributes) {
    m_foundationMinimumSize = int16_t(IntOr(attributes, "minimum_size", 9));
    m_foundationMaximumSize = int16_t(IntOr(attributes, "maximum_size", 0));
    m_foundationMinimumThickness = int16_t(IntOr(attributes, "min_thickness", 2));
}

void Project::ReadQuality(const AttributeMap& attributes) {
    // Clears the old expectations first, so a second QUALITY element naming another ecology
    // variable leaves no value behind under the former one.
    m_expectedQuality.fill(0);
    m_expectedQuality[0] = IntOr(attributes, "aesthetic", 0);
    m_expectedQuality[1] = IntOr(attributes, "performance", 0);
    m_ecologyKeyFactor = Toolbox::GetEnumFromString(EcologyNames, Given(attributes, "ecology_variable", "durability"));
    // "nature" is stored under the chosen ecology factor: with ecology_variable "energy" and
    // nature 3, slot 4 becomes 3 and the other ecology slots stay 0. The factor must be set before
    // this line.
    m_expectedQuality[size_t(m_ecologyKeyFactor)] = IntOr(attributes, "nature", 0);
}

void Project::ReadUnlockTypeInfo(const AttributeMap& attributes) {
    const std::string type = Given(attributes, "type");
    UnlockTypeInfo info;
    info.type = type;
    info.lockedByDefault = IsTrue(Given(attributes, "locked_by_default"));
    // Replaces the whole entry, so repeating a type discards the dates gathered for it so far. The
    // name is remembered because the unlock elements that follow do not repeat it.
    m_unlockTypes[type] = info;
    m_unlockTypeBeingRead = type;
}

void Project::ReadUnlockInfo(const AttributeMap& attributes) {
    auto date = attributes.find("unlock_date");
    // An element without a date leaves the maps untouched, so GetUnlockDate later returns false
    // for that id.
    if (date == attributes.end()) return;
    const uint32_t seconds = GameTime::FromText(date->second).GetSeconds();
    UnlockTypeInfo& info = m_unlockTypes[m_unlockTypeBeingRead];
    info.type = m_unlockTypeBeingRead;
    // The date is kept in seconds. A missing id counts as 0, and a repeated id overwrites the
    // earlier date.
    info.dates[IntOr(attributes, "id", 0)] = seconds;
}

std::string Project::CompanionFileName(const std::string& projectFile) {
    const size_t slash = projectFile.rfind('/');
    // "Projects/P01.xml" becomes "Projects/T01.xml". A path ending in a slash has no letter to
    // replace and comes back unchanged, as does an empty one.
    const size_t first = slash == std::string::npos ? 0 : slash + 1;
    std::string companion = projectFile;
    if (first < companion.size()) companion[first] = 'T';
    return companion;
}

void Project::ReadCompanionFile(const std::string& projectFile) {
    const std::string companion = CompanionFileName(projectFile);
    // A file whose name already starts with "T" is its own companion; without the first test the
    // project file would be read as a tutorial.
    if (companion == projectFile || !Tarnwick::Stream::FileExists(companion)) return;
    m_hasTutorial = true;
    m_tutorial.ReadTutorialFile(companion);
}

// The definition receives the ecology key factor as it stands now, so QUALITY has to be read
// before the SECTOR elements that are to follow its choice.
void Project::ReadSectorElement(const AttributeMap& a) { m_pendingDefinitions.emplace_back(a, m_ecologyKeyFactor); }

// The reference points into a vector and is void once the next SECTOR element is appended; the
// callers use it at once and do not keep it.
SectorDefinition& Project::LastDefinition(const char* element) {
    if (m_pendingDefinitions.empty())
        throw TARNWICK_ERROR(Tarnwick::ZobrelError,
                             std::string(element) + " node without a SECTOR node before it in project " + m_name);
    return m_pendingDefinitions.back();
}

void Project::ReadSurfaceElement(const AttributeMap& a) { LastDefinition("SURFACE").SetAreaBounds(a); }

void Project::ReadThicknessElement(const AttributeMap& a) { LastDefinition("THICKNESS").SetThicknessBounds(a); }

void Project::ReadFactorsElement(const AttributeMap& a) { LastDefinition("FACTORS").ReadFactorWeights(a); }

void Project::CreateSectorInfos() {
    for (const SectorDefinition& definition : m_pendingDefinitions)
        m_sectorInfos.push_back(std::make_unique<SectorInfo>(definition.name, definition));
    // Emptied so that another call does not make the same types twice.
    m_pendingDefinitions.clear();
}

void Project::ReadConnectionElement(const AttributeMap& a) {
    m_connexions.push_back(std::make_unique<SectorConnexion>(*this, a));
}

// Reads the file twice: connexions are built from the project, and its types exist only once
// CreateSectorInfos has run, wherever the CONNECTION elements stand in the file. Both passes
// append, so a second call would add the types and connexions again.
void Project::ReadSectorTypes(const std::string& fileName) {
    {
        Zobrel reader(this);
        reader.RegisterHandler("SECTOR").function = &OnElement<&Project::ReadSectorElement>;
        reader.RegisterHandler("SURFACE").function = &OnElement<&Project::ReadSurfaceElement>;
        reader.RegisterHandler("THICKNESS").function = &OnElement<&Project::ReadThicknessElement>;
        reader.RegisterHandler("FACTORS").function = &OnElement<&Project::ReadFactorsElement>;
        reader.Read(fileName);
    }
    CreateSectorInfos();
    Zobrel reader(this);
    reader.RegisterHandler("CONNECTION").function = &OnElement<&Project::ReadConnectionElement>;
    reader.Read(fileName);
}

std::string Project::GetName() const { return m_textId.empty() ? m_name : LocalisedText(m_textId); }

std::string Project::GetDescription() const {
    return m_descriptionId.empty() ? m_name : LocalisedText(m_descriptionId);
}

float Project::GetBudget() const { return IsFreeGame() ? FreeBudget : m_budgetAmount; }

float Project::GetTime() const { return IsFreeGame() ? FreeTime : m_timeAmount; }

bool Project::HasSingleEstate() const { return !IsFreeGame() && m_estates.size() == 1; }

int32_t Project::GetEstate() const {
    // -1 means that no estate has been chosen; any other value wins over the file's list.
    if (m_chosenEstate != -1) return m_chosenEstate;
    return m_estates.empty() ? -1 : m_estates.front();
}

int32_t Project::GetTopFloor() const { return ProjectServices::Get().GroundFloor() + m_floorMaximum; }

bool Project::IsLockedByDefault(const std::string& type) const {
    auto found = m_unlockTypes.find(type);
    return found != m_unlockTypes.end() && found->second.lockedByDefault;
}

// The date is written only when the answer is true; otherwise the caller's variable keeps its
// value.
bool Project::GetUnlockDate(const std::string& type, int32_t id, uint32_t& date) const {
    auto found = m_unlockTypes.find(type);
    if (found == m_unlockTypes.end()) return false;
    auto entry = found->second.dates.find(id);
    if (entry == found->second.dates.end()) return false;
    date = entry->second;
    return true;
}

void Project::AssignRandomMusic(const std::vector<std::string>& tracks) {
    if (!m_music.empty() || tracks.empty()) return;
    // The generator's upper bound is never reached: [0, n) is every track.
    m_music.push_back(tracks[size_t(Toolbox::RandomInt(0, int32_t(tracks.size())))]);
}

ISectorInfo& Project::AddSectorInfo(std::unique_ptr<ISectorInfo> type) {
    m_sectorInfos.push_back(std::move(type));
    return *m_sectorInfos.back();
}

ISectorInfo* Project::FindSectorInfo(const std::string& name) const {
    for (const auto& type : m_sectorInfos)
        if (type->GetName() == name) return type.get();
    return nullptr;
}

ISectorInfo& Project::GetSectorInfo(const std::string& name) const {
    if (ISectorInfo* type = FindSectorInfo(name)) return *type;
    throw NoSectorInfoWithThisName(name);
}

// Compares addresses, not names. Since 0 is also the index of the first type, a caller that must
// tell the two cases apart asks HoldsSectorInfo.
int32_t Project::GetSectorInfoIndex(const ISectorInfo& type) const {
    for (size_t i = 0; i < m_sectorInfos.size(); ++i)
        if (m_sectorInfos[i].get() == &type) return int32_t(i);
    return 0;
}

bool Project::HoldsSectorInfo(const ISectorInfo& type) const {
    for (const auto& entry : m_sectorInfos)
        if (entry.get() == &type) return true;
    return false;
}

ISectorInfo& Project::GetSectorInfoForIndex(int32_t index) const {
    if (index < 0 || size_t(index) >= m_sectorInfos.size())
        throw TARNWICK_ERROR(Tarnwick::Error,
                             "Project " + m_name + " has no sector type at index " + std::to_string(index));
    return *m_sectorInfos[size_t(index)];
}

// A negative amount takes sectors away. With a total of 3 and one sector on floor 2, an amount of
// -1 gives 2 and 0; a floor not seen before starts at 0. Types the project does not hold are
// ignored.
void Project::ChangeSectorCount(ISectorInfo& type, int16_t floor, int16_t amount) {
    if (!HoldsSectorInfo(type)) return;
    SectorCounts& counts = type.GetCounts();
    counts.total = int16_t(counts.total + amount);
    counts.byFloor[floor] = int16_t(counts.byFloor[floor] + amount);
}

ISectorInfo& Project::CreateAliasSectorInfo(const ISectorInfo& type, const std::string& name) {
    SectorInfo& target = GetSectorInfo(type.GetName()).GetTarget();
    return AddSectorInfo(std::make_unique<SectorInfoAlias>(name, LocalisedText(AliasText), target));
}

std::unique_ptr<ISectorInfo> Project::RemoveSectorInfo(const ISectorInfo& type) {
    auto found = std::find_if(m_sectorInfos.begin(), m_sectorInfos.end(),
                              [&](const std::unique_ptr<ISectorInfo>& entry) { return entry.get() == &type; });
    if (found == m_sectorInfos.end()) return nullptr;
    // Ownership is moved out before the erase, which then destroys only an empty pointer. Entries
    // behind it move down one index.
    std::unique_ptr<ISectorInfo> removed = std::move(*found);
    m_sectorInfos.erase(found);
    return removed;
}

// Keeps the remaining types in order, and destroys the aliases, so references to them end here.
void Project::RemoveAliases() {
    m_sectorInfos.erase(std::remove_if(m_sectorInfos.begin(), m_sectorInfos.end(),
                                       [](const std::unique_ptr<ISectorInfo>& entry) { return entry->IsAlias(); }),
                        m_sectorInfos.end());
}

void Project::ResetSectorInfos() {
    RemoveAliases();
    for (const auto& type : m_sectorInfos) type->GetCounts() = SectorCounts();
}

// Adds to the list without clearing it. The pointers stay owned by the project.
void Project::GetConnexions(const ISectorInfo& type, std::list<const SectorConnexion*>& out) const {
    for (const auto& connexion : m_connexions)
        if (connexion->LinksInfo(type)) out.push_back(connexion.get());
}

void Project::GetConnexionsBetween(const ISectorInfo& a, const ISectorInfo& b,
                                   std::list<const SectorConnexion*>& out) const {
    for (const auto& connexion : m_connexions)
        if (connexion->Links(a, b)) out.push_back(connexion.get());
}

void Project::Serialize(Tarnwick::Serializer& s) {
    s.Mark("Project");
    // Only reading can meet the older layout; writing uses the current one. This branch ends
    // without reading a chosen estate.
    if (s.IsReading() && s.GetVersion() < SaveVersion::CurrentProjectRecord) {
        SerializeOlderLayout(s);
        s.Mark("EndProject");
        return;
    }
    uint32_t count = uint32_t(m_sectorInfos.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (const auto& entry : m_sectorInfos) {
            if (entry->IsAlias()) {
                // The target's name goes ahead of the alias's own data, because the reader needs
                // the target before it can construct the alias.
                std::string target = entry->GetTarget().GetName();
                s.ReadWriteString(target);
            }
            entry->Serialize(s);
        }
    } else {
        // With the aliases gone, the list holds the plain types alone, and the surplus in the
        // count is the number of aliases: 7 saved against 5 present means 2. The comparison must
        // precede the subtraction, which is unsigned and would wrap for 3 against 5.
        RemoveAliases();
        if (count < m_sectorInfos.size())
            s.Refuse("The save holds " + std::to_string(count) + " sector types of project " + m_name + ", not " +
                     std::to_string(m_sectorInfos.size()) + ",");
        // Each alias holds at least its target's name, its own name and its text.
        s.RequireCount(uint32_t(count - m_sectorInfos.size()), 12, "sector type aliases");
        for (const auto& entry : m_sectorInfos) entry->Serialize(s);
        // Each turn appends one entry, which is what ends the loop. The alias starts with empty
        // texts that its own Serialize fills in.
        while (m_sectorInfos.size() < count) {
            std::string targetName;
            s.ReadWriteString(targetName);
            ISectorInfo* target = FindSectorInfo(targetName);
            if (!target) s.Refuse("No sector type " + targetName + " in project " + m_name + " for an alias");
            AddSectorInfo(std::make_unique<SectorInfoAlias>("", "", target->GetTarget())).Serialize(s);
        }
    }
    if (s.GetVersion() >= SaveVersion::ProjectChosenEstate) s.SerializeInt(m_chosenEstate);
    s.Mark("EndProject");
}

void Project::SerializeOlderLayout(Tarnwick::Serializer& s) {
    uint32_t count = 0;
    s.SerializeInt(count);
    RemoveAliases();
    if (count < m_sectorInfos.size())
        s.Refuse("The save holds " + std::to_string(count) + " sector types of project " + m_name + ", not " +
                 std::to_string(m_sectorInfos.size()) + ",");
    // An alias holds at least its byte and its record's fixed part.
    s.RequireCount(uint32_t(count - m_sectorInfos.size()), 100, "sector type aliases");
    uint8_t byte = 0;
    for (const auto& entry : m_sectorInfos) {
        s.SerializeByte(byte);
        // Versions below OlderSectorRecords hold just the byte for a type, with no record to read.
        if (s.GetVersion() < SaveVersion::OlderSectorRecords) continue;
        OlderSectorRecord record;
        record.Read(s);
        // Counts go to the entry at the same position, scores to the type with the recorded name.
        if (auto* type = dynamic_cast<SectorInfo*>(entry.get())) type->SetCounts(record.counts);
        if (ISectorInfo* named = FindSectorInfo(record.name)) named->SetKeyFactorScores(record.scores);
    }
    while (m_sectorInfos.size() < count) {
        s.SerializeByte(byte);
        OlderSectorRecord record;
        record.Read(s);
        // The alias's target is a type of this project.
        if (record.targetIndex >= m_sectorInfos.size())
            s.Refuse("No sector type " + std::to_string(record.targetIndex) + " in project " + m_name +
                     " for the alias " + record.name);
        SectorInfo& target = m_sectorInfos[record.targetIndex]->GetTarget();
        AddSectorInfo(std::make_unique<SectorInfoAlias>(record.name, record.displayText, target));
    }
}

} // namespace Build
