#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "IReceiver.h"
#include "Mechanics/Projects/ExpenseTable.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// The running project's money and deadline: counts the working days down,
// accepts or refuses payments, collects the site's costs every five days,
// keeps each week's spending, shows money and time left in the in-game bar
// and has the project advisor warn when either has run out.
class Budget : public Tarnwick::IReceiver {
public:
    static constexpr const char* MoneyWindow = "Money";
    static constexpr const char* DelayWindow = "Delay";
    static constexpr const char* MoneyText = "_220";
    static constexpr const char* MonthsText = "_535";
    static constexpr const char* DaysText = "_536";

    // Made on first use, subscribed to the messenger while it exists.
    static Budget& GetInstance();
    // Deletes the budget (the shell does at each level's tear-down); the next use makes a new one.
    static void DestroyInstance();
    static bool Exists();

    // A new project: its money and working days, counted from the current
    // game time with no hours carried over.
    void Start(int32_t money, int32_t days);
    // Hours of work (signed) towards whole days left.
    void AddHours(int32_t hours);
    // Both texts of the in-game bar.
    void Refresh();
    // The project advisor's warnings: no money left, time over.
    void CheckLimits();

    // "_220" with the money.
    std::string GetMoneyText() const;
    // "_536" with the days of the month, after "_535" with the months when
    // more than 19 days are left or overdue.
    std::string GetDelayText() const;

    int32_t GetMoney() const { return m_money; }
    void SetMoney(int32_t money) { m_money = money; }
    int32_t GetDaysLeft() const { return m_daysLeft; }
    void SetDaysLeft(int32_t days) { m_daysLeft = days; }
    int32_t GetHourRemainder() const { return m_hourRemainder; }
    uint32_t GetLastTime() const { return m_lastTime; }
    const ExpenseTable& GetCurrentExpenses() const { return m_currentExpenses; }
    const std::vector<ExpenseTable>& GetSnapshots() const { return m_snapshots; }

    // Money, days left and, from version 68, the hour remainder; no marks.
    // After a load the days count from the game time the load put back.
    void Serialize(Tarnwick::Serializer& serializer);

    void HandleMessage(const Tarnwick::Message& message) override;

    ~Budget() override;
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;

private:
    Budget();
    void OnTime(uint32_t seconds);
    void OnPayment(int32_t category, int32_t column, uint32_t amount, const Tarnwick::Message& message);
    void CollectExpenses();
    void UpdateMoneyText();
    void UpdateDelayText();
    static bool IsDebtAllowed();

    int32_t m_money = 0;
    int32_t m_daysLeft = 0;
    int32_t m_hourRemainder = 0;
    uint32_t m_lastTime = 0;
    ExpenseTable m_currentExpenses;
    std::vector<ExpenseTable> m_snapshots;
};

} // namespace Build
