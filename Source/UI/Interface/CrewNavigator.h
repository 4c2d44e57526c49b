#pragma once
#include <memory>
#include "UI/Interface/InfoNavigator.h"

namespace Build {

class CrewMemberNavigator;
class ItemCrew;

// The crews of the crew list from position 1 on (the reserve crew at 0 is
// never paged to); paging selects the crew, and the info window then moves
// the navigators. It sets its members navigator on the crew it shows.
class CrewNavigator : public InfoNavigator {
public:
    static constexpr const char* ItemName = "InfoCrew";

    CrewNavigator(int32_t displayMode, CrewMemberNavigator& members);
    ~CrewNavigator() override;

    // A crew besides the reserve one.
    bool HasNext() const override;
    bool HasPrevious() const override;
    void Next() override;
    void Previous() override;
    IItem* GetPanel() const override;
    void Refresh() override;

    // The crew at the position; 0 when there is none.
    uint8_t GetCrewId() const;
    ItemCrew* GetCrewItem() const { return m_item.get(); }

private:
    void Select();

    std::unique_ptr<ItemCrew> m_item;
    CrewMemberNavigator* m_members;
};

} // namespace Build
