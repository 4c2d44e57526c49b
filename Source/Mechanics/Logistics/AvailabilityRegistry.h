#pragma once
#include <array>
#include <list>
#include <string>
#include "Core/GameTime.h"
#include "IReceiver.h"

namespace Build {

class ModelBase;

// The level's registry of catalogue models: each model it holds stands on
// the available list of its key or on a waiting list (the undated one for
// models unlocked on demand, the dated one of its key for models waiting for
// their date). It opens the dated models at the level's start and as the
// game hours pass, and opens or closes models of a key by name on demand. The
// newest registry alive is the running level's; it listens to the
// messenger while it lives. It never owns the models.
class AvailabilityRegistry : public Tarnwick::IReceiver {
public:
    static constexpr size_t KindCount = 3;
    using Models = std::list<ModelBase*>;
    // The name that matches every model of a key.
    static constexpr const char* AllModels = "all";

    AvailabilityRegistry();
    ~AvailabilityRegistry() override;
    AvailabilityRegistry(const AvailabilityRegistry&) = delete;
    AvailabilityRegistry& operator=(const AvailabilityRegistry&) = delete;

    // The running level's registry; null between levels.
    static AvailabilityRegistry* GetCurrent();

    // A locked model waits (and is marked registered), an unlocked one is
    // available; nothing is posted.
    void Add(ModelBase& model);
    // Off every list that holds it, so that no list keeps a destroyed model.
    void Remove(ModelBase& model);
    // From its waiting list to the available list of its key, posting 106.
    void Unlock(ModelBase& model);
    // The waiting models of the key that bear the name ("all": every one),
    // undated ones first, become available (106 each).
    void UnlockByName(int32_t key, const std::string& name);
    // The available models of the key that bear the name ("all": every one)
    // wait again on the list of their unlock kind (105 each).
    void LockByName(int32_t key, const std::string& name);
    // False while an available model of the key with that name may not be
    // locked (a vehicle model of which a machine is rented).
    bool CanLock(int32_t key, const std::string& name) const;
    // Opens the dated models whose date the time has reached.
    void CheckDates(const GameTime& now);

    const Models& GetAvailable(int32_t key) const { return m_available.at(size_t(key)); }
    const Models& GetWaiting(int32_t key) const { return m_waiting.at(size_t(key)); }
    const Models& GetGeneralWaiting() const { return m_generalWaiting; }

    // 1 (level started): the dates of time 0; 81 (a game hour): the message's time.
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

private:
    Models* WaitingListOf(const ModelBase& model);

    std::array<Models, KindCount> m_available;
    std::array<Models, KindCount> m_waiting;
    Models m_generalWaiting;
};

} // namespace Build
