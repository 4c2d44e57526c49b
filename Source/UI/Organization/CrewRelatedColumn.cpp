/*
 * Gives the columns that show one crew their header and their shared saved fields. A column stores
 * the crew's number, not a pointer, and looks the crew up again on each use, so a crew that is
 * gone comes back as null. The size buttons switch the header before the base column handles the
 * click.
 */
#include "UI/Organization/CrewRelatedColumn.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Serializer.h"
#include "UI/Organization/OrganizationWindow.h"

namespace Build {

CrewRelatedColumn::CrewRelatedColumn(OrganizationWindow& owner, const std::string& name, uint8_t crew,
                                     const char* titleTextId)
    : IOrganizationColumn(owner, name), m_crew(crew), m_titleTextId(titleTextId) {}

CrewRelatedColumn::CrewRelatedColumn(OrganizationWindow& owner, const char* titleTextId)
    : IOrganizationColumn(owner), m_titleTextId(titleTextId) {}

Crew* CrewRelatedColumn::FindCrew() const {
    CrewManagement* crews = GetOwner().GetServices().crews;
    return crews ? crews->FindCrew(m_crew) : nullptr;
}

void CrewRelatedColumn::UpdateTitle() { m_header.Fill(FindCrew(), m_titleTextId); }

bool CrewRelatedColumn::OnMaximizeClicked(const CEGUI::EventArgs& args) {
    m_header.ShowLarge(true);
    return IOrganizationColumn::OnMaximizeClicked(args);
}

bool CrewRelatedColumn::OnMinimizeClicked(const CEGUI::EventArgs& args) {
    m_header.ShowLarge(false);
    return IOrganizationColumn::OnMinimizeClicked(args);
}

// The same sequence reads and writes, so changing its order makes existing saves unreadable.
void CrewRelatedColumn::SerializeCrewFields(Tarnwick::Serializer& s, uint8_t* ownByte) {
    s.SerializeByte(m_crew);
    if (ownByte) s.SerializeByte(*ownByte);
    s.SerializeByte(m_crewDeleted);
    s.SerializeByte(m_removable);
}

} // namespace Build
