#pragma once
#include <functional>
#include <memory>
#include "EngineProvider.h"

namespace Tarnwick {

class FrameEngine;

// Runs the frames of an engine without a render loop, each of one length: a
// number of them, or until a condition holds. A frame is the engine's frame
// steps, then its FrameEndedSignal. Made without an engine, the runner has
// one of its own and makes it the current engine while the runner lives,
// putting the provider it found back at the end.
class FrameRunner {
public:
    static constexpr float DefaultFrameTime = 1.0f / 30;

    explicit FrameRunner(float frameTime = DefaultFrameTime);
    // Runs the given engine (the graphics engine without a window, say); the
    // current engine stays as it is.
    explicit FrameRunner(FrameEngine& engine, float frameTime = DefaultFrameTime);
    // The runner's own engine goes with its actors.
    ~FrameRunner();
    FrameRunner(const FrameRunner&) = delete;
    FrameRunner& operator=(const FrameRunner&) = delete;

    void RunFrame();
    void Run(int frames);
    // Runs frames until the condition holds, looked at before each frame and
    // after the last; at most `limit` frames. False when the limit came first.
    bool RunUntil(const std::function<bool()>& condition, int limit);

    FrameEngine& GetEngine() { return m_engine; }
    // Frames run so far.
    long GetFrameCount() const { return m_frames; }
    float GetFrameTime() const { return m_frameTime; }
    void SetFrameTime(float seconds) { m_frameTime = seconds; }

private:
    class OwnProvider;

    std::unique_ptr<OwnProvider> m_provider;
    EngineProvider* m_previous = nullptr;
    FrameEngine& m_engine;
    float m_frameTime;
    long m_frames = 0;
};

} // namespace Tarnwick
