#pragma once
#include <cstdint>
#include <list>
#include <string>
#include "Mechanics/Catalogues/ModelBase.h"

namespace Build {

class GameSerializer;
class WorkerInfo;

// A numbered group of worker records whose candidates become available
// together: the worker model of the catalogues. It is created available
// unless the current project dates it or locks its type by default.
class WorkerInfoGroup : public ModelBase {
public:
    static constexpr const char* TypeName = "workerinfogroup";

    // Reads the current project's rules for its number.
    explicit WorkerInfoGroup(int32_t number);
    // A group about to be read from a save.
    WorkerInfoGroup();
    // Off the running level's registry, so that none of its lists keeps it.
    ~WorkerInfoGroup() override;
    WorkerInfoGroup(const WorkerInfoGroup&) = delete;
    WorkerInfoGroup& operator=(const WorkerInfoGroup&) = delete;

    int32_t GetModelKind() const override { return WorkerGroup; }
    std::string GetTypeName() const override { return TypeName; }
    bool MatchesName(const std::string& name) const override { return MatchesKey(name); }
    // A group whose workers are hired stays open.
    bool CanBeLocked() const override { return HasNoEmployedMember(); }

    // The text read as an unsigned number is the group's number.
    bool MatchesKey(const std::string& text) const;
    bool HasNoEmployedMember() const;
    int32_t GetNumber() const { return m_number; }
    bool IsAvailable() const { return !IsLocked(); }
    void AddMember(WorkerInfo* record) { m_members.push_back(record); }
    const std::list<WorkerInfo*>& GetMembers() const { return m_members; }

    // The model base, the number and the members by their names.
    void Serialize(GameSerializer& serializer);

private:
    int32_t m_number = 0;
    std::list<WorkerInfo*> m_members;
};

} // namespace Build
