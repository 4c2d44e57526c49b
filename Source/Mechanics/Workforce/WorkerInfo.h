#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include "Construction/Placeables/ISiteBuyable.h"
#include "IReceiver.h"
#include "Mechanics/Workforce/WorkerModifiers.h"
#include "Tools/Zobrel.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

class Worker;

// The record of one person of the company, candidate or hired: names, looks,
// career, speciality and rank, the 23 characteristics (experience, medals,
// salaries, motivation, coefficients), the modifier sets per range and, while
// he is on the site, his worker. While his worker is leaving or hurt the
// record hears the worker's arrival at the exit.
class WorkerInfo : public ISiteBuyable, public Tarnwick::IReceiver {
public:
    enum Characteristic : size_t {
        Experience,
        AbilityPoints,
        Bronze,
        Silver,
        Gold,
        SalaryMinimum,
        SalaryNormal,
        SalaryMaximum,
        MotivationAtMinimum,
        MotivationAtNormal,
        MotivationAtMaximum,
        CurrentSalary,
        CurrentMotivationCoefficient,
        BaseMotivation,
        Motivation,
        EffectiveMotivationCoefficient,
        Security,
        Quickness,
        Cleanliness,
        Education,
        Maintenance,
        Stamina,
        Quality,
        CharacteristicCount
    };
    enum Rank : int32_t { Apprentice, Journeyman, Master, NoRank };
    static const char* const RankNames[];
    using Attributes = Tarnwick::Zobrel::AttributeMap;

    // For a record that reads itself from a save.
    WorkerInfo();
    // From the attributes of a MAN element.
    explicit WorkerInfo(const Attributes& attributes);
    ~WorkerInfo() override;
    WorkerInfo(const WorkerInfo&) = delete;
    WorkerInfo& operator=(const WorkerInfo&) = delete;

    // The detail elements of the worker file.
    void ReadStars(const Attributes& attributes);
    void ReadSalary(const Attributes& attributes);
    void ReadCost(const Attributes& attributes);
    // Starts the set of the range anew and makes it the one the next elements fill.
    void ReadModifier(const Attributes& attributes);
    // Both need a MODIFIER first: a configuration error otherwise.
    void ReadCondition(const Attributes& attributes);
    void ReadCoefficients(const Attributes& attributes);

    void SetCareer(int32_t profession, const std::string& career, const std::string& speciality);
    void SetRank(int32_t rank, const std::string& name);

    // Negative values read as 0.
    float GetCharacteristic(size_t index) const;
    // Motivation dropping to 0 sends the advisor's message 1 and starts the
    // quit clock; notified, the medals and points go to the career profile.
    void SetCharacteristic(size_t index, float value, bool notify = false);
    // The range's multiplier while its conditions hold, else 1.
    float GetModifier(int32_t range, size_t index, const WorkerModifiers::ConditionTest& test) const;
    // Multiplies the eight values by the range's multipliers when its conditions hold.
    bool ApplyModifiers(int32_t range, std::array<float, 8>& values, const WorkerModifiers::ConditionTest& test) const;
    const std::map<int32_t, WorkerModifiers>& GetModifiers() const { return m_modifiers; }
    // Each filter empty or equal to the name.
    bool MatchesFilter(const std::string& first, const std::string& last) const;
    // 0 maximum, 1 normal, 2 minimum; any other level changes nothing.
    void SetSalaryLevel(int32_t level);
    int32_t GetSalaryLevel() const;

    // Experience of an employed worker: each XP_STEP (at least 1) of it is a
    // medal step, and his crew's chief, when another worker, gains
    // AP_COEFFICIENT of it as ability points.
    void AddExperience(uint32_t amount);
    // A journeyman below two gold medals and a master collect ability points,
    // a gold medal per AP_STEP at most once a call; anybody else loses his.
    void AddAbilityPoints(uint32_t amount);

    // Hired: employed, with his worker on the site (the worker actor at the
    // scene's entry when the scene makes actors). Dismissed: no longer
    // employed, his worker walks off to the exit and is forgotten there.
    void PutOnSite();
    void RemoveFromSite();
    // The human resources advisor's info message with the worker's name, except in a tutorial.
    void SendInfoMessage(int32_t id) const;
    uint32_t GetZeroMotivationTime() const { return m_zeroMotivationTime; }
    bool IsSubscribed() const { return m_subscribed; }
    void Subscribe();
    void Unsubscribe();
    // The worker at the exit (8): hidden while employed (away hurt), else gone.
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override { return id == 8; }

    Worker* GetWorker() const { return m_worker; }
    // The worker's actor is going (the level's actors are deleted): the record forgets it.
    void ForgetWorker(const Worker& worker) {
        if (m_worker == &worker) m_worker = nullptr;
    }
    bool IsEmployed() const { return m_employed; }
    const std::string& GetFirstName() const { return m_firstName; }
    const std::string& GetLastName() const { return m_lastName; }
    std::string GetFullName() const { return m_firstName + m_lastName; }
    const std::string& GetMesh() const { return m_mesh; }
    const std::string& GetProfile() const { return m_profile; }
    int32_t GetGender() const { return m_gender; }
    int32_t GetWorkerId() const { return m_workerId; }
    const std::string& GetDescriptionText() const { return m_description; }
    // Names, career (speciality) and rank on three lines, then the crew's name for a crew member.
    std::string GetDescription() const;
    const std::string& GetImage() const { return m_image; }
    int32_t GetProfession() const { return m_profession; }
    int32_t GetRank() const { return m_rank; }
    const std::string& GetCareerName() const { return m_careerName; }
    const std::string& GetSpecialityName() const { return m_specialityName; }
    const std::string& GetRankName() const { return m_rankName; }
    int16_t GetInitialCrew() const { return m_initialCrew; }
    bool IsCvColumn() const { return m_cvColumn; }
    int32_t GetWorkerGroup() const { return m_workerGroup; }

    // "WorkerInfo" ... "EndWorkerInfo"; a read record that is employed gets his worker.
    void Serialize(Tarnwick::Serializer& serializer) override;

private:
    WorkerModifiers& CurrentModifiers(const char* element);
    // A bronze medal, or a silver one once the bronze ones are all there, with the rank they give.
    void MedalStep(int32_t rankStep);
    // In a career, the profile's values of the characteristics first to last
    // replace those read; a change of one of the first five is kept there.
    void TakeFromProfile(size_t first, size_t last);
    void KeepInProfile(size_t index) const;
    void PostLevelUp();

    std::string m_mesh, m_profile;
    int32_t m_gender = 0;
    std::string m_firstName, m_lastName;
    int32_t m_workerId = 0;
    std::string m_description;
    std::array<float, CharacteristicCount> m_characteristics{};
    std::map<int32_t, WorkerModifiers> m_modifiers;
    WorkerModifiers* m_currentModifiers = nullptr;
    std::string m_image;
    int32_t m_profession = 19;
    int32_t m_rank = NoRank;
    std::string m_careerName, m_specialityName, m_rankName;
    bool m_employed = false;
    uint32_t m_zeroMotivationTime = 0;
    int16_t m_initialCrew = 0;
    // The worker: the actor (the graphics engine's once registered) or, without a scene, the owned one.
    Worker* m_worker = nullptr;
    std::unique_ptr<Worker> m_ownedWorker;
    bool m_subscribed = false;
    bool m_cvColumn = false;
    int32_t m_workerGroup = 0;
};

} // namespace Build
