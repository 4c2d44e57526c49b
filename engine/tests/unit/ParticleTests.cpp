// Box-edge emitters and particle nodes on an Ogre root without a display;
// particle systems are stepped by hand in place of Ogre's frame controllers.
#include <gtest/gtest.h>
#include <OGRE/Ogre.h>
#include <OGRE/OgreParticleEmitter.h>
#include <OGRE/OgreParticleIterator.h>
#include <OGRE/OgreParticleSystem.h>
#include <OGRE/OgreParticleSystemManager.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreFrameListener.h>
#include <cmath>
#include "Graphics/BoxEdgesAutoEmitter.h"
#include "Graphics/ParticleEffectNode.h"
#include "Graphics/TarnOgreSceneManager_Base.h"
#include "GraphicsHeadless.h"
#include "Properties.h"
#include "Sequence.h"
#include "SequenceElement.h"
#include "SequenceManager.h"

using namespace Tarnwick;
using namespace Tarnwick::Graphics;

namespace {

using Parameters = std::vector<std::pair<std::string, std::string>>;

// A template with one emitter of the type, given its parameters in order.
void MakeTemplate(const std::string& name, const std::string& type, const Parameters& parameters) {
    Ogre::ParticleSystemManager& manager = Ogre::ParticleSystemManager::getSingleton();
    // Ogre throws when a template is created under a name that is already in use, and its
    // singletons outlive a single test, so an earlier template of this name has to go first.
    if (manager.getTemplate(name)) manager.removeTemplate(name);
    Ogre::ParticleSystem* system = manager.createTemplate(name, "General");
    // Ogre gives a system a quota of 10 particles unless told otherwise. At 2000 particles per
    // second, a step of 0.2 s asks for about 400, which fits under this quota.
    system->setParticleQuota(2000);
    Ogre::ParticleEmitter* emitter = system->addEmitter(type);
    // The order of the pairs is kept on purpose: some emitters derive one value from another as
    // each parameter arrives, such as a relative size and the widths it scales.
    for (const auto& [key, value] : parameters) emitter->setParameter(key, value);
}

// Remembers each particle system a test makes and destroys it after the test body. Nodes declared
// in that body are gone by then and have detached their systems, so the destructor has nothing but
// the systems themselves to give back to the shared scene manager.
struct ParticleFixture : ::testing::Test {
    ParticleFixture() : sm(GraphicsHeadless::Engine().GetSceneManager()) {}
    ~ParticleFixture() override {
        for (Ogre::ParticleSystem* system : made) sm->destroyParticleSystem(system);
    }
    Ogre::ParticleSystem* System(const std::string& templateName, Ogre::SceneNode* node) {
        // The count so far makes the name unique within a test: system0, then system1. The next
        // test starts at 0 again, which works because the destructor has destroyed the earlier
        // systems.
        Ogre::ParticleSystem* system = sm->createParticleSystem("system" + std::to_string(made.size()), templateName);
        made.push_back(system);
        // Ogre skips the update of a particle system that has no parent node, so without this a
        // manual step would emit nothing.
        node->attachObject(system);
        return system;
    }
    Ogre::FrameEvent Frame(float seconds) {
        Ogre::FrameEvent e;
        // Both times get the same value, so a listener sees the same step whichever of the two it
        // reads.
        e.timeSinceLastEvent = e.timeSinceLastFrame = seconds;
        return e;
    }
    TarnOgreSceneManager_Base* sm;
    std::vector<Ogre::ParticleSystem*> made;
};

} // namespace

// Velocity 0 and a lifetime of 10 s keep all particles alive and where they were emitted, so after
// one step their positions are the emitter's own choices. The node stays at the origin, so the box
// reaches from -50 to 50 on each axis.
TEST_F(ParticleFixture, ADefaultBoxEdgesEmitterPutsEveryParticleOnAnEdgeOfA100Box) {
    MakeTemplate("Test/Edges", "BoxEdges", {{"emission_rate", "2000"}, {"time_to_live", "10"}, {"velocity", "0"}});
    SceneGraphNode node("edges");
    Ogre::ParticleSystem* system = System("Test/Edges", &node);
    system->_update(0.2f);
    // About 2000 * 0.2 = 400 particles are expected. The lower bound of 300 makes sure that the
    // loop below has enough of them to judge the spread.
    ASSERT_GT(system->getNumParticles(), 300u);
    int alongAxis[3] = {0, 0, 0};
    for (size_t i = 0; i < system->getNumParticles(); ++i) {
        const Ogre::Vector3& p = system->getParticle(i)->mPosition;
        // A point is on an edge when at least two of its coordinates lie on a face. For (50, -50,
        // 12) onFaces becomes 2 and free becomes 2, so it counts for an edge along z.
        int onFaces = 0, free = -1;
        for (int k = 0; k < 3; ++k) {
            ASSERT_LE(std::abs(p[k]), 50.0001f);
            if (std::abs(std::abs(p[k]) - 50) < 1e-3f)
                ++onFaces;
            else
                free = k;
        }
        ASSERT_GE(onFaces, 2) << "not on an edge: " << p;
        // A particle exactly on a corner has all three coordinates on faces. Then free is still
        // -1, and it counts for no axis.
        if (free >= 0) ++alongAxis[free];
    }
    // An even spread would put about 133 of 400 particles on each axis. The positions are random,
    // so the bound is far lower and fails just when an axis is nearly left out.
    for (int k = 0; k < 3; ++k) EXPECT_GT(alongAxis[k], 30) << "edges along axis " << k;
}

