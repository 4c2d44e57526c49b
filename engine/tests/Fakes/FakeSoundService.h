/*
 * Replaces real sound output in tests: each call is appended to a public vector, and the answers
 * come from the vector sizes, so clearing a vector restarts its numbering.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>
#include "ISoundService.h"

namespace Tarnwick {
namespace Fakes {

// Sounds that are only written down: loads answer 100, 101, ... and plays
// answer handles from 1.
class FakeSoundService : public ISoundService {
public:
    unsigned LoadSound(const std::string& name, int kind) override {
        loads.emplace_back(name, kind);
        // Counted after the entry went in: the first load gives 100 + 1 - 1 = 100.
        return unsigned(100 + loads.size() - 1);
    }
    int PlaySound3D(unsigned id, const Graphics::Point3& position, const Graphics::Point3&, int group) override {
        plays.push_back({id, position, group});
        // Also counted after the push, so handle h belongs to plays[h - 1].
        return int(plays.size());
    }
    void SetSound3D(int handle, const Graphics::Point3&, const Graphics::Point3&) override { moves.push_back(handle); }
    void StopSound(int handle) override { stops.push_back(handle); }

    struct Play {
        unsigned id;
        Graphics::Point3 position;
        int group;
    };
    std::vector<std::pair<std::string, int>> loads;
    std::vector<Play> plays;
    std::vector<int> moves, stops;
};

} // namespace Fakes
} // namespace Tarnwick
