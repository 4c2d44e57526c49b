#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "Construction/Choices/Option.h"
#include "IReceiver.h"

namespace Build {

class Architect;

// A named group of options: one per sector type, and the building's own sets
// ("Structure", "Exterior", "foundation"). Every set but the one of the empty name
// listens for selection changes elsewhere (message 110) and re-validates its own
// selections, so that none keeps a value whose conditions no longer hold.
class ChoiceSet : public Tarnwick::IReceiver {
public:
    // A cascade of re-validations that selects more values than this is taken as
    // conditions that keep undoing each other, and stops.
    static constexpr int CascadeSelectionBudget = 1000;

    ChoiceSet() = default;
    ChoiceSet(const std::string& name, Architect* owner);
    // Derivation: the base's options under the new set's id, selections and locks kept.
    ChoiceSet(const ChoiceSet& base, const std::string& newName);
    ChoiceSet(const ChoiceSet& other);
    ChoiceSet& operator=(const ChoiceSet& other);
    ~ChoiceSet() override;

    Option& GetOption(int32_t option);
    const Option& GetOption(int32_t option) const;
    bool HasOption(int32_t option) const;
    void AddOption(const Option& option) { m_options.push_back(option); }
    void RemoveOption(int32_t option);

    // Once: locks every value but the selected ones and posts message 111.
    void Lock();
    // The foundation rules on the "foundation" set, then every option whose selection
    // is not available takes its first available value; message 112 after the
    // "foundation" and "Structure" sets.
    void Revalidate();
    void OnOptionChanged(Option& option);

    void HandleMessage(const Tarnwick::Message& message) override;
    float GetPriority(unsigned) const override { return 0.0f; }
    bool IsInterestedIn(unsigned id) const override;

    void Serialize(Tarnwick::Serializer& serializer, Architect* owner);

    int32_t GetId() const { return m_id; }
    bool IsDerived() const { return m_derived; }
    bool IsLocked() const { return m_locked; }
    std::vector<Option>& GetOptions() { return m_options; }
    const std::vector<Option>& GetOptions() const { return m_options; }
    Architect* GetOwner() const { return m_owner; }

private:
    void UpdateSubscription();
    void ApplyFoundationRules();
    // One walk over the options; false when the cascade's budget ran out.
    bool SelectAvailableValues();
    void StopCascade();

    Architect* m_owner = nullptr;
    int32_t m_id = 0;
    bool m_derived = false;
    bool m_locked = false;
    std::vector<Option> m_options;
    bool m_subscribed = false;
    bool m_revalidating = false;
    bool m_revalidateAgain = false;
};

} // namespace Build
