// The demo level's scene file in a real window under Xvfb: its fusion group
// drawn as one batch per material, its trees as pictures from an atlas, its
// lights and its included file, against the same scene without batching.
#include <gtest/gtest.h>
#include <OGRE/Ogre.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include "Graphics/BatchGroupNode.h"
#include "Graphics/CameraNode.h"
#include "Graphics/Engine.h"
#include "Graphics/ImpostorGroupNode.h"
#include "Graphics/RenderTextureHolder.h"
#include "Graphics/SceneFileNode.h"
#include "Graphics/TarnOgreSceneManager_Base.h"
#include "Graphics/WindowTargetHolder.h"
#include "Tools/Stream.h"
#include "WindowTestSupport.h"

namespace fs = std::filesystem;
using namespace Tarnwick;
using namespace Tarnwick::Graphics;

namespace {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Pixels of two pictures that differ, in the rows from y0 to y1.
int Differing(const Ogre::Image& a, const Ogre::Image& b, int y0 = 0, int y1 = 768) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < 1024; ++x) {
            Ogre::ColourValue p = a.getColourAt(x, y, 0), q = b.getColourAt(x, y, 0);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f) ++n;
        }
    return n;
}

// The level's scene seen as the game's camera sees it.
struct LevelView {
    explicit LevelView(const std::string& file) : engine(WindowTests::InitialisedEngine()) {
        static bool searched = false;
        if (!searched) Stream::AddSearchDirectory("Data");
        searched = true;
        camera = std::make_unique<CameraNode>("LevelCamera", "", 100);
        camera->SetRenderTarget(engine.GetRenderWindowTarget());
        camera->GetViewport()->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
        camera->GetViewport()->setBackgroundColour(Ogre::ColourValue(0.12f, 0.14f, 0.18f));
        camera->SetPosition(Point3(0, 160, 220));
        camera->LookAt(Point3(0, 0, -40));
        scene = std::make_unique<SceneFileNode>(file);
        camera->AddChild(scene.get());
        for (int i = 0; i < 3; ++i) engine.RenderOneFrame(); // groups built, pictures drawn
    }
    ~LevelView() {
        camera->RemoveChild(scene.get());
        scene->RemoveAllChildren();
    }
    Ogre::Image Shot(const std::string& name) {
        WindowTests::SaveScreenshot(engine, name + ".png");
        return WindowTests::LoadPng(name + ".png");
    }
    size_t Batches() { return camera->GetOgreCamera()->_getNumRenderedBatches(); }
    template <class T>
    static std::vector<T*> Find(SceneFileNode& scene) {
        std::vector<T*> found;
        for (const auto& node : scene.GetOwnedNodes()) {
            if (auto* t = dynamic_cast<T*>(node.get())) found.push_back(t);
            if (auto* nested = dynamic_cast<SceneFileNode*>(node.get())) {
                std::vector<T*> inner = Find<T>(*nested);
                found.insert(found.end(), inner.begin(), inner.end());
            }
        }
        return found;
    }
    Engine& engine;
    std::unique_ptr<CameraNode> camera;
    std::unique_ptr<SceneFileNode> scene;
};

} // namespace

TEST(SceneFileWindow, TheDemoLevelDrawsMergedAndPicturedAndLooksAsItDoesUnbatched) {
    Ogre::Image batched, plain;
    size_t batchedDraws = 0, plainDraws = 0;
    {
        LevelView view("Levels/level001.xml");
        Ogre::SceneManager* manager = view.engine.GetSceneManager();
        ASSERT_TRUE(manager->hasLight("light001") && manager->hasLight("light002")) << "the included file's light too";
        EXPECT_EQ(manager->getLight("light001")->getType(), Ogre::Light::LT_DIRECTIONAL);

        std::vector<BatchGroupNode*> fusions = LevelView::Find<BatchGroupNode>(*view.scene);
        ASSERT_EQ(fusions.size(), 1u);
        EXPECT_TRUE(fusions[0]->IsBatchedFormShown());
        EXPECT_EQ(fusions[0]->GetBatches().size(), 5u) << "grass, dirt, stakes, walls, roofs";
        std::vector<ImpostorGroupNode*> impostors = LevelView::Find<ImpostorGroupNode>(*view.scene);
        ASSERT_EQ(impostors.size(), 1u);
        ImpostorGroupNode& trees = *impostors[0];
        EXPECT_TRUE(trees.IsBatchedFormShown());
        EXPECT_EQ(trees.GetHolders().size(), 1u);
        EXPECT_EQ(trees.GetImpostorSet().GetBillboardSet()->getNumBillboards(), 22);
        ASSERT_NE(trees.GetAtlas(), nullptr);
        EXPECT_EQ(trees.GetAtlas()->GetTexture()->getWidth(), 128u);

        batched = view.Shot("level_batched");
        batchedDraws = view.Batches();
        trees.Hide();
        Ogre::Image treeless = view.Shot("level_without_trees");
        EXPECT_GT(Differing(batched, treeless), 10000) << "the pictures of the trees are drawn";
        trees.Show();
    }
    // The same files, every group a plain one.
    fs::create_directories("Levels");
    for (const char* name : {"level001.xml", "level001_trees.xml"}) {
        std::string text = ReadText(fs::path(SOURCE_ROOT) / "Data/Levels" / name);
        Replace(text, "batchmode=", "unbatched=");
        Replace(text, "Levels/level001_trees.xml", "Levels/plain_trees.xml");
        std::ofstream(fs::path("Levels") / (name == std::string("level001.xml") ? "plain.xml" : "plain_trees.xml"))
            << text;
    }
    {
        LevelView view("Levels/plain.xml");
        EXPECT_TRUE(LevelView::Find<BatchGroupNode>(*view.scene).empty());
        plain = view.Shot("level_unbatched");
        plainDraws = view.Batches();
    }
    EXPECT_LT(batchedDraws * 4, plainDraws) << batchedDraws << " draws against " << plainDraws;
    // The houses and the ground in front of them: the same but for a few edge pixels.
    EXPECT_LT(Differing(batched, plain, 330, 768), 600);
    // The pictured trees show every copy from the camera's direction, without
    // the sides that a copy off the middle shows: a little of the picture.
    EXPECT_LT(Differing(batched, plain), 1024 * 768 / 20);
}
