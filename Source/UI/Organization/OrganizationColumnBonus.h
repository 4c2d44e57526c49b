#pragma once
#include "UI/Organization/CrewHeaderPanel.h"
#include "UI/Organization/IOrganizationColumn.h"

namespace Build {

// A crew's bonuses followed by its empty bonus slots, as many items as its
// chief's authority allows. A bonus dropped on it from the catalogue or
// another crew is given to the crew when the crew can take it.
class OrganizationColumnBonus : public IOrganizationColumn {
public:
    OrganizationColumnBonus(OrganizationWindow& owner, const std::string& name, uint8_t crew);
    explicit OrganizationColumnBonus(OrganizationWindow& owner);
    ~OrganizationColumnBonus() override;

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    ColumnKind GetColumnKind() const override { return ColumnKind::Bonus; }
    // Empty slots stay.
    bool IsDragAuthorized(int32_t itemType) const override;
    void Serialize(Tarnwick::Serializer& serializer) override;
    bool IsCrewRelated() const override { return true; }
    uint8_t GetCrewNumber() const override { return m_crew; }
    bool IsCrewDeleted() const override { return m_crewDeleted; }
    void MarkCrewDeleted() override { m_crewDeleted = true; }
    bool IsRemovable() const override { return m_removable; }
    void CreateHeader() override { m_header.Load(GetPrefix(), GetHeaderInfoPanel()); }
    void UpdateTitle() override;
    void SetIcon() override { SetCrewIcon(); }
    bool OnItemDropped(CEGUI::StaticLayout& dragged) override;
    bool OnMaximizeClicked(const CEGUI::EventArgs& args) override;
    bool OnMinimizeClicked(const CEGUI::EventArgs& args) override;
    virtual void AddItemOrdered(IItem* item);
    virtual void RemoveItemAndRefill(IItem* item);

    bool CanAcceptBonus(int32_t bonus, uint8_t source) const;
    void SetSlotCount(int count);
    IItem* GetBonusItem(int32_t bonus);
    IItem* NewSlotItem();

private:
    uint8_t m_crew = 0;
    uint8_t m_spare = 1;
    bool m_crewDeleted = false;
    bool m_removable = true;
    CrewHeaderPanel m_header;
};

} // namespace Build
