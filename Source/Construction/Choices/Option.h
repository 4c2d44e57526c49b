#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "Construction/Choices/Value.h"

namespace Build {

class Architect;

// The four options whose values name sheathing types; any other option has none.
enum SheathingKind : int32_t { WallSheathing, FloorSheathing, OnFloorSheathing, GroundFloorSheathing, NoSheathing };
extern const char* const SheathingKindNames[];

// A choice of a set: an ordered list of values of which one is selected.
class Option {
public:
    Option() = default;
    Option(int32_t set, const std::string& name, const std::string& text, Architect* owner);
    // A copy for a derived set.
    Option(const Option& other, int32_t newSet);

    Value& GetValue(int32_t value);
    const Value& GetValue(int32_t value) const;
    bool HasValue(int32_t value) const;
    // Choices::UnknownChoiceParameters for an option without values.
    const Value& GetCurrentValue() const;
    uint16_t GetValueCount() const { return static_cast<uint16_t>(m_values.size()); }

    // Selects the value of that id; the owning set re-validates, and with notify every
    // other set hears of it (message 110).
    void SelectValue(const Value& value, bool notify);
    void AddValue(const Value& value, bool isDefault);
    // The same value stays selected.
    void RemoveValue(int32_t value);
    void LockUnselectedValues();
    void Serialize(Tarnwick::Serializer& serializer, Architect* owner);

    int32_t GetId() const { return m_id; }
    int32_t GetSet() const { return m_set; }
    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    uint16_t GetSelectedIndex() const { return m_selected; }
    int32_t GetSheathingKind() const { return m_sheathingKind; }
    std::vector<Value>& GetValues() { return m_values; }
    const std::vector<Value>& GetValues() const { return m_values; }
    std::array<float, Value::ScoreCount>& GetWeights() { return m_weights; }
    const std::array<float, Value::ScoreCount>& GetWeights() const { return m_weights; }
    Architect* GetOwner() const { return m_owner; }
    void SetOwner(Architect* owner) { m_owner = owner; }

private:
    size_t IndexOf(int32_t value) const; // the value count when absent

    Architect* m_owner = nullptr;
    int32_t m_set = 0;
    int32_t m_id = 0;
    std::string m_text;
    uint16_t m_selected = 0;
    int32_t m_sheathingKind = NoSheathing;
    std::vector<Value> m_values;
    std::array<float, Value::ScoreCount> m_weights{};
};

} // namespace Build
