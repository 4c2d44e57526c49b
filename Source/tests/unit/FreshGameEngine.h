#pragma once
// A game engine made afresh for one test and deleted after it, with what the
// engine changes outside itself put back: the graphics engine's speed factor,
// the sound switch and the start-up values.
#include "Core/Shell/GameEngine.h"
#include "Core/StartUpValues.h"
#include "Graphics/Engine.h"
#include "Sound/SoundManager.h"

class FreshGameEngine {
public:
    FreshGameEngine() { Build::GameEngine::DeleteInstance(); }
    ~FreshGameEngine() {
        Build::GameEngine::DeleteInstance();
        Tarnwick::Graphics::Engine::GetInstance().SetSpeedFactor(speedFactor);
        Tarnwick::Sound::SoundManager::GetInstance().enabled = soundEnabled;
        Build::StartUpValues::Get() = startUp;
    }
    FreshGameEngine(const FreshGameEngine&) = delete;
    FreshGameEngine& operator=(const FreshGameEngine&) = delete;

    Build::GameEngine& operator*() const { return Build::GameEngine::GetInstance(); }
    Build::GameEngine* operator->() const { return &Build::GameEngine::GetInstance(); }

private:
    const float speedFactor = Tarnwick::Graphics::Engine::GetInstance().GetSpeedFactor();
    const bool soundEnabled = Tarnwick::Sound::SoundManager::GetInstance().enabled;
    const Build::StartUpValues startUp = Build::StartUpValues::Get();
};

// For fixtures that use the game engine when a test asks for it: one made
// during the test is deleted after it, with what it changed outside itself
// put back, so that the next test does not inherit its services.
class GameEngineAsFound {
public:
    GameEngineAsFound() = default;
    ~GameEngineAsFound() {
        if (hadEngine || !Build::GameEngine::HasInstance()) return;
        Build::GameEngine::DeleteInstance();
        Tarnwick::Graphics::Engine::GetInstance().SetSpeedFactor(speedFactor);
        Tarnwick::Sound::SoundManager::GetInstance().enabled = soundEnabled;
        Build::StartUpValues::Get() = startUp;
    }
    GameEngineAsFound(const GameEngineAsFound&) = delete;
    GameEngineAsFound& operator=(const GameEngineAsFound&) = delete;

private:
    const bool hadEngine = Build::GameEngine::HasInstance();
    const float speedFactor = Tarnwick::Graphics::Engine::GetInstance().GetSpeedFactor();
    const bool soundEnabled = Tarnwick::Sound::SoundManager::GetInstance().enabled;
    const Build::StartUpValues startUp = Build::StartUpValues::Get();
};
