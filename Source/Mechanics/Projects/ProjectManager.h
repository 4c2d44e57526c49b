#pragma once
#include <cstdint>
#include <exception>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Mechanics/Projects/Project.h"

namespace Tarnwick {
class Serializer;
class Zobrel;
class ZobrelItem;
} // namespace Tarnwick

namespace Build {

class SectorInfo;

// Every project of the game, read from the project files on first use; the
// current one; whether a career or a free game is played; the projects the
// menus offer in that game; and the built-in empty sector type.
class ProjectManager {
public:
    using AttributeMap = Project::AttributeMap;

    // A name that was not read.
    class UnknownProject : public std::exception {
    public:
        const char* what() const noexcept override { return "Unknown project"; }
    };

    enum Mode : int32_t { CareerMode = 0, FreeMode = 2 };
    // The project files: "C*.xml" in the Projects folder of the data.
    static constexpr const char* Folder = "Projects";
    static constexpr const char* Pattern = "C*.xml";

    // Made on first use: reads every project file and makes the first project
    // read current. Throws when a project file is faulty; without any, no
    // project is current.
    static ProjectManager& GetInstance();
    // Deletes the manager; the next use reads the files again.
    static void DestroyInstance();

    // Reads a project file: its PROJECT and what completes it, its sector
    // types, the companion tutorial file, then its connexions in a second pass.
    void ReadProjectFile(const std::string& file);
    // Throws UnknownProject for a name that was not read, leaving the current
    // project as it was. Saving is forbidden in a tutorial project, and the
    // info messages become the project's own (its tutorial file) or the game's.
    void SetCurrentProject(const std::string& name);
    // Makes a project of the caller's current, with none of those steps (null: none).
    void SetCurrentProject(Project* project);
    // Null while no project is current.
    Project* GetCurrentProject() const { return m_current; }
    // The current project; a ProjectDataError when no project file was found.
    Project& RequireCurrentProject() const;
    const std::string& GetCurrentName() const { return m_currentName; }
    // Career: projects without a tutorial; free: every project; tutorials
    // first, then by name.
    const std::list<std::string>& GetAvailableProjects();
    // Projects with a tutorial, except in a free game.
    const std::list<std::string>& GetTutorialProjects();
    // Starts the budget with the current project's money and days.
    void StartBudget();
    // The project of that name, made empty when none was read.
    Project& GetProject(const std::string& name);
    const std::map<std::string, std::unique_ptr<Project>>& GetProjects() const { return m_projects; }
    const std::list<std::string>& GetReadOrder() const { return m_readOrder; }
    const std::vector<std::string>& GetMusic() const { return m_music; }
    int32_t GetMode() const { return m_mode; }
    void SetMode(int32_t mode) { m_mode = mode; }

    // "SectorEmpty": the type of the cells no sector covers.
    SectorInfo& GetDefaultSectorInfo() { return *m_defaultSectorInfo; }

    // Tutorials first, then names in byte order.
    bool CompareProjects(const std::string& a, const std::string& b);

    // The mode (from version 94), the current name and project (from version
    // 52; every project before), the music and the three lists of names.
    // Reading takes the current name as it is, without selecting the project;
    // a name of a project that was not read from its file is refused.
    void Serialize(Tarnwick::Serializer& serializer);

    ProjectManager(const ProjectManager&) = delete;
    ProjectManager& operator=(const ProjectManager&) = delete;
    ~ProjectManager();

private:
    ProjectManager();
    template <void (ProjectManager::*Handler)(const AttributeMap&)>
    static Tarnwick::ZobrelItem* Dispatch(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                          AttributeMap& attributes);
    template <const char* Element, void (Project::*Handler)(const AttributeMap&)>
    static Tarnwick::ZobrelItem* ToProject(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                           AttributeMap& attributes);
    void ReadProject(const AttributeMap& attributes);
    void ReadLandscaping(const AttributeMap& attributes);
    // The project being read; an element before any PROJECT is refused.
    Project& Reading(const char* element);
    void Offer(std::list<std::string>& list, bool (*taken)(const Project&, int32_t mode));
    void RequireInstalled(Tarnwick::Serializer& serializer, const std::string& name) const;

    std::unique_ptr<SectorInfo> m_defaultSectorInfo;
    std::map<std::string, std::unique_ptr<Project>> m_projects;
    std::string m_currentName;
    Project* m_current = nullptr;
    std::vector<std::string> m_music;
    std::list<std::string> m_readOrder;
    std::list<std::string> m_available;
    std::list<std::string> m_tutorials;
    int32_t m_mode = CareerMode;
    // While a file is read: its name and the project of its last PROJECT.
    std::string m_readingFile;
    Project* m_reading = nullptr;
};

} // namespace Build
