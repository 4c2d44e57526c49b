#pragma once
#include <cstdint>
#include <list>
#include <string>

namespace Build {

class GameSerializer;
class WorkerInfo;

// A numbered group of worker records whose candidates become available
// together. The catalogue's model base (unlock dates) comes with the
// availability registry: a group is available from the start.
class WorkerInfoGroup {
public:
    explicit WorkerInfoGroup(int32_t number = 0) : m_number(number) {}

    static const char* GetTypeName() { return "workerinfogroup"; }
    bool MatchesKey(const std::string& text) const;
    bool HasNoEmployedMember() const;
    int32_t GetNumber() const { return m_number; }
    bool IsAvailable() const { return m_available; }
    void AddMember(WorkerInfo* record) { m_members.push_back(record); }
    const std::list<WorkerInfo*>& GetMembers() const { return m_members; }

    // The available flag, the number and the members by their names.
    void Serialize(GameSerializer& serializer);

private:
    bool m_available = true;
    int32_t m_number;
    std::list<WorkerInfo*> m_members;
};

} // namespace Build
