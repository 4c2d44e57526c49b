#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include "Tools/Zobrel.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class AvailabilityRegistry;
class BonusModel;
class CrewManagement;

// The bonus models by id, read from the bonus file once a level starts and
// saved with the game. Made on first use.
class BonusCatalog {
public:
    static constexpr const char* FileName = "Data/Configuration/BonusModel.xml";
    using Attributes = Tarnwick::Zobrel::AttributeMap;
    using Models = std::map<int32_t, std::shared_ptr<BonusModel>>;

    static BonusCatalog& GetInstance();
    // Deletes the catalogue; the next use makes a new one.
    static void DeleteInstance();

    void Read(const std::string& fileName);
    bool IsLoaded() const { return m_loaded; }
    // At the level's start: every model joins the registry, and those open
    // from the start are announced there (106).
    void RegisterAll(AvailabilityRegistry& registry);
    // The running level's crews (null between levels), which say whether a bonus is in use.
    void SetCrewManagement(CrewManagement* crews) { m_crews = crews; }
    // Whether a crew other than the reserve holds the bonus.
    bool IsInUse(int32_t id) const;
    // Throws for an id the file did not give.
    const BonusModel& GetBonus(int32_t id) const;
    const BonusModel* FindBonus(int32_t id) const;
    const Models& GetModels() const { return m_models; }
    static int32_t GetTypeId(const std::string& typeName);

    void ReadBonusType(const Attributes& attributes);
    void ReadBonus(const Attributes& attributes);
    void ReadCoefficient(const Attributes& attributes);
    void ReadMeeting(const Attributes& attributes);
    void ReadWeatherEffect(const Attributes& attributes);

    // "MapCollection", per model its id, a none byte and its section, "EndMapCollection".
    void Serialize(Tarnwick::Serializer& serializer);

private:
    BonusModel& Current(const char* element);

    Models m_models;
    int32_t m_currentType = 12;
    bool m_currentUnique = false;
    int32_t m_currentId = 0;
    bool m_hasCurrent = false;
    bool m_loaded = false;
    CrewManagement* m_crews = nullptr;
};

} // namespace Build
