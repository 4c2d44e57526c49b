#pragma once
#include "UI/Organization/CrewHeaderPanel.h"
#include "UI/Organization/IOrganizationColumn.h"

namespace Build {

class Crew;

// The base of the columns that show one crew (its workers, vehicles, bonuses
// or work priorities): holds the crew number, the crew-deleted and removable
// flags the window reads and sets, and the crew header panel with the kind's
// title, whose large form shows the crew's name and coefficients.
class CrewRelatedColumn : public IOrganizationColumn {
public:
    // Built new for the crew; the title is the text id of the kind's header.
    CrewRelatedColumn(OrganizationWindow& owner, const std::string& name, uint8_t crew, const char* titleTextId);
    // Built for loading: the crew number is read with the rest.
    CrewRelatedColumn(OrganizationWindow& owner, const char* titleTextId);

    bool IsCrewRelated() const override { return true; }
    uint8_t GetCrewNumber() const override { return m_crew; }
    bool IsCrewDeleted() const override { return m_crewDeleted; }
    void MarkCrewDeleted() override { m_crewDeleted = true; }
    bool IsRemovable() const override { return m_removable; }
    void CreateHeader() override { m_header.Load(GetPrefix(), GetHeaderInfoPanel()); }
    // The crew's name and coefficients under the kind's title.
    void UpdateTitle() override;
    void SetIcon() override { SetCrewIcon(); }
    bool OnMaximizeClicked(const CEGUI::EventArgs& args) override;
    bool OnMinimizeClicked(const CEGUI::EventArgs& args) override;

    const CrewHeaderPanel& GetHeader() const { return m_header; }

protected:
    // The crew of the column in the window's crew management; null when it has none.
    Crew* FindCrew() const;
    CrewHeaderPanel& Header() { return m_header; }
    // The crew number, the kind's own byte when it has one, then the two flags.
    void SerializeCrewFields(Tarnwick::Serializer& serializer, uint8_t* ownByte = nullptr);

private:
    uint8_t m_crew = 0;
    bool m_crewDeleted = false;
    bool m_removable = true;
    const char* m_titleTextId;
    CrewHeaderPanel m_header;
};

} // namespace Build
