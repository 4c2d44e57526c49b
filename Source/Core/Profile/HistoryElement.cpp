/*
 * Decides whether a finished project's figure beats a stored record and, if so, rewrites the
 * record and its files in the save folder. TryRecord compares first, then deletes the old copies,
 * then renames and copies, because the comparison and the deletion both depend on the old names.
 * The other methods derive texts, icon and file names from the type and the replay name, and
 * Serialize carries the fields through the save stream. Copying, deleting and the existence
 * queries are guarded by a check of the base name.
 */
#include "Core/Profile/HistoryElement.h"
#include <cstdio>
#include "Core/Save/SaveNames.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Serializer.h"
#include "Text/TextResourceReader.h"
#include "Tools/Stream.h"

namespace Build {

namespace {

// Indexed by record type, so the order must follow the cases in TryRecord: even types are won by a
// larger value, odd ones by a smaller.
const char* const Icons[HistoryElement::TypeCount] = {
    "Ico_BatPlusHaut",         "Ico_BatPlusProfond",       "Ico_SuperficieSolPlus", "Ico_SuperficieSolMoins",
    "Ico_EspaceHabitablePlus", "Ico_EspaceHabitableMoins", "Ico_NoteBatimentPlus",  "Ico_NoteBatimentMoins",
    "Ico_RespectBudget",       "Ico_DepassementBudget",    "Ico_RespectDelais",     "Ico_DepassementDelais",
    "Ico_QualitePlus",         "Ico_QualiteMoins"};

bool IsRecordType(int32_t type) { return type >= 0 && type < HistoryElement::TypeCount; }

std::string Text(uint32_t id) { return Tarnwick::TextResourceReader::GetInstance().GetText(id).GetUtf8(); }

std::string InSaveFolder(const std::string& name) { return std::string(SaveNames::Folder) + "/" + name; }

Project* CurrentProject() { return ProjectManager::GetInstance().GetCurrentProject(); }

} // namespace

bool HistoryElement::TryRecord(int32_t v, int32_t points) {
    const int32_t c = m_value;
    const int32_t q = m_points;
    const bool set = IsSet();
    bool timeBetter = true;
    bool budgetBetter = true;
    Project* current = CurrentProject();
    if (set && current) {
        // Looked up while m_projectName still names the old holder; the two figures settle equal
        // scores in types 8 to 11.
        Project& stored = GetProject();
        timeBetter = stored.GetTime() < current->GetTime();
        budgetBetter = stored.GetBudget() < current->GetBudget();
    }
    bool taken = false;
    switch (m_type) {
    case 0:
    case 2:
    case 4: taken = v > c || (v == c && points > q); break;
    case 1:
    case 3:
    // A fresh record holds 0, so the first value is taken whatever it is; a surface of 40 could
    // otherwise never get below 0.
    case 5: taken = !set || v < c || (v == c && points > q); break;
    case 6:
    // A tie goes to the newer project, but only on a set record: a score of 0 does not open a
    // fresh one.
    case 12: taken = v > c || (v == c && set); break;
    case 7:
    // There is no exception for a fresh record here: -5 beats the initial 0, 20 does not.
    case 13: taken = v < c || (v == c && set); break;
    case 8: taken = v > c || (v == c && set && budgetBetter); break;
    case 9: taken = v < c || (v == c && set && budgetBetter); break;
    case 10: taken = v > c || (v == c && set && timeBetter); break;
    case 11: taken = v < c || (v == c && set && timeBetter); break;
    default: break;
    }
    if (!taken) return false;

    // Must run before m_replayName changes, since the names of the files to delete are built from
    // it.
    if (!m_replayName.empty()) RemoveCopies();
    m_value = v;
    m_points = points;
    // The project's key: its replay is named after it and GetProject finds it by it.
    m_projectName = current ? current->GetKey() : std::string();
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%02d", int(m_type));
    // The two-digit type keeps the copies apart when one project holds several records: key
    // "Tower" and type 3 give "Tower03".
    m_replayName = m_projectName + suffix;
    // Both names become paths, the key as source and the replay name as target. If either fails
    // the check, the record still counts but gets no copies.
    if (HasSafeReplayName() && SaveNames::IsValidBaseName(m_projectName)) {
        // A missing source copies nothing: no empty copy is left behind.
        std::string replay = m_projectName + ".replay";
        auto copy = [](const std::string& from, const std::string& to) {
            if (Tarnwick::Stream::FileExists(InSaveFolder(from)))
                Tarnwick::Stream::CopyFile(InSaveFolder(from), InSaveFolder(to));
        };
        copy(replay, GetReplayFileName());
        copy(SaveNames::ThumbnailOf(replay), GetThumbnailFileName());
    }
    return true;
}

bool HistoryElement::HasSafeReplayName() const { return SaveNames::IsValidBaseName(m_replayName); }

void HistoryElement::RemoveCopies() const {
    // The name may come from a loaded stream, so it is checked before it selects files to delete.
    if (!HasSafeReplayName()) return;
    for (const std::string& name : {GetReplayFileName(), GetThumbnailFileName()}) {
        std::string path = InSaveFolder(name);
        if (Tarnwick::Stream::FileExists(path)) Tarnwick::Stream::RemoveFile(path);
    }
}

void HistoryElement::Serialize(Tarnwick::Serializer& s) {
    s.Mark("HistoryElement");
    s.SerializeInt(m_type);
    // NoType equals TypeCount and fails IsRecordType, so it needs its own exception for an untyped
    // element to be read back.
    if (s.IsReading() && !IsRecordType(m_type) && m_type != NoType) {
        s.Refuse("Record type " + std::to_string(m_type));
    }
    s.ReadWriteString(m_projectName);
    // Older streams hold a single name, which then serves for both the project and the replay.
    if (s.IsReading() && s.GetVersion() < SaveVersion::RecordReplayName)
        m_replayName = m_projectName;
    else
        s.ReadWriteString(m_replayName);
    s.SerializeInt(m_value);
    s.SerializeInt(m_points);
    s.Mark("EndHistoryElement");
}

std::string HistoryElement::GetIconName() const { return IsRecordType(m_type) ? Icons[m_type] : std::string(); }

// Title and description ids alternate: type 3 has its title at 2589 and its description at 2590.
std::string HistoryElement::GetTitle() const { return Text(uint32_t(2583 + 2 * m_type)); }

std::string HistoryElement::GetDescription() const { return Text(uint32_t(2584 + 2 * m_type)); }

std::string HistoryElement::GetValueText() const {
    uint32_t id = m_type <= 1 ? 2619 : m_type <= 5 ? 2620 : 2618;
    std::string text = Text(id);
    size_t at = text.find("%d");
    // Replaced by hand instead of used as a printf format, so a text without %d comes back
    // unchanged.
    if (at != std::string::npos) text.replace(at, 2, std::to_string(m_value));
    return text;
}

std::string HistoryElement::GetDateText() const {
    Tarnwick::Stream::FileTime time = Tarnwick::Stream::GetFileTime(InSaveFolder(GetReplayFileName()));
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", int(time.day), int(time.month), int(time.year));
    return text;
}

Project& HistoryElement::GetProject() const { return ProjectManager::GetInstance().GetProject(m_projectName); }

std::string HistoryElement::GetThumbnailFileName() const { return SaveNames::ThumbnailOf(GetReplayFileName()); }

bool HistoryElement::HasReplay() const {
    return HasSafeReplayName() && Tarnwick::Stream::FileExists(InSaveFolder(GetReplayFileName()));
}

bool HistoryElement::HasThumbnail() const {
    return HasSafeReplayName() && Tarnwick::Stream::FileExists(InSaveFolder(GetThumbnailFileName()));
}

} // namespace Build
