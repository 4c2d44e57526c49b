/*
 * Keeps the selections of a group of options valid as other selections change. A selection made
 * through Option::SelectValue comes back as OnOptionChanged, and one made in another set arrives
 * as message 110; both lead to Revalidate. That applies the foundation rules where they belong,
 * replaces unavailable selections and repeats while its own replacements ask for another pass. All
 * sets share one cascade record, which bounds the work when conditions chase each other from set
 * to set.
 */
#include "Construction/Choices/ChoiceSet.h"
#include <cstdlib>
#include "Construction/Architect.h"
#include "Construction/Choices/ChoiceItems.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Choices/UnknownChoiceParameters.h"
#include "Construction/IArchitectServices.h"
#include "Core/Messages/EmptyMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Messenger.h"
#include "Serializer.h"
#include "Tools/ExceptionLog.h"

namespace Build {

namespace {
// One cascade of re-validations, from the first set that re-validates until it is done.
struct Cascade {
    // Sets whose Revalidate is running now; the record is reset when this returns to 0.
    int depth = 0;
    // Replacements made by all sets of the cascade together, not per set.
    int selections = 0;
    // Once set, each Revalidate still open in the cascade starts no further pass.
    bool exhausted = false;
};
Cascade g_cascade;

// Depth names are numbers of floors, read as a byte.
int32_t DepthOf(const Value& value) { return static_cast<uint8_t>(std::atoi(value.GetName().c_str())); }
} // namespace

ChoiceSet::ChoiceSet(const std::string& name, Architect* owner)
    : m_owner(owner), m_id(NameRegistry::ChoiceSets().GetId(name, true)) {
    UpdateSubscription();
}

// The options are rebuilt with the new id because Option::SelectValue finds its set through the
// owner by that id; with the base's id, a selection here would re-validate the base. The set's own
// locked flag starts false, so Lock can still run on the derived set.
ChoiceSet::ChoiceSet(const ChoiceSet& base, const std::string& newName)
    : m_owner(base.m_owner), m_id(NameRegistry::ChoiceSets().GetId(newName, true)), m_derived(true) {
    m_options.reserve(base.m_options.size());
    for (const Option& option : base.m_options) m_options.emplace_back(option, m_id);
    UpdateSubscription();
}

// The subscription belongs to the object, not to its data: m_subscribed and the re-validation
// flags start false here, and the copy then subscribes under its own address.
ChoiceSet::ChoiceSet(const ChoiceSet& other)
    : IReceiver(), m_owner(other.m_owner), m_id(other.m_id), m_derived(other.m_derived), m_locked(other.m_locked),
      m_options(other.m_options) {
    UpdateSubscription();
}

ChoiceSet& ChoiceSet::operator=(const ChoiceSet& other) {
    if (this == &other) return *this;
    m_owner = other.m_owner;
    m_id = other.m_id;
    m_derived = other.m_derived;
    m_locked = other.m_locked;
    m_options = other.m_options;
    UpdateSubscription();
    return *this;
}

ChoiceSet::~ChoiceSet() {
    if (m_subscribed) Tarnwick::Messenger::GetInstance().Unsubscribe(this);
}

// Must run after every change of m_id. It compares the wanted state with the current one, so
// repeated calls neither subscribe twice nor unsubscribe a set that never subscribed.
void ChoiceSet::UpdateSubscription() {
    const bool wanted = m_id != NameRegistry::NoChoiceSet;
    if (wanted == m_subscribed) return;
    if (wanted)
        Tarnwick::Messenger::GetInstance().Subscribe(this);
    else
        Tarnwick::Messenger::GetInstance().Unsubscribe(this);
    m_subscribed = wanted;
}

Option& ChoiceSet::GetOption(int32_t option) {
    for (Option& o : m_options)
        if (o.GetId() == option) return o;
    throw UNKNOWN_CHOICE(m_id, option);
}

const Option& ChoiceSet::GetOption(int32_t option) const { return const_cast<ChoiceSet*>(this)->GetOption(option); }

bool ChoiceSet::HasOption(int32_t option) const {
    for (const Option& o : m_options)
        if (o.GetId() == option) return true;
    return false;
}

void ChoiceSet::RemoveOption(int32_t option) {
    for (auto it = m_options.begin(); it != m_options.end(); ++it) {
        if (it->GetId() == option) {
            m_options.erase(it);
            return;
        }
    }
}

void ChoiceSet::Lock() {
    if (m_locked) return;
    for (Option& option : m_options) option.LockUnselectedValues();
    m_locked = true;
    PointerMessage locked(MSG_CHOICE_SET_CHANGED, this);
    Tarnwick::PostMessage(locked);
}

// Needs a depth option with a selected value, otherwise the lookups throw. With hard rock at 6 and
// ground water at 3, depths from 6 up are locked; at depth 3 wells are unlocked and the other
// pull-down values locked, at depth 2 the reverse; piles are locked at depth 3 and unlocked from
// 4. Depth names that are not numbers count as 0.
void ChoiceSet::ApplyFoundationRules() {
    if (!m_owner) return;
    const IArchitectServices& services = m_owner->GetServices();
    const int32_t hardRock = services.GetHardRockDepth();
    const int32_t groundWater = services.GetGroundWaterDepth();
    Option& depthOption = GetOption(NameRegistry::DepthOption);
    for (Value& value : depthOption.GetValues()) value.SetLocked(DepthOf(value) >= hardRock);
    const int32_t depth = DepthOf(depthOption.GetCurrentValue());
    if (HasOption(NameRegistry::GroundWaterPullDownOption)) {
        for (Value& value : GetOption(NameRegistry::GroundWaterPullDownOption).GetValues())
            value.SetLocked(value.GetId() == NameRegistry::WellsValue ? depth < groundWater : depth >= groundWater);
    }
    if (HasOption(NameRegistry::GroundLinkageOption)) {
        Option& linkage = GetOption(NameRegistry::GroundLinkageOption);
        if (linkage.HasValue(NameRegistry::PilesValue))
            linkage.GetValue(NameRegistry::PilesValue).SetLocked(depth < hardRock - 2);
    }
}

// Logs only the first time in a cascade, so nested sets that stop for the same reason add no
// further warnings.
void ChoiceSet::StopCascade() {
    if (!g_cascade.exhausted)
        Tarnwick::ExceptionLog::GetInstance().LogWarning(
            "Choice conditions keep changing each other's selections; re-validation stopped at set " +
                NameRegistry::ChoiceSets().Describe(m_id),
            __FILE__, TARNWICK_STAMP, __LINE__);
    g_cascade.exhausted = true;
}

// An option without values, or with none available, keeps its selection as it is. Values are tried
// in list order. The budget is checked before selecting, so the 1001st replacement of a cascade is
// not made.
bool ChoiceSet::SelectAvailableValues() {
    for (Option& option : m_options) {
        if (option.GetValueCount() == 0 || option.GetCurrentValue().IsAvailable()) continue;
        for (Value& value : option.GetValues()) {
            if (!value.IsAvailable()) continue;
            if (++g_cascade.selections > CascadeSelectionBudget) {
                StopCascade();
                return false;
            }
            option.SelectValue(value, true);
            break;
        }
    }
    return true;
}

void ChoiceSet::Revalidate() {
    // A set asked again while it re-validates runs once more when it is done, rather
    // than inside itself: cyclic conditions would otherwise recurse without end.
    if (m_revalidating) {
        m_revalidateAgain = true;
        return;
    }
    struct Scope {
        ChoiceSet& set;
        explicit Scope(ChoiceSet& s) : set(s) {
            set.m_revalidating = true;
            ++g_cascade.depth;
        }
        // Being a destructor, this also runs when a lookup throws out of Revalidate, so the set
        // does not stay marked as busy. Only the outermost set clears the shared record.
        ~Scope() {
            set.m_revalidating = false;
            set.m_revalidateAgain = false;
            if (--g_cascade.depth == 0) g_cascade = Cascade();
        }
    } scope(*this);
    constexpr int MaxPasses = 16;
    // A replacement calls back into Revalidate, which only sets m_revalidateAgain, so another pass
    // follows. The foundation set depends on this: a newly chosen depth needs its locks worked out
    // again. Passes 0 to 15 may run; a request for a seventeenth stops the cascade.
    for (int pass = 0; !g_cascade.exhausted; ++pass) {
        if (pass == MaxPasses) {
            StopCascade();
            break;
        }
        m_revalidateAgain = false;
        if (m_id == NameRegistry::FoundationSet) ApplyFoundationRules();
        if (!SelectAvailableValues() || !m_revalidateAgain) break;
    }
    if (m_id == NameRegistry::FoundationSet || m_id == NameRegistry::StructureSet) {
        EmptyMessage floorsChanged(MSG_FLOORS_CHANGED);
        Tarnwick::PostMessage(floorsChanged);
    }
}

void ChoiceSet::OnOptionChanged(Option&) { Revalidate(); }

bool ChoiceSet::IsInterestedIn(unsigned id) const { return id == MSG_CHOICE_CHANGED; }

void ChoiceSet::HandleMessage(const Tarnwick::Message& message) {
    if (message.GetId() != MSG_CHOICE_CHANGED) return;
    const auto* changed = dynamic_cast<const PointerMessage*>(&message);
    if (!changed || !changed->GetValue()) return;
    // The set that changed has already re-validated through OnOptionChanged before the message was
    // posted.
    if (changed->GetValueAs<ChoiceSet>()->GetId() == m_id) return;
    try {
        Revalidate();
    } catch (const Tarnwick::Error& error) {
        Tarnwick::ExceptionLog::GetInstance().LogWarning("Re-validation of choice set " +
                                                             NameRegistry::ChoiceSets().Describe(m_id) +
                                                             " failed: " + error.GetMessage(),
                                                         __FILE__, TARNWICK_STAMP, __LINE__);
    }
}

// On reading, the id may differ from the one the object had, so the subscription is brought in
// line last. The least size of an option is 4 + 4 + 4 + 2 + 4 + 4 = 22 bytes; its weights are left
// out because older saves lack them.
void ChoiceSet::Serialize(Tarnwick::Serializer& serializer, Architect* owner) {
    serializer.Mark("ChoiceSet");
    serializer.SerializeInt(m_id);
    RequireRegistered(serializer, NameRegistry::ChoiceSets(), m_id, "choice set");
    serializer.SerializeByte(m_derived);
    serializer.SerializeByte(m_locked);
    // At least two ids, an empty text, the selection, the sheathing kind and a value count each.
    SerializeChoiceItems(serializer, m_options, 22, "choice set options", owner);
    serializer.Mark("EndChoiceSet");
    if (serializer.IsReading()) {
        m_owner = owner;
        UpdateSubscription();
    }
}

} // namespace Build
