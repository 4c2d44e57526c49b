/*
 * Drives an engine frame by frame, either the caller's or one held in a private provider that is
 * installed for the runner's lifetime. Runners with their own engine must end in reverse order of
 * creation, because each puts back the provider it found.
 */
#include "FrameRunner.h"
#include "FrameEngine.h"

namespace Tarnwick {

// Hands out the runner's own engine; sounds stay with the provider it replaced.
class FrameRunner::OwnProvider : public EngineProvider {
public:
    explicit OwnProvider(EngineProvider& previous) : m_previous(previous) {}
    IEngine* GetEngineInterface() override { return &engine; }
    float GetHeight(const Vector3D<float>& point) override { return m_previous.GetHeight(point); }
    ISoundService* GetSoundService() override { return m_previous.GetSoundService(); }

    FrameEngine engine;

private:
    EngineProvider& m_previous;
};

// The current provider is looked up before the new one is installed; afterwards GetCurrent would
// answer the runner's own.
FrameRunner::FrameRunner(float frameTime)
    : m_provider(std::make_unique<OwnProvider>(EngineProvider::GetCurrent())),
      m_previous(&EngineProvider::GetCurrent()), m_engine(m_provider->engine), m_frameTime(frameTime) {
    EngineProvider::SetCurrent(m_provider.get());
}

FrameRunner::FrameRunner(FrameEngine& engine, float frameTime) : m_engine(engine), m_frameTime(frameTime) {}

FrameRunner::~FrameRunner() {
    if (!m_provider) return;
    // The actors go while their engine is still the current one.
    m_provider->engine.DeleteActors();
    // GetCurrent answers the base provider when none is installed, so that case is turned back
    // into the null it came from.
    EngineProvider::SetCurrent(m_previous == &EngineProvider::GetInstance() ? nullptr : m_previous);
}

void FrameRunner::RunFrame() {
    m_engine.RunFrame(m_frameTime);
    m_engine.FrameEndedSignal();
    ++m_frames;
}

void FrameRunner::Run(int frames) {
    for (int i = 0; i < frames; ++i) RunFrame();
}

bool FrameRunner::RunUntil(const std::function<bool()>& condition, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (condition()) return true;
        RunFrame();
    }
    return condition();
}

} // namespace Tarnwick
