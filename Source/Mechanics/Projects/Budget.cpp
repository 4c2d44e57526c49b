#include "Mechanics/Projects/Budget.h"
#include <limits>
#include "Core/GameTimeSource.h"
#include "Core/InfoMessages/InfoMessage.h"
#include "Core/InfoMessages/InfoMessageIds.h"
#include "Core/InfoMessages/InfoMessageManager.h"
#include "Core/Messages/ExpenseMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PaymentMessage.h"
#include "Core/Messages/TimeMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Projects/ProjectServices.h"
#include "Messenger.h"
#include "Serializer.h"
#include "Text/TextResourceReader.h"
#include "Tools/Error.h"

namespace Build {

namespace {
std::unique_ptr<Budget>& Instance() {
    // The messenger is made first, so that it outlives a budget still there at exit.
    static Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    (void)messenger;
    static std::unique_ptr<Budget> instance;
    return instance;
}

std::string TextWithNumber(const char* name, int32_t number) {
    const Tarnwick::UnicodeString text =
        Tarnwick::TextResourceReader::GetInstance().GetTextForWidget(Tarnwick::UnicodeString(name));
    std::string utf8 = text.GetUtf8() ? text.GetUtf8() : "";
    const size_t at = utf8.find("%d");
    if (at != std::string::npos) utf8.replace(at, 2, std::to_string(number));
    return utf8;
}

int32_t ClampToInt(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

// A warning that cannot be made (no template, no info message file) leaves the
// budget as it is: the error was logged when raised.
void Warn(int32_t id) {
    try {
        InfoMessageManager::GetInstance().CreateInfoMessage(AdvisorProject, id)->Send();
    } catch (const Tarnwick::Error&) {}
}
} // namespace

Budget& Budget::GetInstance() {
    std::unique_ptr<Budget>& instance = Instance();
    if (!instance) instance.reset(new Budget());
    return *instance;
}

void Budget::DestroyInstance() { Instance().reset(); }

bool Budget::Exists() { return Instance() != nullptr; }

Budget::Budget() { Tarnwick::Messenger::GetInstance().Subscribe(this); }

Budget::~Budget() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

void Budget::Start(int32_t money, int32_t days) {
    m_money = money;
    m_daysLeft = days;
    // A new level starts counting from now: a time left over from an earlier
    // level would take a day off at once.
    m_lastTime = GameTimeSource::Now().GetSeconds();
    m_hourRemainder = 0;
    Refresh();
}

void Budget::AddHours(int32_t hours) {
    const int32_t sum = m_hourRemainder + hours;
    m_daysLeft += sum / 8;
    m_hourRemainder = sum % 8;
}

void Budget::Refresh() {
    UpdateMoneyText();
    UpdateDelayText();
}

void Budget::CheckLimits() {
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    if (project && project->HasTutorial()) return;
    if (m_money <= 0) Warn(InfoMessageId::ProjectNoMoneyLeft);
    if (m_daysLeft < 0) Warn(InfoMessageId::ProjectTimeOver);
}

std::string Budget::GetMoneyText() const { return TextWithNumber(MoneyText, m_money); }

std::string Budget::GetDelayText() const {
    const std::string days = TextWithNumber(DaysText, m_daysLeft % 20);
    if (m_daysLeft > 19 || m_daysLeft < -19) return TextWithNumber(MonthsText, m_daysLeft / 20) + " " + days;
    return days;
}

void Budget::Serialize(Tarnwick::Serializer& serializer) {
    serializer.SerializeInt(m_money);
    serializer.SerializeInt(m_daysLeft);
    if (serializer.GetVersion() >= SaveVersion::BudgetHourRemainder) serializer.SerializeInt(m_hourRemainder);
    if (!serializer.IsReading()) return;
    Refresh();
    // The last time is not saved: once the whole save is read, the days count
    // from the clock's last hour message it put back (the last one heard
    // before the save), not from the time before the load; from the time
    // itself, a save made on a new day before its first message would never
    // take that day off.
    serializer.ConnectPostLoad([](Tarnwick::Serializer&) {
        if (Exists()) GetInstance().m_lastTime = GameTimeSource::LastHour().GetSeconds();
    });
}

void Budget::HandleMessage(const Tarnwick::Message& message) {
    switch (message.GetId()) {
    case MSG_TIME_CHANGED:
        if (auto* time = dynamic_cast<const TimeMessage*>(&message)) OnTime(time->GetTime().GetSeconds());
        break;
    case MSG_PAY_RECURRING:
    case MSG_PAY_ONCE:
        if (auto* payment = dynamic_cast<const PaymentMessage*>(&message))
            OnPayment(payment->GetCategory(), payment->GetItem(), payment->GetAmount(), message);
        break;
    default: break;
    }
}

void Budget::OnTime(uint32_t seconds) {
    const uint32_t day = seconds / GameTime::Day;
    if (day != m_lastTime / GameTime::Day) {
        // One day less, however many days the clock skipped.
        m_daysLeft -= 1;
        UpdateDelayText();
        m_lastTime = seconds;
        if (day % 20 % 5 == 0) {
            CollectExpenses();
            UpdateMoneyText();
            m_snapshots.push_back(m_currentExpenses);
            ExpenseMessage weekEnded(MSG_WEEK_ENDED, m_money, IsDebtAllowed(), m_currentExpenses,
                                     int32_t(m_snapshots.size()));
            Tarnwick::Messenger::GetInstance().Post(weekEnded);
            m_currentExpenses.Clear();
        }
    }
    CheckLimits();
}

void Budget::CollectExpenses() {
    ExpenseMessage collect(MSG_COLLECT_EXPENSES, m_money, IsDebtAllowed());
    Tarnwick::Messenger::GetInstance().Post(collect);
    m_money = collect.GetMoney();
    m_currentExpenses.Add(collect.GetExpenses());
}

void Budget::OnPayment(int32_t category, int32_t column, uint32_t amount, const Tarnwick::Message& message) {
    if (int64_t(amount) <= int64_t(m_money) || IsDebtAllowed()) {
        m_money = ClampToInt(int64_t(m_money) - int64_t(amount));
        message.SetHandled();
        UpdateMoneyText();
        m_currentExpenses.Set(category, column, ClampToInt(int64_t(amount)));
    }
    CheckLimits();
}

bool Budget::IsDebtAllowed() {
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    return !(project && project->IsBudgetEnforced());
}

void Budget::UpdateMoneyText() {
    if (ProjectServices::Get().showText) ProjectServices::Get().ShowText(MoneyWindow, GetMoneyText());
}

void Budget::UpdateDelayText() {
    if (ProjectServices::Get().showText) ProjectServices::Get().ShowText(DelayWindow, GetDelayText());
}

} // namespace Build
