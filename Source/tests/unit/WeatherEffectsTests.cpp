// The weather on screen, on an Ogre root without a display: the rain and snow
// rings under the generator's node, the game camera's fog and the bloom.
#include <gtest/gtest.h>
#include <OGRE/OgreParticleEmitter.h>
#include <OGRE/OgreParticleSystem.h>
#include <OGRE/OgreParticleSystemManager.h>
#include <memory>
#include "Core/Camera/GameCamera.h"
#include "Core/Scene/GameScene.h"
#include "Core/Scene/WeatherEffects.h"
#include "Graphics/ParticleSystemNode.h"
#include "Mechanics/Weather/WeatherGenerator.h"
#include "unit/GraphicsHeadless.h"

using namespace Build;

namespace {

// The two quotas differ, so a test can tell from a ring's particle quota which template it was
// made from.
constexpr size_t RainQuota = 111, SnowQuota = 222;

struct WeatherEffectsFixture : ::testing::Test {
    WeatherEffectsFixture() {
        GraphicsHeadless::Engine();
        // Stand-ins for the rings of Weather.particle: one emitter each, told apart by their quotas.
        Ogre::ParticleSystemManager& manager = Ogre::ParticleSystemManager::getSingleton();
        for (auto [name, quota] :
             {std::pair{WeatherGenerator::RainRing, RainQuota}, {WeatherGenerator::SnowRing, SnowQuota}}) {
            // Templates belong to Ogre's manager and outlast the test that made them. Ogre throws
            // on a second template of the same name, so later tests skip this.
            if (manager.getTemplate(name)) continue;
            Ogre::ParticleSystem* ring = manager.createTemplate(name, "General");
            ring->setParticleQuota(quota);
            ring->addEmitter("BoxEdges");
        }
        camera = std::make_shared<GameCamera>("~GameCamera");
        GameScene::GetInstance().SetCamera(camera);
    }
    // The camera and whatever else the scene singleton holds go with it, so the next test starts
    // on a new scene.
    ~WeatherEffectsFixture() override { GameScene::DeleteInstance(); }

    // False for a missing ring or a ring without a system. Emitter 0 must exist, which the
    // templates above see to with their one emitter.
    static bool Emitting(Tarnwick::Graphics::ParticleSystemNode* ring) {
        return ring && ring->GetParticleSystem() && ring->GetParticleSystem()->getEmitter(0)->getEnabled();
    }
    std::shared_ptr<GameCamera> camera;
};

} // namespace

TEST_F(WeatherEffectsFixture, RainAndSnowStartAFreshRingAndSunStopsIt) {
    auto owned = std::make_unique<WeatherEffects>();
    WeatherEffects* effects = owned.get();
    // The generator takes the node over, so the raw pointer is good just as long as the generator
    // lives.
    WeatherGenerator weather(std::move(owned));
    // Set while there is no ring yet: the ring made by the next call has to pick the factor up,
    // which the check for 2.0 shows.
    weather.SetSpeedFactor(2.0f);

    weather.SetWeather(WeatherGenerator::Rainy);
    Tarnwick::Graphics::ParticleSystemNode* rain = effects->GetRing();
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->GetParent(), effects);
    EXPECT_EQ(rain->GetPosition(), Tarnwick::Graphics::Point3(0, 0, 0));
    EXPECT_EQ(rain->GetParticleSystem()->getParticleQuota(), RainQuota);
    EXPECT_TRUE(Emitting(rain));
    EXPECT_FLOAT_EQ(rain->GetParticleSystem()->getSpeedFactor(), 2.0f);

    // Rain gives way to sunny: the ring stops emitting and stays.
    weather.SetWeather(WeatherGenerator::Snowy);
    EXPECT_EQ(weather.GetCurrentWeather(), WeatherGenerator::Sunny);
    EXPECT_EQ(effects->GetRing(), rain);
    EXPECT_FALSE(Emitting(rain));
    weather.SetSpeedFactor(0.5f);
    EXPECT_FLOAT_EQ(rain->GetParticleSystem()->getSpeedFactor(), 0.5f);

    // The first request for snow ended in sunshine, so snow takes a second one. The new ring then
    // replaces the rain's, which leaves one child and not two.
    weather.SetWeather(WeatherGenerator::Snowy);
    ASSERT_NE(effects->GetRing(), nullptr);
    EXPECT_EQ(effects->GetRing()->GetParticleSystem()->getParticleQuota(), SnowQuota);
    EXPECT_TRUE(Emitting(effects->GetRing()));
    EXPECT_EQ(effects->GetChildren().size(), 1u);
}

TEST_F(WeatherEffectsFixture, TheFadeSetsTheCamerasFogAndTheNodeStandsOverTheSite) {
    auto owned = std::make_unique<WeatherEffects>();
    WeatherEffects* effects = owned.get();
    WeatherGenerator weather(std::move(owned));
    // The five values are followed to the camera and the engine: 0.2 and 0.4 come back as fog
    // colour components 0 and 2, 0.001 as the density and 0.5 as the bloom factor.
    weather.SetAppearance(WeatherGenerator::Rainy, {0.2f, 0.3f, 0.4f, 0.001f, 0.5f});
    weather.SetWeather(WeatherGenerator::Rainy);
    // The steps add up to 1.2, by which time the fade has arrived: the checks expect the target
    // values themselves, not a blend.
    weather.Update(0.5f);
    weather.Update(0.6f);
    weather.Update(0.1f);
    EXPECT_EQ(camera->GetFogMode(), Ogre::FOG_EXP2);
    EXPECT_FLOAT_EQ(camera->GetFogColour()[0], 0.2f);
    EXPECT_FLOAT_EQ(camera->GetFogColour()[2], 0.4f);
    EXPECT_FLOAT_EQ(camera->GetFogDensity(), 0.001f);
    EXPECT_FLOAT_EQ(camera->GetFogStart(), 0.0f);
    EXPECT_FLOAT_EQ(camera->GetFogEnd(), 1.0f);
    EXPECT_FLOAT_EQ(Tarnwick::Graphics::Engine::GetInstance().GetBloomFactor(), 0.5f);

    // A hidden generator does not fade.
    weather.SetWeather(WeatherGenerator::Sunny);
    effects->Hide();
    weather.Update(2.0f);
    EXPECT_FLOAT_EQ(camera->GetFogDensity(), 0.001f);

    // The height goes into the vertical scale alone, and the node rises to 1325 while x and z stay
    // at zero.
    weather.SetHeight(2050);
    EXPECT_EQ(effects->GetScale(), Tarnwick::Graphics::Point3(1, 2050, 1));
    EXPECT_EQ(effects->GetPosition(), Tarnwick::Graphics::Point3(0, 1325, 0));
}
