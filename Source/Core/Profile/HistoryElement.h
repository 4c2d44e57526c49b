#pragma once
#include <cstdint>
#include <string>

namespace Tarnwick {
class Serializer;
}

namespace Build {

class Project;

// One of the player's records (the highest building, the best quality…): the
// project that set it, its value, the points it earned and a copy of that
// project's replay kept in the save folder.
class HistoryElement {
public:
    static constexpr int TypeCount = 14;
    static constexpr int NoType = 14;

    explicit HistoryElement(int32_t type = NoType) : m_type(type) {}

    // Takes the record when the value beats it (see the table of the types);
    // the old replay copy goes and the finished project's replay is copied.
    bool TryRecord(int32_t value, int32_t points);
    void Serialize(Tarnwick::Serializer& serializer);

    std::string GetIconName() const;
    std::string GetTitle() const;
    std::string GetDescription() const;
    std::string GetValueText() const;
    // dd/mm/yyyy of the replay copy's last write.
    std::string GetDateText() const;
    Project& GetProject() const;
    std::string GetReplayFileName() const { return m_replayName + ".replay"; }
    std::string GetThumbnailFileName() const;
    bool HasReplay() const;
    bool HasThumbnail() const;

    int32_t GetType() const { return m_type; }
    const std::string& GetProjectName() const { return m_projectName; }
    const std::string& GetReplayName() const { return m_replayName; }
    int32_t GetValue() const { return m_value; }
    int32_t GetPoints() const { return m_points; }
    bool IsSet() const { return !m_projectName.empty(); }

private:
    // A replay copy is a plain file of the save folder, whatever a file says.
    bool HasSafeReplayName() const;
    void RemoveCopies() const;

    int32_t m_type;
    std::string m_projectName;
    std::string m_replayName;
    int32_t m_value = 0;
    int32_t m_points = 0;
};

} // namespace Build
