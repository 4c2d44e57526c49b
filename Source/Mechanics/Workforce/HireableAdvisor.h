#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "IReceiver.h"
#include "Mechanics/Workforce/AdvisorEffect.h"

namespace Build {

class AdvisorManager;

// An advisor the company can hire, one per advisor type at a time: his
// portrait and texts, salary and price, and the effects that act while he is
// hired. Subscribed while he lives, to repeat his repeated effects.
class HireableAdvisor : public Tarnwick::IReceiver {
public:
    struct Texts {
        std::string firstName, lastName, description, title, image;
    };

    HireableAdvisor(AdvisorManager& manager, int32_t type, int32_t id, bool isDefault, const Texts& texts,
                    int32_t salary, int32_t enterprisePoints);
    ~HireableAdvisor() override;
    HireableAdvisor(const HireableAdvisor&) = delete;
    HireableAdvisor& operator=(const HireableAdvisor&) = delete;

    void AddEffect(std::unique_ptr<AdvisorEffect> effect) { m_effects.push_back(std::move(effect)); }
    bool CanHire() const;
    bool CanDismiss() const;
    void Hire();
    void Dismiss();
    // The player pays his enterprise points; he is unlocked.
    void Buy();

    int32_t GetType() const { return m_type; }
    int32_t GetId() const { return m_id; }
    const Texts& GetTexts() const { return m_texts; }
    int32_t GetSalary() const { return m_salary; }
    int32_t GetEnterprisePoints() const { return m_enterprisePoints; }
    bool IsUnlocked() const { return m_unlocked; }
    bool IsDefault() const { return m_default; }
    bool IsHired() const { return m_hired; }
    const std::vector<std::unique_ptr<AdvisorEffect>>& GetEffects() const { return m_effects; }

    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

private:
    AdvisorManager* m_manager;
    int32_t m_type, m_id;
    Texts m_texts;
    int32_t m_salary, m_enterprisePoints;
    bool m_unlocked;
    bool m_default;
    bool m_hired = false;
    std::vector<std::unique_ptr<AdvisorEffect>> m_effects;
};

} // namespace Build
