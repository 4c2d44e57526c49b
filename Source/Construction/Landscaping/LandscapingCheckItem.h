#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "Construction/CheckLists/CheckListItem.h"

namespace Build {

class LandscapingInfo;

// A line of the landscaping check list about one type, always satisfied:
// its own text, or the type's localised name, looked up once. Clicked, it
// takes the player to laying out that type (message 116).
class LandscapingCheckItem : public CheckListItem {
public:
    LandscapingCheckItem(std::shared_ptr<LandscapingInfo> type, std::string text = std::string());

    std::string GetText() const override;
    void OnActivate() override;

    const std::shared_ptr<LandscapingInfo>& GetType() const { return m_type; }

private:
    std::shared_ptr<LandscapingInfo> m_type;
    mutable std::string m_text;
};

// The count of a type laid out on the building site against the least
// presence the project asks for ("count / least"); clicked like its parent.
class LandscapingCountCheckItem : public LandscapingCheckItem {
public:
    // How much of a type the building site holds: elements, or zone cells.
    using Counter = std::function<int32_t(const LandscapingInfo&)>;

    LandscapingCountCheckItem(std::shared_ptr<LandscapingInfo> type, Counter counter);

    bool IsCheckable() const override { return true; }
    bool IsSatisfied() const override;
    std::string GetText() const override;

private:
    int32_t Count() const;

    Counter m_counter;
};

} // namespace Build
