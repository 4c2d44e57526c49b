#include "Sound/SoundSet.h"
#include <algorithm>
#include "Tools/Toolbox.h"

namespace Tarnwick {
namespace Sound {

SoundSet::Samples::~Samples() {
    for (Platform::SoundSample* sample : list) system.SampleFree(sample);
}

SoundSet::SoundSet(Platform::SoundSystem& system, const std::string& name, int group)
    : m_name(name), m_samples(std::make_shared<Samples>(system)), m_group(group) {}

void SoundSet::Add(const std::string& path, Platform::SoundSample* sample) {
    m_paths.push_back(path);
    m_samples->list.push_back(sample);
}

Platform::SoundSample* SoundSet::PickSample() const {
    const auto& list = m_samples->list;
    if (list.empty()) return nullptr;
    // A set of one sample takes no draw: a sound of the site, which plays only
    // with a device, leaves the game's random numbers as they were.
    if (list.size() == 1) return list.front();
    const int32_t index = Toolbox::RandomInt(0, static_cast<int32_t>(list.size()));
    return list[static_cast<size_t>(index)];
}

bool SoundSet::Contains(const Platform::SoundSample* sample) const {
    const auto& list = m_samples->list;
    return std::find(list.begin(), list.end(), sample) != list.end();
}

} // namespace Sound
} // namespace Tarnwick
