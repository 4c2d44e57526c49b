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
