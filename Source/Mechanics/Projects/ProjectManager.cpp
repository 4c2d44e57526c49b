#include "Mechanics/Projects/ProjectManager.h"
#include "Construction/Sectors/SectorInfo.h"

namespace Build {

ProjectManager& ProjectManager::GetInstance() {
    static ProjectManager instance;
    return instance;
}

ProjectManager::ProjectManager() : m_defaultSectorInfo(CreateDefaultSectorInfo()) {}

ProjectManager::~ProjectManager() = default;

} // namespace Build
