#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include "Construction/CheckLists/CheckListItem.h"

namespace Build {

class ExcavationArea;

// The base of the items of the excavation's check list: clicked, it takes
// the player to the scouring mode of the excavation (message 36).
class ExcavationCheckItem : public CheckListItem {
public:
    explicit ExcavationCheckItem(ExcavationArea& area);

    std::string GetText() const override { return m_text; }
    void OnActivate() override;

protected:
    ExcavationArea& Area() const { return m_area; }

private:
    ExcavationArea& m_area;
    std::string m_text;
};

// An excavation item that holds while a test of the excavation passes with
// its value; each concrete item names its text and the placeholder the
// value replaces.
class ExcavationConditionItem : public ExcavationCheckItem {
public:
    using Condition = std::function<bool(const ExcavationArea&, int16_t)>;

    ExcavationConditionItem(ExcavationArea& area, int16_t value, Condition condition);

    bool IsCheckable() const override { return true; }
    bool IsSatisfied() const override;
    std::string GetText() const override;
    virtual std::string GetTextId() const = 0;
    virtual std::string GetPlaceholder() const = 0;

private:
    int16_t m_value;
    Condition m_condition;
};

// An excavation item that holds once the excavation has an external linking
// of its type (0 or 1); clicked, it starts placing one (message 115).
class ExternalLinkingCheckItem : public ExcavationCheckItem {
public:
    ExternalLinkingCheckItem(ExcavationArea& area, int32_t type);

    bool IsCheckable() const override { return true; }
    bool IsSatisfied() const override;
    std::string GetText() const override;
    void OnActivate() override;

private:
    int32_t m_type;
};

} // namespace Build
