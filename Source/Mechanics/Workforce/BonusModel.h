#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "Construction/Placeables/ISiteBuyable.h"
#include "Mechanics/Catalogues/ModelBase.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// An item the player buys for a crew: it multiplies the crew's eight working
// coefficients, may cancel one kind of weather and may stand for a meeting
// order. A catalogue model: the running level's registry opens and closes it.
class BonusCatalog;

class BonusModel : public ModelBase, public ISiteBuyable {
public:
    static constexpr int32_t NoType = 12;
    static constexpr int32_t NoMeeting = 10;
    static const char* const TypeNames[];
    static const char* const WeatherNames[];
    using Coefficients = std::array<float, 8>;

    BonusModel();
    BonusModel(int32_t id, int32_t type, bool uniqueByCrew);
    // Off the running level's registry, so that none of its lists keeps it.
    ~BonusModel() override;
    BonusModel(const BonusModel&) = default;
    BonusModel& operator=(const BonusModel&) = default;

    int32_t GetModelKind() const override { return Bonus; }
    static const char* GetCategoryName() { return "bonus"; }
    std::string GetTypeName() const override { return GetCategoryName(); }
    // Models are named by their bonus type.
    bool MatchesName(const std::string& name) const override { return IsOfType(name); }
    // A bonus that a crew holds (the reserve's aside) stays open: its catalogue knows.
    bool CanBeLocked() const override;
    void SetCatalogue(const BonusCatalog* catalogue) { m_catalogue = catalogue; }
    bool IsOfType(const std::string& typeName) const;
    bool IsMeeting() const { return m_meetingType != NoMeeting; }
    // The first weather (0 rainy to 3 heat wave) it cancels; 4 and false for none.
    bool GetCancelledWeather(int32_t& weather) const;

    int32_t GetId() const { return m_id; }
    int32_t GetType() const { return m_type; }
    bool IsUniqueByCrew() const { return m_uniqueByCrew; }
    const std::string& GetText() const { return m_text; }
    const std::string& GetDescription() const { return m_description; }
    const std::string& GetForegroundImage() const { return m_foregroundImage; }
    const std::string& GetBackgroundImage() const { return m_backgroundImage; }
    int32_t GetMeetingType() const { return m_meetingType; }
    const Coefficients& GetCoefficients() const { return m_coefficients; }

    void SetTexts(const std::string& text, const std::string& description, const std::string& foreground,
                  const std::string& background);
    void SetMeetingType(int32_t type) { m_meetingType = type; }
    void SetCoefficient(size_t slot, float value) { m_coefficients.at(slot) = value; }
    void CancelWeather(size_t weather) { m_cancelledWeathers.at(weather) = 1; }

    // The model base, the credits, then "BonusModel_Begin" ... "BonusModel_End";
    // cancelled weathers are not saved.
    void Serialize(Tarnwick::Serializer& serializer) override;

private:
    int32_t m_id = 0;
    int32_t m_type = NoType;
    bool m_uniqueByCrew = false;
    std::string m_text, m_description, m_foregroundImage, m_backgroundImage;
    int32_t m_meetingType = NoMeeting;
    Coefficients m_coefficients;
    std::array<uint8_t, 4> m_cancelledWeathers{};
    const BonusCatalog* m_catalogue = nullptr;
};

} // namespace Build