// The derived rate is 0.2 times the sum of the three sides, times the rate per meter, which the
// cases expect to be 10 by default. Sides of 10, 20 and 30 give 0.2 * 60 * 10 = 120, and a box of
// 100 at 50 per meter gives 0.2 * 300 * 50 = 3000. An emission rate given outright, like the 7,
// stays when a rate per meter follows it.
TEST_F(ParticleFixture, AutoEmittersScaleTheirBoxAndDeriveTheirRate) {
    struct Case {
        Parameters parameters;
        Ogre::Vector3 size;
        float rate;
    } const cases[] = {
        // the relative size first, then the sizes it scales
        {{{"relative_size", "2"}, {"width", "10"}}, {20, 200, 200}, (0.2f * 200 + 0.2f * 20 + 0.2f * 200) * 10},
        {{{"width", "10"}, {"height", "20"}, {"depth", "30"}}, {10, 20, 30}, 120},
        // a size given before any relative size is taken as it is, then scaled
        {{{"width", "10"}, {"relative_size", "2"}}, {20, 200, 200}, (0.2f * 200 + 0.2f * 20 + 0.2f * 200) * 10},
        {{{"emission_rate", "7"}, {"emission_rate_per_meter", "50"}}, {100, 100, 100}, 7},
        {{{"emission_rate_per_meter", "50"}, {"depth", "100"}}, {100, 100, 100}, 3000},
    };
    // This system is neither attached nor updated. It owns the emitters of all the cases, and they
    // go with it when the fixture destroys it.
    Ogre::ParticleSystem* owner = sm->createParticleSystem("owner", 10);
    made.push_back(owner);
    for (const Case& c : cases) {
        // The cast is unchecked, so it relies on the type name BoxEdges_Auto being registered for
        // exactly this class.
        auto* emitter = static_cast<BoxEdgesAutoEmitter*>(owner->addEmitter("BoxEdges_Auto"));
        for (const auto& [key, value] : c.parameters) emitter->setParameter(key, value);
        EXPECT_EQ(emitter->GetSize(), c.size) << c.parameters.front().first;
        EXPECT_NEAR(emitter->getEmissionRate(), c.rate, 1e-3) << c.parameters.front().first;
    }
    std::vector<std::string> names;
    // The inherited emitter parameters come first in the dictionary and the class's own follow, so
    // the last five are compared. The size check before it keeps end() - 5 inside the vector.
    for (const Ogre::ParameterDef& d : owner->getEmitter(0)->getParameters()) names.push_back(d.name);
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 5, names.end()),
              (std::vector<std::string>{"emission_rate_per_meter", "relative_size", "width", "height", "depth"}));
}

// Ogre fills a new system by reading each parameter of the template's emitter as text and setting
// it on a fresh emitter, in dictionary order. What getParameter reports therefore decides the size
// of the copy.
TEST_F(ParticleFixture, ASystemMadeFromATemplateHasTheTemplatesBox) {
    MakeTemplate("Test/Auto", "BoxEdges_Auto", {{"relative_size", "2"}, {"width", "10"}, {"height", "5"}});
    MakeTemplate("Test/Plain", "BoxEdges", {{"width", "10"}, {"depth", "4"}});
    SceneGraphNode node("copies");
    auto* automatic = static_cast<BoxEdgesEmitter*>(System("Test/Auto", &node)->getEmitter(0));
    auto* plain = static_cast<BoxEdgesEmitter*>(System("Test/Plain", &node)->getEmitter(0));
    EXPECT_EQ(automatic->GetSize(), Ogre::Vector3(20, 10, 200));
    // Reporting the scaled 20 here would have the copy scale it once more, to 40.
    EXPECT_EQ(automatic->getParameter("width"), "10") << "reported as given";
    EXPECT_EQ(plain->GetSize(), Ogre::Vector3(10, 100, 4));
    // A range is half a side along the box's own axis: a width of 10 gives 5 along x.
    EXPECT_EQ(plain->GetXRange(), Ogre::Vector3(5, 0, 0));
    // The box turns with the emitter's direction. Its depth of 4 lies along that direction, so
    // half of it now points along x.
    plain->setDirection(Ogre::Vector3::UNIT_X);
    EXPECT_TRUE(plain->GetZRange().positionEquals(Ogre::Vector3(2, 0, 0)));
}

