#pragma once
#include <cstdint>
#include <string>
#include "Tools/Zobrel.h"

namespace Build {

class AdvisorManager;

// One effect of a hireable advisor, applied while he is hired (again every
// `repetition` working days when it has one): a value or a "minimum,range"
// pair for a kind named by the element's type.
class AdvisorEffect {
public:
    using Attributes = Tarnwick::Zobrel::AttributeMap;

    // Reads type (by the vocabulary), subtype, value and repetition.
    AdvisorEffect(const Attributes& attributes, const char* const* vocabulary);
    virtual ~AdvisorEffect() = default;

    virtual int32_t GetKind() const = 0;
    // Stores the current game time as the last application first.
    void Apply(AdvisorManager& manager);
    virtual void Undo(AdvisorManager& manager) = 0;
    virtual bool CanApply(AdvisorManager& manager) const {
        (void)manager;
        return true;
    }
    virtual bool CanUndo(AdvisorManager& manager) const {
        (void)manager;
        return true;
    }

    const std::string& GetType() const { return m_type; }
    const std::string& GetSubtype() const { return m_subtype; }
    float GetValue() const { return m_value; }
    int16_t GetMinimum() const { return m_minimum; }
    int16_t GetRange() const { return m_range; }
    int32_t GetRepetition() const { return m_repetition; }
    bool IsOnce() const { return m_once; }
    uint32_t GetLastApplication() const { return m_lastApplication; }
    int32_t GetKindIndex() const { return m_kindIndex; }
    // Minimum plus a draw below the range; the minimum alone for a range of 0 or less.
    int32_t Draw() const;

protected:
    virtual void DoApply(AdvisorManager& manager) = 0;

private:
    std::string m_type, m_subtype;
    float m_value = 0.0f;
    int16_t m_minimum = 0, m_range = 0;
    int32_t m_repetition = 0;
    bool m_once = true;
    uint32_t m_lastApplication = 0;
    int32_t m_kindIndex = 0;
};

// Sets every crew's advisor coefficient of its kind (security ... maintenance).
class CrewCoeffEffect : public AdvisorEffect {
public:
    explicit CrewCoeffEffect(const Attributes& attributes);
    int32_t GetKind() const override { return 0; }
    void Undo(AdvisorManager& manager) override;

protected:
    void DoApply(AdvisorManager& manager) override;
};

// Opens, in the running level's availability registry, the catalogue models
// of its kind (workergroup, vehicle, bonus) named by its subtype ("all": every
// one), and closes them again when undone. Without a level it does nothing.
class UnlockEffect : public AdvisorEffect {
public:
    static const char* const KindNames[];
    explicit UnlockEffect(const Attributes& attributes);
    int32_t GetKind() const override { return 1; }
    void Undo(AdvisorManager& manager) override;
    // Not while a model it would close may not be locked (a rented machine's, a hired group's).
    bool CanUndo(AdvisorManager& manager) const override;

protected:
    void DoApply(AdvisorManager& manager) override;
};

// Cost multipliers, extra building floors, cash, time and materials that no
// longer perish.
class MiscEffect : public AdvisorEffect {
public:
    enum Kind : int32_t { Cost, HeightLimitation, Cash, Time, MaterialNotPerishable };
    static const char* const KindNames[];
    explicit MiscEffect(const Attributes& attributes);
    int32_t GetKind() const override { return 2; }
    void Undo(AdvisorManager& manager) override;
    bool CanApply(AdvisorManager& manager) const override;
    bool CanUndo(AdvisorManager& manager) const override;

protected:
    void DoApply(AdvisorManager& manager) override;
};

} // namespace Build
