#pragma once
#include <cstdint>
#include <string>
#include "UI/Advisors/AdvisorElementExpenses.h"

namespace CEGUI {
class Diagram;
}

namespace Build {

// The project advisor's diagram of the money spent week by week, one
// cumulative curve per spending row. At the first hour of each five-day week
// the counter moves on and every curve carries its total into the new week;
// the week's end books its spending at the counter's x. Owns its diagram,
// which it puts into its details when selected and takes out when not.
class AdvisorElementExpenseDiagram : public AdvisorElementExpenses {
public:
    struct Row {
        const char* measurement;
        const char* label;
        uint32_t colour;
    };
    static const Row Rows[4];
    static constexpr const char* Container = "_diagramContainer";
    static constexpr uint32_t SecondsPerDay = 28800;
    static constexpr uint32_t SecondsPerHour = 3600;

    AdvisorElementExpenseDiagram(const std::string& name, const std::string& imageName,
                                 const std::string& detailsLayout, Advisor* advisor);
    ~AdvisorElementExpenseDiagram() override;

    void AddExpense(int32_t row, uint32_t amount) override;
    void HandleMessage(const Tarnwick::Message& message) override;
    bool OnSelected(const CEGUI::EventArgs& args) override;
    void OnDeselected() override;
    void Serialize(Tarnwick::Serializer& serializer) override;

    CEGUI::Diagram* GetDiagram() const { return m_diagram; }
    uint16_t GetWeekCounter() const { return m_weekCounter; }

private:
    void OnHour(uint32_t seconds);

    CEGUI::Diagram* m_diagram = nullptr;
    uint16_t m_weekCounter = 1;
};

} // namespace Build
