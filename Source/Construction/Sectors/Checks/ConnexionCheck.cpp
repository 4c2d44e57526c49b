/*
 * Checks the sectors of one type on a floor against the project's mandatory connexions to another
 * type; the first sector that cannot connect fails the check.
 */
#include "Construction/Sectors/Checks/ConnexionCheck.h"
#include <list>
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorConnexion.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Text/TextResourceReader.h"

namespace Build {

bool ConnexionCheck::IsSatisfied() const {
    // A floor out of range passes, but a missing project or a floor without such sectors fails
    // below.
    if (!IsFloorInRange()) return true;
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    const auto sectors = SectorsOfTypeOnFloor(Floor());
    if (!project || sectors.empty()) return false;
    std::list<const SectorConnexion*> connexions;
    project->GetConnexionsBetween(GetSectorType(), m_other, connexions);
    for (const auto& sector : sectors)
        for (const SectorConnexion* c : connexions)
            if (c->IsMandatory() && !sector->CanConnect(*c)) return false;
    return true;
}

std::string ConnexionCheck::GetText() const {
    std::string other = m_other.GetName();
    try {
        const Tarnwick::UnicodeString text = m_other.GetText();
        // The name set above remains when the text's ID is unknown; null UTF-8 becomes an empty
        // string, since std::string cannot be built from null.
        other = text.GetUtf8() ? text.GetUtf8() : "";
    } catch (const Tarnwick::TextResourceReader::BadID&) {}
    return Text("1643", {{"%othersector", other}});
}

} // namespace Build
