#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Tools/Error.h"

namespace Tarnwick {

// A model's animation table: state, posture and action names, and the
// variants of every animation under its composed id. The actor subsystem
// fills it from the model's file.
class Animatronics {
public:
    class UnknownAnimationException {};
    class InvalidAnimation : public Error {
    public:
        InvalidAnimation(const std::string& animation, const char* sourceFile, unsigned line, const char* stamp)
            : Error("The \"" + animation + "\" animation could not be found !", sourceFile, line, stamp) {}
    };

    struct ActionVariant {
        std::string animationName; // the Ogre animation
        uint8_t loop = 0;
        uint32_t sound = 0; // 0 when none
        float soundDelay = 0;
        std::vector<std::string> particleSystems;
        float speed = 0, acceleration = 0, brakePower = 0, curveSpeed = 0, turnSpeed = 0, turnTolerance = 0;
    };

    static uint32_t ComposeId(uint32_t state, uint32_t posture, uint32_t action) {
        return state << 24 | ((posture << 16) & 0xFFFFFF) | (action & 0xFFFF);
    }

    // Throws UnknownAnimationException for a missing name, InvalidAnimation
    // when the model has no animation under the composed id.
    uint32_t GetAnimationId(const std::string& state, const std::string& posture, const std::string& action) const;
    // A variant index of -1 is replaced by a random variant and written back.
    const ActionVariant& GetActionVariant(uint32_t id, int& variant) const;
    bool IsSameAnimation(uint32_t id1, uint32_t id2) const;

    void SetNames(std::vector<std::string> states, std::vector<std::string> postures, std::vector<std::string> actions);
    void AddVariant(uint32_t id, const ActionVariant& variant) { m_animations[id].push_back(variant); }

private:
    std::vector<std::string> m_states, m_postures, m_actions;
    std::map<uint32_t, std::vector<ActionVariant>> m_animations;
};

} // namespace Tarnwick
