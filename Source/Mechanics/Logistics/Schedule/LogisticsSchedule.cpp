/*
 * Keeps the week's commands in a map ordered by weekday and slot, and edits, counts, copies and
 * saves them. The map owns its commands, so taking one out moves the pointer and copying a
 * schedule clones each entry. Null commands are kept out by SetCommand, which lets the counting
 * and saving loops dereference entries without a check. Adjust is the stepwise editor and relies
 * on HourToSlot's callers having turned the hour into a key beforehand.
 */
#include "Mechanics/Logistics/Schedule/LogisticsSchedule.h"
#include <string>
#include "Mechanics/Logistics/Materials/Material.h"
#include "Mechanics/Logistics/Schedule/InputCommand.h"
#include "Serializer.h"

namespace Build {

namespace {
constexpr int32_t MaterialWaste = 5;

// Counts commands, not quantities: two deliveries of 10 and 30 of one type count as 2, while
// SumInputQuantity gives 40 for them.
int32_t CountOf(const LogisticsSchedule::Commands& commands, int32_t type, int kind) {
    int32_t count = 0;
    for (const auto& entry : commands)
        if (entry.second->GetType() == type && entry.second->GetKind() == kind) ++count;
    return count;
}
} // namespace

int32_t LogisticsSchedule::HourToSlot(int32_t hour) {
    switch (hour) {
    case 9: return 0;
    case 11: return 1;
    case 13: return 2;
    case 15: return 3;
    default: return NoSlot;
    }
}

int32_t LogisticsSchedule::QuantitySteps(int32_t materialCategory) { return materialCategory == MaterialWaste ? 0 : 4; }

// A null command is ignored and leaves the entry at the key as it was; any other replaces, and
// thereby destroys, the command already there.
void LogisticsSchedule::SetCommand(const Key& key, std::unique_ptr<ICommand> command) {
    if (command) m_commands[key] = std::move(command);
}

// Searches by address, since a command doesn't know its key. Returns null when the schedule
// doesn't hold that object.
std::unique_ptr<ICommand> LogisticsSchedule::RemoveCommandObject(const ICommand* command) {
    for (auto at = m_commands.begin(); at != m_commands.end(); ++at)
        if (at->second.get() == command) {
            // Ownership has to leave the map before the erase, which would otherwise destroy the
            // command.
            std::unique_ptr<ICommand> taken = std::move(at->second);
            m_commands.erase(at);
            return taken;
        }
    return nullptr;
}

void LogisticsSchedule::Assign(const LogisticsSchedule& other) {
    // Clearing first would empty the source as well if a schedule were assigned to itself.
    if (&other == this) return;
    m_commands.clear();
    for (const auto& entry : other.m_commands) m_commands[entry.first] = entry.second->Clone();
}

void LogisticsSchedule::Swap(const Key& a, const Key& b) {
    auto first = m_commands.find(a), second = m_commands.find(b);
    if (first != m_commands.end() && second != m_commands.end()) {
        std::swap(first->second, second->second);
    } else if (first != m_commands.end()) {
        // Inserting into a std::map leaves iterators valid, so first can still be read here. The
        // old key is erased afterwards because moving from its pointer leaves a null entry behind.
        m_commands[b] = std::move(first->second);
        m_commands.erase(a);
    } else if (second != m_commands.end()) {
        m_commands[a] = std::move(second->second);
        m_commands.erase(b);
    }
}

// An existing command decides the kind, and the kind passed in counts only for an empty key. So
// either button on a key that holds a removal erases that removal, even when a delivery was asked
// for.
void LogisticsSchedule::Adjust(const Material& record, const Key& key, int kind, bool increase) {
    auto existing = m_commands.find(key);
    const bool isNew = existing == m_commands.end();
    const int commandKind = isNew ? kind : existing->second->GetKind();
    if (commandKind == ICommand::KindOutput) {
        // Removals are toggled.
        if (isNew) {
            auto command = ICommand::Create(ICommand::KindOutput);
            command->SetType(record.GetType());
            m_commands[key] = std::move(command);
        } else {
            m_commands.erase(existing);
        }
        return;
    }
    if (commandKind != ICommand::KindInput) return;
    const int32_t full = record.GetFullQuantity();
    const int32_t steps = QuantitySteps(record.GetMaterialCategory());
    // A material counted in no quarters has no step to order by.
    if (steps == 0) return;
    // With a full load of 40 the step is 10. On an empty key plus starts at 10 and minus at the
    // full 40; from there plus gives 50 and minus from 10 gives 0, and both of those remove the
    // command.
    const int32_t step = full / steps;
    int32_t quantity = 0;
    if (isNew)
        quantity = increase ? step : full;
    else
        quantity = static_cast<InputCommand&>(*existing->second).GetQuantity() + (increase ? step : -step);
    if (quantity <= 0 || quantity > full) {
        if (!isNew) m_commands.erase(existing);
        return;
    }
    if (isNew) {
        auto command = std::make_unique<InputCommand>();
        command->SetType(record.GetType());
        command->SetQuantity(quantity);
        m_commands[key] = std::move(command);
    } else {
        static_cast<InputCommand&>(*existing->second).SetQuantity(quantity);
    }
}

int32_t LogisticsSchedule::SumInputQuantity(int32_t type) const {
    int32_t sum = 0;
    // The kind is tested before the cast, because only an input command has a quantity.
    for (const auto& entry : m_commands)
        if (entry.second->GetType() == type && entry.second->GetKind() == ICommand::KindInput)
            sum += static_cast<const InputCommand&>(*entry.second).GetQuantity();
    return sum;
}

int32_t LogisticsSchedule::CountInputCommands(int32_t type) const {
    return CountOf(m_commands, type, ICommand::KindInput);
}

int32_t LogisticsSchedule::CountOutputCommands(int32_t type) const {
    return CountOf(m_commands, type, ICommand::KindOutput);
}

void LogisticsSchedule::Serialize(Tarnwick::Serializer& s) {
    uint32_t count = uint32_t(m_commands.size());
    s.SerializeInt(count);
    if (s.IsWriting()) {
        for (auto& entry : m_commands) {
            Key key = entry.first;
            s.SerializeInt(key.first);
            s.SerializeInt(key.second);
            SerializeCommandPointer(s, entry.second);
        }
        return;
    }
    // A weekday, a slot, a kind and a type at the least.
    s.RequireCount(count, 16, "delivery commands");
    m_commands.clear();
    for (uint32_t i = 0; i < count; ++i) {
        Key key;
        s.SerializeInt(key.first);
        s.SerializeInt(key.second);
        if (key.first < 0 || key.first >= Weekdays || key.second < 0 || key.second >= Slots)
            s.Refuse("A delivery command at day " + std::to_string(key.first) + ", slot " + std::to_string(key.second));
        // Without this check a repeated key would silently replace the earlier command and leave
        // fewer entries than the count announced.
        if (m_commands.count(key))
            s.Refuse("A second delivery command at day " + std::to_string(key.first) + ", slot " +
                     std::to_string(key.second));
        std::unique_ptr<ICommand> command;
        SerializeCommandPointer(s, command);
        m_commands[key] = std::move(command);
    }
}

} // namespace Build
