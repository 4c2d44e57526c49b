#pragma once
#include <cstdint>
#include <string>
#include "Core/GameTime.h"

namespace Tarnwick {
class Serializer;
}

namespace Build {

// The base of what the catalogues offer to hire, rent or buy (profession,
// vehicle and bonus models): whether the model is locked, from which game
// date it unlocks, and the messages that tell the interface when it becomes
// available (106) or stops being so (105). Only the availability registry
// locks and unlocks models.
class ModelBase {
public:
    enum Kind : int32_t { WorkerGroup = 0, Vehicle = 1, Bonus = 2 };
    // Unlock kind 0 waits on the registry's general list until unlocked on
    // demand; 1 waits on the list of its kind for its unlock date.
    enum UnlockKind : uint32_t { OnDemand = 0, ByDate = 1 };

    ModelBase() = default;
    virtual ~ModelBase() = default;

    virtual int32_t GetModelKind() const = 0;
    virtual std::string GetTypeName() const = 0;
    virtual bool MatchesName(const std::string& name) const = 0;
    // Whether the registry may lock the model now; the base always may.
    virtual bool CanBeLocked() const { return true; }
    // Locked, unlock date, registered, unlock kind, open from start; a model
    // read goes to the running level's registry. No marks of its own.
    virtual void Serialize(Tarnwick::Serializer& serializer);
    // Each posts its message, also when the model was already in that state.
    virtual void Unlock();
    virtual void Lock();

    // The model waits for the date; it is no longer open from the start.
    void SetUnlockDate(const GameTime& date);
    // The current project's word on the model of that type and id: dated, or
    // open from the start unless the project locks the type by default (no
    // project: open). True when open from the start.
    bool TakeProjectAvailability(const std::string& type, int32_t id);

    bool IsLocked() const { return m_locked; }
    const GameTime& GetUnlockDate() const { return m_unlockDate; }
    bool IsRegistered() const { return m_registered; }
    void SetRegistered(bool registered) { m_registered = registered; }
    uint32_t GetUnlockKind() const { return m_unlockKind; }
    bool IsOpenFromStart() const { return m_openFromStart; }
    void SetOpenFromStart(bool open) { m_openFromStart = open; }

protected:
    ModelBase(const ModelBase&) = default;
    ModelBase& operator=(const ModelBase&) = default;
    // A catalogue may make a model that is open before any registry knows it.
    void SetLocked(bool locked) { m_locked = locked; }

private:
    bool m_locked = true;
    GameTime m_unlockDate;
    bool m_registered = false;
    uint32_t m_unlockKind = OnDemand;
    bool m_openFromStart = false;
};

// The index of a model kind's name: "workergroup", "vehicle", "bonus"; throws
// Toolbox::ConversionError for another.
int32_t ModelKindFromName(const std::string& name);

} // namespace Build
