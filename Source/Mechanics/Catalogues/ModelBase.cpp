/*
 * Keeps the lock state and unlock date of one catalogue model and posts a message when it is
 * locked or unlocked. The unlock kind and the lock flag kept here decide on which list the
 * availability registry puts the model, and a model read from a save is handed to that registry at
 * once. Locking and unlocking change only the model itself; moving it between lists is the
 * registry's part.
 */
#include "Mechanics/Catalogues/ModelBase.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Mechanics/Logistics/AvailabilityRegistry.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Messenger.h"
#include "Serializer.h"
#include "Tools/Toolbox.h"

namespace Build {

namespace {
// The position in this table is the result of the lookup, so the first three names must stand in
// the order of ModelBase::Kind: "vehicle" gives 1, as Vehicle does.
const char* const ModelKindNames[] = {"workergroup", "vehicle", "bonus", "end"};
} // namespace

int32_t ModelKindFromName(const std::string& name) { return Toolbox::GetEnumFromString(ModelKindNames, name); }

void ModelBase::SetUnlockDate(const GameTime& date) {
    m_unlockDate = date;
    m_unlockKind = ByDate;
    m_openFromStart = false;
}

// A date given by the project wins, even a date of 0, and makes the result false. If the type is
// locked by default and has no date, nothing is set and the result is the flag the model already
// had.
bool ModelBase::TakeProjectAvailability(const std::string& type, int32_t id) {
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    uint32_t date = 0;
    if (project && project->GetUnlockDate(type, id, date))
        SetUnlockDate(GameTime(date));
    else if (!project || !project->IsLockedByDefault(type))
        SetOpenFromStart(true);
    return m_openFromStart;
}

void ModelBase::Unlock() {
    // The flag changes before the post, so that a receiver asking IsLocked gets the new state.
    m_locked = false;
    PointerMessage unlocked(MSG_MODEL_UNLOCKED, this);
    Tarnwick::Messenger::GetInstance().Post(unlocked);
}

void ModelBase::Lock() {
    m_locked = true;
    PointerMessage locked(MSG_MODEL_LOCKED, this);
    Tarnwick::Messenger::GetInstance().Post(locked);
}

void ModelBase::Serialize(Tarnwick::Serializer& serializer) {
    serializer.SerializeByte(m_locked);
    m_unlockDate.Serialize(serializer);
    serializer.SerializeByte(m_registered);
    serializer.SerializeInt(m_unlockKind);
    serializer.SerializeByte(m_openFromStart);
    if (!serializer.IsReading()) return;
    // The registry picks a list from the lock flag and the unlock kind, so both must be read, and
    // the kind checked, before Add. A locked model of another kind would land on no list.
    if (m_unlockKind != OnDemand && m_unlockKind != ByDate)
        serializer.Refuse("The unlock kind " + std::to_string(m_unlockKind) + " of a catalogue model, which is none,");
    if (AvailabilityRegistry* registry = AvailabilityRegistry::GetCurrent()) registry->Add(*this);
}

} // namespace Build
