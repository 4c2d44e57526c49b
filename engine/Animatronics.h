#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Tools/Error.h"

namespace Tarnwick {

class BaseActor;
class Order;
class SequenceElement;

// A model's animation table: its posture, state and action names, and the
// variants of every animation under its id, posture index << 24 | state index
// << 16 | action index. Posture-to-posture transitions share the map under
// keys of their own. Filled from the model's file by the ActorModelManager.
class Animatronics {
public:
    class UnknownAnimationException {};
    // Logged when built.
    class InvalidAnimation : public Error {
    public:
        InvalidAnimation(const std::string& description, const char* sourceFile, unsigned line, const char* stamp);
    };

    // One way of playing an animation: the mesh animation and its values.
    struct ActionVariant {
        std::string animationName;
        float brakePower = 5;
        std::vector<std::string> particleSystems;
        float speed = 0;
        float curveSpeed = 0;
        float minCurveSpeed = 0;
        float acceleration = 10000;
        float turnSpeed = 360;     // radians per second
        float turnTolerance = 360; // radians
        uint32_t sound = 0;        // 0: none
        float soundDelay = 0;
        float blend = 0;
        int32_t event = -1;
        bool loop = false;
        std::array<float, 3> positionModifier{0, 0, 0};
    };
    using NameList = std::vector<std::string>;

    Animatronics();

    // The first occurrence of the name; UnknownAnimationException when absent.
    static uint32_t GetNameIndex(const std::string& name, const NameList& list);
    // UnknownAnimationException when the index is past the list.
    static const std::string& GetName(uint32_t index, const NameList& list);

    uint16_t GetPostureCode(const std::string& posture, const std::string& state) const;
    uint32_t ComposeAnimationId(uint16_t postureCode, const std::string& action) const;
    static uint16_t GetStatePosture(uint32_t id) { return uint16_t(id >> 16); }
    // Unknown names throw UnknownAnimationException, an id without an entry InvalidAnimation.
    uint32_t GetAnimationId(const std::string& posture, const std::string& state, const std::string& action) const;
    bool HasAnimation(uint32_t id) const { return m_animations.count(id) != 0; }
    // False for unknown names too.
    bool HasAnimation(const std::string& posture, const std::string& state, const std::string& action) const;
    // "posture,state,action"; unknown indexes throw UnknownAnimationException.
    std::string DescribeAnimation(uint32_t id) const;

    void AddPosture(const std::string& name) { m_postures.push_back(name); }
    void AddState(const std::string& name) { m_states.push_back(name); }
    void AddAction(const std::string& name) { m_actions.push_back(name); }
    // The code of the last posture and the last state appended.
    uint16_t GetLastPostureCode() const;
    void AddVariant(uint32_t key, const ActionVariant& variant) { m_animations[key].push_back(variant); }

    // A variant index of -1, or one that is not below the number of variants
    // (it may have been chosen for another animation), is drawn again at
    // random and written back. InvalidAnimation when the id has no variant.
    const ActionVariant& GetActionVariant(uint32_t id, int& variant) const;
    // Appends the transition order from one posture code to another, when the
    // model has that transition; answers 0.
    int QueueActionOrder(BaseActor* actor, SequenceElement* element, std::list<std::shared_ptr<Order>>& orders,
                         uint16_t from, uint16_t to, int sub) const;
    // Whether the first variants of both play the same mesh animation.
    bool IsSameAnimation(uint32_t id1, uint32_t id2) const;
    static uint32_t TransitionKey(uint16_t from, uint16_t to, int sub);

    const NameList& GetPostures() const { return m_postures; }
    const NameList& GetStates() const { return m_states; }
    const NameList& GetActions() const { return m_actions; }
    const std::map<uint32_t, std::vector<ActionVariant>>& GetAnimations() const { return m_animations; }

    float GetSize() const { return m_size; }
    void SetSize(float size) { m_size = size; }
    const std::array<float, 3>& GetAttachPoint() const { return m_attachPoint; }
    void SetAttachPoint(const std::array<float, 3>& point) { m_attachPoint = point; }
    const std::string& GetFileName() const { return m_fileName; }
    void SetFileName(const std::string& name) { m_fileName = name; }
    // The origin of the transitions being read.
    uint16_t GetTransitionOrigin() const { return m_transitionOrigin; }
    void SetTransitionOrigin(uint16_t code) { m_transitionOrigin = code; }

private:
    // The description for an error text: an index without a name shows as its number.
    std::string DescribeForError(uint32_t id) const;

    NameList m_postures;
    NameList m_states;
    NameList m_actions;
    std::map<uint32_t, std::vector<ActionVariant>> m_animations;
    float m_size;
    std::string m_fileName;
    std::array<float, 3> m_attachPoint;
    uint16_t m_transitionOrigin;
};

} // namespace Tarnwick
