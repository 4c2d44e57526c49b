/*
 * Counts the level's hours down on time messages and, when none are left, has the building manager
 * reach its last milestone, unless it is there already.
 */
#include "Core/Level/DemoSiteEnd.h"
#include <cerrno>
#include <cstdlib>
#include "Construction/Building/BuildingManager.h"
#include "Core/Messages/MessageIds.h"
#include "Messenger.h"

namespace Build {

DemoSiteEnd::DemoSiteEnd(int32_t hours) : m_hoursLeft(hours) { Tarnwick::Messenger::GetInstance().Subscribe(this); }

DemoSiteEnd::~DemoSiteEnd() {
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
}

bool DemoSiteEnd::ReadHours(const char* text, int32_t& hours) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // The error number is needed because strtol clamps an overflowing number instead of failing.
    if (*end != '\0' || errno != 0 || value < 1 || value > 1000000) return false;
    hours = int32_t(value);
    return true;
}

bool DemoSiteEnd::IsInterestedIn(unsigned id) const { return id == MSG_TIME_CHANGED; }

void DemoSiteEnd::HandleMessage(const Tarnwick::Message&) {
    // Starting from 2, the first message leaves 1 and returns, and the second leaves 0 and goes
    // on. Later ones stop at the first test.
    if (m_hoursLeft <= 0 || --m_hoursLeft > 0) return;
    BuildingConstruction::BuildingManager& manager = BuildingConstruction::BuildingManager::GetInstance();
    if (!manager.IsMilestoneReached(BuildingConstruction::BuildingManager::MilestoneCount - 1))
        manager.ReachMilestone(BuildingConstruction::BuildingManager::MilestoneCount - 1);
}

} // namespace Build
