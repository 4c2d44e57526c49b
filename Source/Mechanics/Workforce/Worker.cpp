/*
 * Keeps a hired worker's availability, injury, rejoining and leaving, and computes his
 * coefficients and morale from his crew and his record. Availability gates the rest: becoming free
 * triggers a postponed rejoin or an offer of work, and only a free worker leaves. Asking for it is
 * not passive, since the query also ends an injury whose time is up. UpdateCoefficients writes the
 * motivation coefficient that UpdateMorale then turns into motivation. Injury, recovery, quitting
 * and new morale are posted as messages, and the crew is looked up afresh each time rather than
 * stored.
 */
#include "Mechanics/Workforce/Worker.h"
#include <algorithm>
#include "Animatronics.h"
#include "BaseActor.h"
#include "Core/GameTimeSource.h"
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/WorkerMessage.h"
#include "Entities/ActorServices.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Mechanics/Workforce/MoraleLock.h"
#include "Mechanics/Workforce/WorkerInfo.h"
#include "Messenger.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "Settings.h"

namespace Build {

namespace {
constexpr int32_t WasteCategory = 5, NoLoadCategory = 6;
const char* const MoralKey = "SETTINGS/GAMEPLAY/MORAL/";

float Moral(const char* name, float defaultValue) {
    return Tarnwick::Settings::GetInstance().GetFloat(std::string(MoralKey) + name, defaultValue);
}

void PostWorker(unsigned id, Worker& worker) {
    WorkerMessage message(id);
    // GetRecord dereferences its pointer, so a worker without a record is announced without a
    // name.
    if (worker.HasRecord()) message.SetName(worker.GetRecord().GetFullName());
    message.SetWorker(&worker);
    Tarnwick::Messenger::GetInstance().Post(message);
}
} // namespace

// Null when the services hold no crew management; the callers here check for it.
Crew* Worker::FindCrew() const {
    CrewManagement* crews = ActorServices::Get().crews;
    return crews ? crews->FindCrewOfMember(this) : nullptr;
}

bool Worker::IsAvailable() const {
    if (!m_available) return false;
    // The cast is needed because this question can change the worker: once his time is up he
    // recovers here, and the recovery message goes out from within the query.
    if (const_cast<Worker*>(this)->UpdateHurtState()) return false;
    if (const CrewMember* vehicle = GetVehicle(); vehicle && !vehicle->IsAvailable()) return false;
    return IsElementInterruptible();
}

void Worker::SetAvailable(bool available) {
    // Setting the same value again does nothing, so the crew hears of real changes only.
    if (available == m_available) return;
    m_available = available;
    Crew* crew = FindCrew();
    if (!crew) return;
    // A worker free again walks back to his crew, or his crew asks for the work
    // he may take next: nothing else offers the next sub-task of his tile.
    if (available && m_waitingToRejoin)
        StartRejoinWalk(*crew);
    else if (available)
        crew->NotifyRallyPoint();
    // A busy worker still waiting to rejoin stops here, so no place is released for him.
    if (m_waitingToRejoin) return;
    if (available)
        crew->SendToRally(*this);
    else
        crew->ReleaseLayaboutPlace(*this);
}

Tarnwick::Vector3D<float> Worker::GetPosition() const {
    // With an actor, its position is the true one and m_position is ignored.
    if (const Tarnwick::BaseActor* actor = GetActor()) {
        const auto p = const_cast<Tarnwick::BaseActor*>(actor)->GetPosition();
        return {p.x, p.y, p.z};
    }
    return m_position;
}

void Worker::RejoinCrew(Crew& crew) {
    // An unavailable worker only gets the flag, which SetAvailable reads when he is set free
    // again.
    if (IsAvailable())
        StartRejoinWalk(crew);
    else
        m_waitingToRejoin = true;
}

void Worker::StartRejoinWalk(Crew& crew) {
    m_waitingToRejoin = false;
    // Set around CountArrival, so CheckLeave keeps him while the crew handles his arrival.
    m_rejoining = true;
    // Nobody walks without a body: he is back with his crew at once.
    crew.CountArrival();
    m_rejoining = false;
}

bool Worker::CheckLeave() {
    if (!m_record) return false;
    // A worker no longer employed needs no motivation check: he goes once marked, free and not
    // rejoining.
    if (!m_record->IsEmployed()) return IsAvailable() && !m_rejoining && m_mustLeave;
    if (m_rejoining || m_record->GetCharacteristic(WorkerInfo::Motivation) > 0) return false;
    const uint32_t since = GameTimeSource::Now() - GameTime(m_record->GetZeroMotivationTime());
    // The delay must be exceeded: 144000 s after the record's zero-motivation time he stays, at
    // 144001 he quits if free.
    if (since <= QuitDelay || !IsAvailable()) return false;
    // A worker without a body is deleted by his dismissal: only the record,
    // which stays with the candidates, is used after it.
    WorkerInfo& record = *m_record;
    WorkerMessage quits(MSG_DISMISS_WORKER);
    quits.SetName(record.GetFullName());
    Tarnwick::Messenger::GetInstance().Post(quits);
    record.SendInfoMessage(2);
    return true;
}

void Worker::SetHurt(Tarnwick::Sequence& sequence) {
    m_hurt = true;
    GameTime until = GameTimeSource::Now();
    // HurtDuration is 86400 s, so an accident at second 100000 lasts until 186400.
    until.AddSeconds(HurtDuration);
    m_hurtUntil = until.GetSeconds();
    if (Tarnwick::BaseActor* actor = GetActor()) {
        auto* element =
            new Tarnwick::SequenceElement(actor, Tarnwick::BaseActor::AnimationElement, Tarnwick::Properties());
        // A table that lacks the hurt animation throws; the element then goes into the sequence
        // without an override.
        if (const Tarnwick::Animatronics* table = actor->GetAnimatronics()) try {
                element->SetInt(Tarnwick::BaseActor::AnimationOverride,
                                int32_t(table->GetAnimationId("upright", "hurt", "hurt")));
            } catch (const Tarnwick::Animatronics::UnknownAnimationException&) {}
        sequence.AddElement(element);
    }
    if (m_record) m_record->Subscribe();
    PostWorker(MSG_WORKER_ARRIVED, *this);
}

bool Worker::UpdateHurtState() {
    if (!m_hurt) return false;
    // The end is exclusive: at exactly m_hurtUntil he recovers.
    if (m_hurtUntil > GameTimeSource::Now().GetSeconds()) return true;
    // Cleared before the message is posted, so a receiver that asks for his availability does not
    // start a second recovery.
    m_hurt = false;
    if (m_record && m_record->IsSubscribed()) {
        m_record->Unsubscribe();
        if (Tarnwick::BaseActor* actor = GetActor()) actor->SetVisible(true);
    }
    PostWorker(MSG_WORKER_LEFT, *this);
    return false;
}

int32_t Worker::QuantityLeftBehind(int32_t quantity) const {
    const float cleanliness = m_record ? m_record->GetCharacteristic(WorkerInfo::Cleanliness) : 0.0f;
    // A quantity of 10 at cleanliness 1.5 leaves 6 (6.67 truncated). The test also keeps the
    // division away from zero.
    return cleanliness > 0 ? int32_t(float(quantity) / cleanliness) : quantity;
}

void Worker::UpdateCoefficients(bool levelBonus) {
    if (!m_record) return;
    Crew* crew = FindCrew();
    // Without a crew there are no values to scale, so only morale is refreshed; a crew without a
    // chief leaves both coefficients and morale as they were.
    if (!crew) {
        UpdateMorale();
        return;
    }
    const Worker* chief = crew->GetChief();
    if (!chief) return;
    WorkerInfo& record = *m_record;
    const Crew::Coefficients& crewValues = crew->GetEffectiveCoefficients();
    // The worker's own modifier for a slot; the crew decides whether each condition attached to it
    // holds for him.
    auto multiplier = [&](size_t index) {
        return record.GetModifier(0, index, [&](const WorkerModifierCondition& condition) {
            return crew->HoldsCondition(*this, condition);
        });
    };
    const float w = record.GetCharacteristic(WorkerInfo::Bronze) + record.GetCharacteristic(WorkerInfo::Silver);
    const WorkerInfo& boss = chief->GetRecord();
    const float c = boss.GetCharacteristic(WorkerInfo::Bronze) + boss.GetCharacteristic(WorkerInfo::Silver);
    // Bronze and silver add 0.1 each to a base of 0.4: two medals and the specialist bonus give
    // 0.7. Education uses the chief's medals instead, without that bonus.
    const float kWorker = (w + (levelBonus ? 1.0f : 0.0f)) * 0.1f + 0.4f;
    const float kChief = 0.4f + 0.1f * c;
    using M = WorkerModifiers;
    auto set = [&](size_t characteristic, size_t slot, float k) {
        record.SetCharacteristic(characteristic, crewValues[slot] * multiplier(slot) * k, false);
    };
    set(WorkerInfo::Security, M::Security, kWorker);
    set(WorkerInfo::Quickness, M::Quickness, kWorker);
    set(WorkerInfo::Cleanliness, M::Cleanliness, kWorker);
    set(WorkerInfo::Education, M::Education, kChief);
    set(WorkerInfo::Maintenance, M::Maintenance, kWorker);
    // Stamina is the crew's value as it stands, with neither modifier nor medal factor.
    record.SetCharacteristic(WorkerInfo::Stamina, crewValues[M::Stamina], false);
    set(WorkerInfo::Quality, M::Quality, kWorker);
    // Must be stored before UpdateMorale, which reads it back. The medal factor plays no part
    // here.
    record.SetCharacteristic(WorkerInfo::EffectiveMotivationCoefficient,
                             crewValues[M::Motivation] *
                                 record.GetCharacteristic(WorkerInfo::CurrentMotivationCoefficient) *
                                 multiplier(M::Motivation),
                             false);
    UpdateMorale();
}

void Worker::UpdateMorale() {
    if (!m_record) return;
    WorkerInfo& record = *m_record;
    const ActorServices& services = ActorServices::Get();
    // A locked morale replaces the whole calculation, and no change message is posted.
    if (const MoraleLock& lock = MoraleLock::Get(); lock.on) {
        record.SetCharacteristic(WorkerInfo::Motivation, lock.percentage, true);
        return;
    }
    float m = record.GetCharacteristic(WorkerInfo::BaseMotivation);
    if (services.floorMorale) m += services.floorMorale(GetPosition());
    // Level 0 earns the bonus and level 2 the malus; other levels change nothing.
    const int32_t level = record.GetSalaryLevel();
    if (level == 0) m += Moral("BONUS_MAX_SALARY", 10.0f);
    if (level == 2) m -= Moral("MALUS_MIN_SALARY", 10.0f);
    if (Crew* crew = FindCrew()) {
        m += crew->GetWeatherModifier(services.weatherKind ? services.weatherKind() : -1);
        // The chief is not measured against himself, so he gets neither a leader malus nor the
        // star bonus.
        if (const Worker* chief = crew->GetChief(); chief && chief != this) {
            const WorkerInfo& boss = chief->GetRecord();
            // No rank (3) counts as the highest.
            if (boss.GetRank() < record.GetRank()) {
                m -= Moral("MALUS_LEADER_INF", 10.0f);
            } else if (boss.GetRank() == record.GetRank()) {
                // At equal rank silver decides, and bronze only on a silver tie: 2 silver each,
                // with 3 bronze against the chief's 1, costs the smaller malus.
                const float silver = record.GetCharacteristic(WorkerInfo::Silver);
                const float bossSilver = boss.GetCharacteristic(WorkerInfo::Silver);
                if (silver > bossSilver || (silver == bossSilver && record.GetCharacteristic(WorkerInfo::Bronze) >
                                                                         boss.GetCharacteristic(WorkerInfo::Bronze)))
                    m -= Moral("MALUS_LEADER_ALMOST_EQUAL", 5.0f);
            }
            m += Moral("BONUS_LEADER_STAR", 10.0f) * boss.GetCharacteristic(WorkerInfo::Gold);
        }
        // Load weighs only on a worker in a crew: category 6 costs nothing, 5 the junk malus, any
        // other the ordinary one.
        const int32_t load = GetLoadCategory();
        if (load == WasteCategory)
            m -= Moral("MALUS_CARRYING_JUNK", 10.0f);
        else if (load != NoLoadCategory)
            m -= Moral("MALUS_CARRYING_STUFF", 10.0f);
    }
    const float coefficient = record.GetCharacteristic(WorkerInfo::EffectiveMotivationCoefficient);
    // Each 0.01 of coefficient above 1 adds a point: 1.2 with m at 50 gives 70, while 1.6 gives
    // 110, cut to 100.
    const float motivation = std::clamp((coefficient - 1.0f) * 100.0f + m, 0.0f, 100.0f);
    record.SetCharacteristic(WorkerInfo::Motivation, motivation, true);
    // Posted after the new motivation is stored, so receivers can read it from the record.
    CrewMessage changed(MSG_WORKER_MORAL_CHANGED);
    changed.object = this;
    changed.workerRecord = m_record;
    Tarnwick::Messenger::GetInstance().Post(changed);
}

} // namespace Build
