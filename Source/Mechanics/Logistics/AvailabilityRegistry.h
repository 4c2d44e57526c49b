#pragma once
#include <array>
#include <list>
#include <string>
#include "IReceiver.h"

namespace Build {

class ModelBase;

// The level's registry of catalogue models: each model it holds stands on
// the available list of its kind or on a waiting list (the general one for
// models unlocked on demand, the one of its kind for models waiting for
// their date). It unlocks the dated models at the level's start and as the
// game hours pass, and locks or unlocks models of a kind on demand. The
// newest registry alive is the running level's; it listens to the
// messenger while it lives.
class AvailabilityRegistry : public Tarnwick::IReceiver {
public:
    static constexpr size_t KindCount = 3;
    using Models = std::list<ModelBase*>;

    AvailabilityRegistry();
    ~AvailabilityRegistry() override;
    AvailabilityRegistry(const AvailabilityRegistry&) = delete;
    AvailabilityRegistry& operator=(const AvailabilityRegistry&) = delete;

    // The running level's registry; null between levels.
    static AvailabilityRegistry* GetCurrent();

    // A locked model waits (and is marked registered), an unlocked one is
    // available; nothing is posted.
    void Add(ModelBase& model);
    // Off the waiting lists; the available lists keep it.
    void Remove(ModelBase& model);
    // From its waiting list to the available list of its kind, posting 106.
    void Unlock(ModelBase& model);
    // On demand: the waiting models of the kind (all, or those that match the
    // name) become available, or the available ones wait again (105).
    void UnlockKind(int32_t kind, const std::string& name = std::string());
    void LockKind(int32_t kind, const std::string& name = std::string());

    const Models& GetAvailable(int32_t kind) const { return m_available.at(size_t(kind)); }
    const Models& GetWaiting(int32_t kind) const { return m_waiting.at(size_t(kind)); }
    const Models& GetGeneralWaiting() const { return m_generalWaiting; }

    // 1 (level started): the dated models of date 0; 81 (a game hour): those
    // whose date the hour reached.
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;

private:
    Models& WaitingListOf(const ModelBase& model);
    void UnlockDue(uint32_t seconds, bool onlyDateZero);

    std::array<Models, KindCount> m_available;
    std::array<Models, KindCount> m_waiting;
    Models m_generalWaiting;
    AvailabilityRegistry* m_previous = nullptr;
};

} // namespace Build
