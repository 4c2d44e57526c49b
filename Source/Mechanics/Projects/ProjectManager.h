#pragma once
#include <memory>

namespace Build {

class ISectorInfo;
class Project;
class SectorInfo;

// The projects of the game and the one being played, as far as the sectors
// ask: the current project, and the built-in empty sector type.
class ProjectManager {
public:
    static ProjectManager& GetInstance();

    ProjectManager(const ProjectManager&) = delete;
    ProjectManager& operator=(const ProjectManager&) = delete;

    // Null while no project is played.
    Project* GetCurrentProject() const { return m_current; }
    void SetCurrentProject(Project* project) { m_current = project; }

    // "SectorEmpty": the type of the cells no sector covers.
    SectorInfo& GetDefaultSectorInfo() { return *m_defaultSectorInfo; }

private:
    ProjectManager();
    ~ProjectManager();

    std::unique_ptr<SectorInfo> m_defaultSectorInfo;
    Project* m_current = nullptr;
};

} // namespace Build
