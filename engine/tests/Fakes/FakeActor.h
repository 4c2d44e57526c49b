#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>
#include "BaseActor.h"
#include "EngineProvider.h"
#include "IEngine.h"
#include "SequenceElement.h"
#include "Serializer.h"

namespace Tarnwick {
namespace Fakes {

// A performer with scripted answers that records what it was asked.
class FakeActor : public BaseActor {
public:
    explicit FakeActor(const std::string& model = "Worker") : BaseActor(model) {}

    int CanAccept(SequenceElement*) override { return 1; }
    int Perform(SequenceElement* element) override {
        calls.push_back("Perform " + Name(element));
        int answer = defaultAnswer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        if (answer == 2) current = element;
        if (onPerform) Call(onPerform, element);
        return answer;
    }
    void OnElementFinished(SequenceElement* element) override {
        calls.push_back("Finished " + Name(element));
        if (current == element) current = nullptr;
        if (onFinished) Call(onFinished, element);
    }
    int OnElementAborted(SequenceElement* element) override {
        calls.push_back("Aborted " + Name(element));
        if (current == element) current = nullptr;
        if (onAborted) Call(onAborted, element);
        return 0;
    }
    SequenceElement* GetCurrentElement() override { return current; }
    void ClearCurrentElement() override { current = nullptr; }
    int GetId() override {
        IEngine* engine = EngineProvider::GetEngine();
        return engine ? engine->GetActorIndex(this) : -1;
    }
    void Unregister() override {
        ++unregistered;
        BaseActor::Unregister();
    }

    // The game's own actor record around the behaviour part.
    void SerializeRecord(Serializer& s) {
        s.Mark("FakeActor");
        s.ReadWriteString(m_modelName);
        BaseActor::Serialize(s);
        s.Mark("EndFakeActor");
    }

    // Elements are named by their property 1 when they have one.
    static std::string Name(SequenceElement* e) {
        return e && e->Has(1) ? std::to_string(e->GetInt(1)) : std::string("?");
    }

    void SetCurrentAnimation(uint32_t id, int variant) {
        m_currentAnimation = id;
        m_variant = variant;
    }
    void SetFacing(float x, float y, float z) { m_heading = Point3(x, y, z); }
    int Variant() const { return m_variant; }
    void MarkSoundsPlaying() {
        for (auto& s : m_sounds) s.started = true;
    }

    // A body without graphics: a point that goes where it is put.
    Point3 GetPosition() override { return position; }
    void SetPosition(const Point3& p) override { position = p; }
    void PlayAnimationByNames(const std::string& posture, const std::string& state,
                              const std::string& action) override {
        calls.push_back("Play " + posture + "," + state + "," + action);
    }
    void FillMovementMode(const std::string& posture, const std::string& state, const std::string& action,
                          MovementMode& mode) override {
        FillMovementModeFromModel(posture, state, action, mode);
    }

    // A callback may destroy this actor: it runs from a copy, and nothing of
    // the actor is touched after it.
    static void Call(std::function<void(SequenceElement*)> callback, SequenceElement* element) { callback(element); }

    int defaultAnswer = 3;
    std::deque<int> answers;
    std::vector<std::string> calls;
    SequenceElement* current = nullptr;
    int unregistered = 0;
    Point3 position;
    std::function<void(SequenceElement*)> onPerform, onFinished, onAborted;
};

} // namespace Fakes
} // namespace Tarnwick
