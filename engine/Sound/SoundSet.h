#pragma once
#include <memory>
#include <string>
#include <vector>
#include "SoundSystem.h"

namespace Tarnwick {
namespace Sound {

// One loaded sound: the files of a comma-separated name, one of which is
// picked at random on each play. Copies share the samples; the last copy to
// go frees them.
class SoundSet {
public:
    SoundSet(Platform::SoundSystem& system, const std::string& name, int group);

    void Add(const std::string& path, Platform::SoundSample* sample);
    // Null for a set without samples.
    Platform::SoundSample* PickSample() const;
    bool Contains(const Platform::SoundSample* sample) const;

    const std::string& GetName() const { return m_name; }
    const std::vector<std::string>& GetPaths() const { return m_paths; }
    size_t GetSampleCount() const { return m_samples->list.size(); }
    int GetGroup() const { return m_group; }
    unsigned short GetVolume() const { return m_volume; }

private:
    struct Samples {
        explicit Samples(Platform::SoundSystem& system_) : system(system_) {}
        Samples(const Samples&) = delete;
        Samples& operator=(const Samples&) = delete;
        ~Samples();
        Platform::SoundSystem& system;
        std::vector<Platform::SoundSample*> list;
    };

    std::string m_name;
    std::vector<std::string> m_paths;
    std::shared_ptr<Samples> m_samples;
    int m_group;
    unsigned short m_volume = 100;
};

} // namespace Sound
} // namespace Tarnwick
