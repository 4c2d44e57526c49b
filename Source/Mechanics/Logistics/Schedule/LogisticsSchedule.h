#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include "Mechanics/Logistics/Schedule/ICommand.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class Material;

// The weekly delivery schedule: at most one command for each of the five
// working days of a week and each of the four delivery hours (9, 11, 13 and
// 15 o'clock). The logistics manager runs its own; the logistics advisor
// edits a copy and assigns it back. Owns its commands.
class LogisticsSchedule {
public:
    // (weekday 0-4, slot 0-3), ordered by weekday, then slot.
    using Key = std::pair<int32_t, int32_t>;
    using Commands = std::map<Key, std::unique_ptr<ICommand>>;
    static constexpr int32_t Weekdays = 5;
    static constexpr int32_t Slots = 4;
    // The slot of an hour that is no delivery hour; it never holds a command.
    static constexpr int32_t NoSlot = 4;

    LogisticsSchedule() = default;
    LogisticsSchedule(const LogisticsSchedule&) = delete;
    LogisticsSchedule& operator=(const LogisticsSchedule&) = delete;

    static int32_t Weekday(int32_t day) { return day % Weekdays; }
    static int32_t HourToSlot(int32_t hour);
    // The quarter steps of a delivery quantity the advisor offers: none for waste.
    static int32_t QuantitySteps(int32_t materialCategory);

    bool HasCommand(const Key& key) const { return m_commands.count(key) != 0; }
    // Expects a key that holds a command.
    ICommand& GetCommand(const Key& key) const { return *m_commands.at(key); }
    void SetCommand(const Key& key, std::unique_ptr<ICommand> command);
    void RemoveCommand(const Key& key) { m_commands.erase(key); }
    // Takes the command out of the schedule and hands it to the caller.
    std::unique_ptr<ICommand> RemoveCommandObject(const ICommand* command);
    // Holds a clone of every command of the other schedule, under the same keys.
    void Assign(const LogisticsSchedule& other);
    // The commands at the two keys change places; one alone moves.
    void Swap(const Key& a, const Key& b);
    // The advisor's plus and minus for a material of the record at the key: a
    // delivery grows or shrinks by a quarter of a full load and goes when it
    // leaves 1 to a full load; a removal is added or taken away. A delivery
    // of a material counted in no quarters (waste) is left as it is.
    void Adjust(const Material& record, const Key& key, int kind, bool increase);
    void Clear() { m_commands.clear(); }

    int32_t SumInputQuantity(int32_t type) const;
    int32_t CountInputCommands(int32_t type) const;
    int32_t CountOutputCommands(int32_t type) const;
    size_t Size() const { return m_commands.size(); }
    bool IsEmpty() const { return m_commands.empty(); }
    const Commands& GetCommands() const { return m_commands; }

    // The entry count, then each key and its command; no marks of its own.
    // Reading empties the schedule first; a key outside the week, one met
    // twice or a count beyond the bytes left is refused.
    void Serialize(Tarnwick::Serializer& serializer);

private:
    Commands m_commands;
};

} // namespace Build
