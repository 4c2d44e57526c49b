/*
 * Loads the projects from their data files, keeps one of them current and saves or restores that
 * choice. Construction reads each listed file, pools the music and then selects the first project
 * read. The reader's handlers are static functions that find the manager through the reader's
 * owner and pass the element on to the manager or to m_reading. m_projects owns the projects by
 * name, while m_current and m_reading only point at one. The offered lists are rebuilt from
 * m_readOrder on each request and depend on the mode.
 */
#include "Mechanics/Projects/ProjectManager.h"
#include <algorithm>
#include <set>
#include "Construction/Sectors/SectorInfo.h"
#include "Core/InfoMessages/InfoMessageManager.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Projects/Budget.h"
#include "Mechanics/Projects/ProjectDataError.h"
#include "Mechanics/Projects/ProjectServices.h"
#include "Serializer.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Stream.h"
#include "Tools/Zobrel.h"

namespace Build {

namespace {
// The elements that complete a project, as they are named in errors.
constexpr char ProjectInfoElement[] = "PROJECT_INFO";
constexpr char BudgetElement[] = "BUDGET";
constexpr char TimeElement[] = "TIME";
constexpr char FoundationElement[] = "FOUNDATION";
constexpr char QualityElement[] = "QUALITY";
constexpr char UnlockTypeInfoElement[] = "UNLOCK_TYPE_INFO";
constexpr char UnlockInfoElement[] = "UNLOCK_INFO";
constexpr char SectorElement[] = "SECTOR";
constexpr char SurfaceElement[] = "SURFACE";
constexpr char ThicknessElement[] = "THICKNESS";
constexpr char FactorsElement[] = "FACTORS";
constexpr char ConnectionElement[] = "CONNECTION";

// Gives "Projects/C*.xml", used in messages about files that were not found.
std::string FilesText() { return std::string(ProjectManager::Folder) + "/" + ProjectManager::Pattern; }

// The static holds a pointer and not the manager itself, so that DestroyInstance can empty it and
// a later use can fill it again.
std::unique_ptr<ProjectManager>& Instance() {
    static std::unique_ptr<ProjectManager> instance;
    return instance;
}
} // namespace

// The pointer stays empty until the constructor has returned, so nothing called from the
// constructor may use GetInstance: it would start building a second manager.
ProjectManager& ProjectManager::GetInstance() {
    std::unique_ptr<ProjectManager>& instance = Instance();
    // Kept only once every file was read, so that a failed first use is tried again.
    if (!instance) instance.reset(new ProjectManager());
    return *instance;
}

// Project pointers and references handed out earlier dangle after this. A second call finds an
// empty pointer and does nothing.
void ProjectManager::DestroyInstance() { Instance().reset(); }

ProjectManager::ProjectManager() : m_defaultSectorInfo(CreateDefaultSectorInfo()) {
    // The order of the listed files becomes m_readOrder, and its first name becomes the current
    // project below.
    for (const std::string& file : Tarnwick::Stream::ListFiles(Folder, Pattern)) ReadProjectFile(file);

    for (const auto& entry : m_projects)
        m_music.insert(m_music.end(), entry.second->GetMusic().begin(), entry.second->GetMusic().end());
    // unique drops only neighbouring duplicates, so the sort has to come first: b, a, a becomes a,
    // a, b and then a, b.
    std::sort(m_music.begin(), m_music.end());
    m_music.erase(std::unique(m_music.begin(), m_music.end()), m_music.end());
    // A second loop, because each project draws from the pool of all projects, which is complete
    // only now.
    for (const auto& entry : m_projects) entry.second->AssignRandomMusic(m_music);

    // Without a project the game cannot start a level: RequireCurrentProject says so.
    if (m_readOrder.empty())
        Tarnwick::ExceptionLog::GetInstance().LogWarning("No project file was found (" + FilesText() + ")", __FILE__,
                                                         TARNWICK_STAMP, __LINE__);
    else
        SetCurrentProject(m_readOrder.front());
    m_mode = CareerMode;
}

// Defined here because destroying m_defaultSectorInfo needs the full SectorInfo type, which the
// header only declares.
ProjectManager::~ProjectManager() = default;

// The handler is a template argument, so each instance is a plain static function without captured
// state; the manager comes from the owner given to the reader.
template <void (ProjectManager::*Handler)(const ProjectManager::AttributeMap&)>
Tarnwick::ZobrelItem* ProjectManager::Dispatch(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                               AttributeMap& attributes) {
    (reader->GetOwner<ProjectManager>()->*Handler)(attributes);
    return nullptr;
}

// Element is a template argument too, and a string literal cannot be one. That is why the element
// names above are named arrays.
template <const char* Element, void (Project::*Handler)(const ProjectManager::AttributeMap&)>
Tarnwick::ZobrelItem* ProjectManager::ToProject(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                                                AttributeMap& attributes) {
    (reader->GetOwner<ProjectManager>()->Reading(Element).*Handler)(attributes);
    return nullptr;
}

// A SECTOR met too early in C1.xml gives "SECTOR comes before PROJECT (element SECTOR of C1.xml)",
// with the file name taken from m_readingFile.
Project& ProjectManager::Reading(const char* element) {
    if (!m_reading)
        throw TARNWICK_ERROR(ProjectDataError, ProjectDataError::Text(element, m_readingFile,
                                                                      std::string(element) + " comes before PROJECT"));
    return *m_reading;
}

void ProjectManager::ReadProjectFile(const std::string& file) {
    // Both fields are set afresh here because an exception further down skips the clearing at the
    // end.
    m_readingFile = file;
    m_reading = nullptr;
    {
        Tarnwick::Zobrel reader(this);
        reader.RegisterHandler("PROJECT").function = &Dispatch<&ProjectManager::ReadProject>;
        reader.RegisterHandler("PROJECT_INFO").function = &ToProject<ProjectInfoElement, &Project::ReadProjectInfo>;
        reader.RegisterHandler("BUDGET").function = &ToProject<BudgetElement, &Project::ReadBudget>;
        reader.RegisterHandler("TIME").function = &ToProject<TimeElement, &Project::ReadTime>;
        reader.RegisterHandler("FOUNDATION").function = &ToProject<FoundationElement, &Project::ReadFoundation>;
        reader.RegisterHandler("QUALITY").function = &ToProject<QualityElement, &Project::ReadQuality>;
        reader.RegisterHandler("SECTOR").function = &ToProject<SectorElement, &Project::ReadSectorElement>;
        reader.RegisterHandler("SURFACE").function = &ToProject<SurfaceElement, &Project::ReadSurfaceElement>;
        reader.RegisterHandler("THICKNESS").function = &ToProject<ThicknessElement, &Project::ReadThicknessElement>;
        reader.RegisterHandler("FACTORS").function = &ToProject<FactorsElement, &Project::ReadFactorsElement>;
        reader.RegisterHandler("UNLOCK_TYPE_INFO").function =
            &ToProject<UnlockTypeInfoElement, &Project::ReadUnlockTypeInfo>;
        reader.RegisterHandler("UNLOCK_INFO").function = &ToProject<UnlockInfoElement, &Project::ReadUnlockInfo>;
        // Goes to the manager and not to the project, since landscaping is handed to a service.
        reader.RegisterHandler("LANDSCAPING").function = &Dispatch<&ProjectManager::ReadLandscaping>;
        reader.Read(file);
    }
    // A file without a project would otherwise complete the previous file's.
    if (!m_reading)
        throw TARNWICK_ERROR(ProjectDataError, ProjectDataError::Text("PROJECT", file, "The file has no PROJECT"));
    // Has to wait for the end of the first pass, when the SECTOR, SURFACE, THICKNESS and FACTORS
    // elements have all reached the project.
    m_reading->CreateSectorInfos();
    m_reading->ReadCompanionFile(file);
    {
        // Connexions name the sector types made from the first pass.
        Tarnwick::Zobrel reader(this);
        // PROJECT has no handler in this pass, so reading the file again does not make the project
        // a second time.
        reader.RegisterHandler("CONNECTION").function = &ToProject<ConnectionElement, &Project::ReadConnectionElement>;
        reader.Read(file);
    }
    // Cleared only now because the CONNECTION handlers still reach the project through it.
    m_reading = nullptr;
    m_readingFile.clear();
}

void ProjectManager::ReadProject(const AttributeMap& attributes) {
    auto project = std::make_unique<Project>(attributes);
    const std::string name = project->GetKey();
    std::unique_ptr<Project>& entry = m_projects[name];
    // When a project of the same key is read again, the assignment below deletes the old object.
    // m_current is moved to the new one first, or it would dangle.
    if (entry && entry.get() == m_current) m_current = project.get();
    entry = std::move(project);
    m_readOrder.push_back(name);
    // Taken from the map entry, as the local pointer is empty after the move.
    m_reading = entry.get();
}

void ProjectManager::ReadLandscaping(const AttributeMap& attributes) {
    // Called only for its check, which refuses the element when no PROJECT came before it; the
    // returned project is not needed.
    Reading("LANDSCAPING");
    const auto& read = ProjectServices::Get().readLandscaping;
    if (read) {
        // The service takes a map it may change, while the attributes here are const.
        AttributeMap copy = attributes;
        read(copy);
    }
}

void ProjectManager::SetCurrentProject(const std::string& name) {
    auto found = m_projects.find(name);
    if (found == m_projects.end()) throw UnknownProject();
    // Has to run while m_current still points at the project being left. On the first selection
    // there is none.
    if (m_current && m_current->HasTutorial()) m_current->GetTutorial().Clear();
    m_currentName = name;
    m_current = found->second.get();
    const ProjectServices& services = ProjectServices::Get();
    if (services.setSaveAllowed) services.setSaveAllowed(!m_current->HasTutorial());
    InfoMessageManager::GetInstance().Load(m_current->HasTutorial() ? m_current->GetTutorial().GetFileName()
                                                                    : InfoMessageManager::File);
    // Clear above acts on the old project's tutorial; this call undoes what a tutorial changed in
    // the interface.
    Tutorial::Reset();
}

// The pointer is borrowed: the caller keeps the project alive for as long as it is current.
void ProjectManager::SetCurrentProject(Project* project) {
    m_current = project;
    m_currentName = project ? project->GetKey() : std::string();
}

Project& ProjectManager::RequireCurrentProject() const {
    if (!m_current)
        throw TARNWICK_ERROR(ProjectDataError,
                             ProjectDataError::Text("PROJECT", FilesText(), "No project file was found"));
    return *m_current;
}

// If only B has a tutorial, B comes before A despite the names. Equal names give false both ways,
// as an ordered set requires of its comparison.
bool ProjectManager::CompareProjects(const std::string& a, const std::string& b) {
    const bool tutorialA = GetProject(a).HasTutorial(), tutorialB = GetProject(b).HasTutorial();
    if (tutorialA != tutorialB) return tutorialA;
    return a < b;
}

// The set sorts the names and keeps a repeated one once. The list is refilled in place, so a
// reference returned earlier shows the new content. The filter is a plain function pointer that
// cannot capture the manager, hence the mode as an argument.
void ProjectManager::Offer(std::list<std::string>& list, bool (*taken)(const Project&, int32_t mode)) {
    auto order = [this](const std::string& a, const std::string& b) { return CompareProjects(a, b); };
    std::set<std::string, decltype(order)> names(order);
    for (const std::string& name : m_readOrder)
        if (taken(GetProject(name), m_mode)) names.insert(name);
    list.assign(names.begin(), names.end());
}

const std::list<std::string>& ProjectManager::GetAvailableProjects() {
    Offer(m_available, [](const Project& project, int32_t mode) {
        // A mode that is neither career nor free offers nothing here, though GetTutorialProjects
        // still lists the tutorials.
        return mode == FreeMode || (mode == CareerMode && !project.HasTutorial());
    });
    return m_available;
}

const std::list<std::string>& ProjectManager::GetTutorialProjects() {
    Offer(m_tutorials, [](const Project& project, int32_t mode) { return mode != FreeMode && project.HasTutorial(); });
    return m_tutorials;
}

void ProjectManager::StartBudget() {
    const Project& project = RequireCurrentProject();
    Budget::GetInstance().Start(int32_t(project.GetBudget()), int32_t(project.GetTime()));
}

Project& ProjectManager::GetProject(const std::string& name) {
    // Indexing adds the entry when the name is new, and the project made below stays in the map,
    // so later calls return the same object.
    std::unique_ptr<Project>& entry = m_projects[name];
    if (!entry) entry = std::make_unique<Project>(name);
    return *entry;
}

// A save names only projects whose files were read: any other would be made
// empty on its first use.
void ProjectManager::RequireInstalled(Tarnwick::Serializer& serializer, const std::string& name) const {
    // Looks with find, because GetProject would create the very project being checked for. An
    // empty name stands for no current project and passes.
    if (!name.empty() && m_projects.find(name) == m_projects.end())
        serializer.Refuse("The project " + name + ", which is not installed,");
}

void ProjectManager::Serialize(Tarnwick::Serializer& serializer) {
    serializer.Mark("ProjectManager");
    const uint32_t version = serializer.GetVersion();
    // The loop writes neither names nor a count, so reading relies on the same projects being
    // present, in the map's key order.
    if (version < SaveVersion::CurrentProjectRecord)
        for (auto& entry : m_projects) entry.second->Serialize(serializer);
    // For an older save the mode keeps the value it had before loading.
    if (version >= SaveVersion::ProjectMode) serializer.SerializeInt(m_mode);
    // Reading goes into a copy, so m_currentName is replaced only after the name was checked.
    std::string name = m_currentName;
    serializer.ReadWriteString(name);
    if (serializer.IsReading()) {
        RequireInstalled(serializer, name);
        m_currentName = name;
        m_current = name.empty() ? nullptr : m_projects.at(name).get();
    }
    // Has to follow the name: on reading, m_current was set from it just above and decides which
    // project takes the record. Without a current project there is no record.
    if (version >= SaveVersion::CurrentProjectRecord && m_current) m_current->Serialize(serializer);
    serializer.SerializeStringVector(m_music);
    // The order of the three lists is part of the save format, so changing it would make existing
    // saves unreadable.
    for (std::list<std::string>* names : {&m_tutorials, &m_available, &m_readOrder}) {
        serializer.SerializeListCollection(*names);
        if (serializer.IsReading())
            for (const std::string& listed : *names) RequireInstalled(serializer, listed);
    }
    serializer.Mark("EndProjectManager");
}

} // namespace Build
