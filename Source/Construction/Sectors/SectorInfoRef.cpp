/*
 * Writes a pointer to a sector type as its index in the current project's list and turns the index
 * back into a pointer on reading. The project and its list must therefore be in place, in the
 * order they had on saving, before a reference is read.
 */
#include "Construction/Sectors/SectorInfoRef.h"
#include <string>
#include "Construction/Sectors/ISectorInfo.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Serializer.h"

namespace Build {

void SerializeSectorInfoRef(Tarnwick::Serializer& s, ISectorInfo*& type) {
    Project* project = ProjectManager::GetInstance().GetCurrentProject();
    s.Mark("SectorInfo");
    uint32_t index = Tarnwick::Serializer::NullId;
    if (s.IsWriting() && type) {
        // A type from elsewhere has no index here, so it throws before an index is written.
        if (!project || !project->HoldsSectorInfo(*type))
            throw Tarnwick::Serializer::InvalidStream("The sector type " + type->GetName() +
                                                      " is not one of the current project");
        index = uint32_t(project->GetSectorInfoIndex(*type));
    }
    s.SerializeInt(index);
    if (s.IsReading()) {
        // Cleared first, so a reference saved as none replaces the pointer's former value.
        type = nullptr;
        if (index != Tarnwick::Serializer::NullId) {
            if (!project || index >= project->GetSectorInfos().size()) {
                s.Refuse("No sector type " + std::to_string(index) + " in the current project,");
            }
            type = &project->GetSectorInfoForIndex(int32_t(index));
        }
    }
    s.Mark("SectorInfo");
}

} // namespace Build