// A failed creation leaves the node without a system but still usable: switching the emitters does
// nothing, and a later creation with a known template succeeds.
TEST_F(ParticleFixture, ParticleNodesSizeTheirEmittersAndStartSilent) {
    MakeTemplate("Test/Sized", "BoxEdges", {{"emission_rate", "100"}});
    ParticleSystemNode node;
    EXPECT_FALSE(node.CreateParticleSystem("No/Such/Template"));
    EXPECT_EQ(node.GetParticleSystem(), nullptr);
    node.SetEmittersEnabled(true); // nothing to switch
    ASSERT_TRUE(node.CreateParticleSystem("Test/Sized"));
    EXPECT_EQ(node.GetDescription(), "particle system: " + node.GetName());
    Ogre::ParticleEmitter* emitter = node.GetParticleSystem()->getEmitter(0);
    // Ogre's emitters are enabled from the start, so the node must have switched this one off.
    EXPECT_FALSE(emitter->getEnabled());
    // The scale becomes the box's size itself and is no factor on the default 100: (2, 3, 4) makes
    // a box of 2 by 3 by 4. The node's own scale stays 1, so the size is not applied a second
    // time.
    node.SetScale(Point3(2, 3, 4));
    EXPECT_EQ(static_cast<BoxEdgesEmitter*>(emitter)->GetSize(), Ogre::Vector3(2, 3, 4));
    EXPECT_EQ(node.GetScale(), Point3(1, 1, 1)) << "the node keeps its own scale";
}

// The emitter runs for 0.1 s and its particles live 0.25 s, so the effect should be over after
// about 0.35 s, or seven steps of 0.05 s. Until then the sequence element must not be reported as
// done.
TEST_F(ParticleFixture, AnEffectEndsItsStepWhenItsLastParticleIsGoneAndTheEngineDeletesIt) {
    MakeTemplate("Test/Burst", "BoxEdges", {{"emission_rate", "200"}, {"duration", "0.1"}, {"time_to_live", "0.25"}});
    Engine& engine = Engine::GetInstance();
    auto* effect = new ParticleEffectNode("Test/Burst");
    // The name is copied now because the effect and its system are deleted during the loop.
    // Afterwards the name is the one thing left to ask the scene manager about.
    const std::string name = effect->GetParticleSystem()->getName();
    auto* sequence = new Sequence(0);
    auto* element = new SequenceElement(effect, 0, Properties());
    sequence->AddElement(element);
    SequenceManager::GetInstance().AddSequence(sequence);
    ASSERT_EQ(engine.GetActiveEffects(), std::vector<ParticleEffectNode*>{effect});
    EXPECT_EQ(effect->GetCurrentElement(), element);

    // Step by step: the step is done in the first frame without emitter and particle.
    bool sawParticles = false;
    int frames = 0;
    for (; frames < 100 && !engine.GetActiveEffects().empty(); ++frames) {
        // The system is fetched, stepped and looked at before frameStarted, because that call may
        // delete the effect together with its system.
        Ogre::ParticleSystem* system = effect->GetParticleSystem();
        system->_update(0.05f);
        bool empty = system->getNumParticles() == 0 && !system->getEmitter(0)->getEnabled();
        sawParticles = sawParticles || system->getNumParticles() > 0;
        engine.frameStarted(Frame(0.05f));
        // Leaves before the element is looked at, so its state is read just in frames that the
        // effect has survived.
        if (engine.GetActiveEffects().empty()) break;
        if (!empty) {
            EXPECT_NE(element->GetState(), 3) << "done too early, frame " << frames;
        }
    }
    EXPECT_TRUE(sawParticles);
    EXPECT_TRUE(engine.GetActiveEffects().empty());
    EXPECT_FALSE(sm->hasParticleSystem(name)) << "deleted with its node";
    // Seven or so steps are expected. This bound also tells a real end from a loop that merely ran
    // into its limit of 100 frames.
    EXPECT_LT(frames, 20);
}

// With no system there are no particles whose end could finish the step, so the frames pass
// without changing the element's state. It takes an abort and one more frame until the engine's
// list is empty.
TEST_F(ParticleFixture, AnEffectWithoutSystemWaitsForItsAbort) {
    Engine& engine = Engine::GetInstance();
    auto* effect = new ParticleEffectNode("No/Such/Template");
    // This element lives on the stack and outlasts the effect, which is made with new and is not
    // deleted by the test.
    SequenceElement element(effect, 0, Properties());
    EXPECT_EQ(effect->Perform(&element), 2);
    for (int i = 0; i < 3; ++i) engine.frameStarted(Frame(0.05f));
    EXPECT_EQ(element.GetState(), 1) << "never done by itself";
    // The engine is shared by all tests in the process, so a count of exactly one also shows that
    // no earlier effect was left in the list.
    ASSERT_EQ(engine.GetActiveEffects().size(), 1u);
    element.SetPerformer(nullptr); // the engine deletes the effect; the element lives on here
    effect->OnElementAborted(&element);
    engine.frameStarted(Frame(0.05f));
    EXPECT_TRUE(engine.GetActiveEffects().empty());
}
