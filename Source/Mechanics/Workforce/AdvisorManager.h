#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "IReceiver.h"
#include "Mechanics/Workforce/HireableAdvisor.h"
#include "Tools/Zobrel.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class CrewManagement;

// The hireable advisors per advisor type, read from the advisors' file once:
// it hires and dismisses them (one hired per type, the type's default when no
// other is), charges their salaries at every collection and saves which are hired.
class AdvisorManager : public Tarnwick::IReceiver {
public:
    static constexpr const char* FileName = "Data/Configuration/Advisors.xml";
    using Attributes = Tarnwick::Zobrel::AttributeMap;
    using Advisors = std::vector<std::shared_ptr<HireableAdvisor>>;

    AdvisorManager() = default;
    ~AdvisorManager() override;
    AdvisorManager(const AdvisorManager&) = delete;
    AdvisorManager& operator=(const AdvisorManager&) = delete;

    // Reads the file when no advisor is known yet (hiring the defaults), then subscribes.
    void Load(const std::string& fileName = FileName);
    // Unsubscribes; Load subscribes again.
    void Deactivate();
    // Forgets every advisor (each leaves the messenger); the next Load reads the file again.
    void Clear();
    // The level's crews, whose coefficients the advisors set; null between levels.
    void SetCrewManagement(CrewManagement* crews) { m_crews = crews; }
    CrewManagement* GetCrewManagement() const { return m_crews; }

    bool IsEmpty() const { return m_advisors.empty(); }
    const std::map<int32_t, Advisors>& GetAdvisors() const { return m_advisors; }
    // Each throws a configuration error when the type has no such advisor.
    HireableAdvisor& GetAdvisor(int32_t type, int32_t id) const;
    HireableAdvisor& GetDefaultAdvisor(int32_t type) const;
    HireableAdvisor& GetHiredAdvisor(int32_t type) const;
    bool FindHired(int32_t type, HireableAdvisor*& advisor) const;
    // The type's hired advisor is dismissed (109) before this one is hired (108).
    void HireAdvisor(HireableAdvisor& advisor);
    void DismissToDefault(HireableAdvisor& advisor);

    void ReadType(const Attributes& attributes);
    void ReadAdvisor(const Attributes& attributes);
    void ReadUI(const Attributes& attributes);
    void ReadCost(const Attributes& attributes);
    void ReadEffect(std::unique_ptr<AdvisorEffect> effect);

    // Without marks: per type its number and a byte per advisor (hired and not
    // the default), then the flag. Reading reads the file again first.
    void Serialize(Tarnwick::Serializer& serializer);
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

private:
    void Read(const std::string& fileName);
    void CompleteAdvisor();

    std::map<int32_t, Advisors> m_advisors;
    uint8_t m_flag = 0;
    std::string m_fileName = FileName;
    int32_t m_currentType = 6;
    bool m_currentDefault = false;
    int32_t m_currentId = 0;
    HireableAdvisor::Texts m_currentTexts;
    std::shared_ptr<HireableAdvisor> m_completing;
    CrewManagement* m_crews = nullptr;
};

} // namespace Build
