// The debug tree tool of the in-game interface on the null renderer: its
// widgets found in the in-game sheet, the key showing and hiding it, and the
// floor text of its tooltip.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <memory>
#include "Core/Shell/GameEngine.h"
#include "UI/Interface/GameUI.h"
#include "UI/Interface/VaderTool.h"
#include "unit/HudTestSupport.h"

using namespace Build;

namespace {

struct VaderToolTest : HudTest::HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        ui = std::make_unique<GameUI>(GameEngine::GetInstance());
        ui->Init();
        tool = &ui->GetVaderTool();
    }
    void TearDown() override {
        ui.reset();
        HudFixture::TearDown();
    }
    std::unique_ptr<GameUI> ui;
    VaderTool* tool = nullptr;
};

} // namespace

TEST_F(VaderToolTest, TheWindowStartsHiddenAndTheKeyShowsItWithItsTreeRebuilt) {
    ASSERT_NE(tool->GetWindow(), nullptr);
    ASSERT_NE(tool->GetTree(), nullptr);
    EXPECT_FALSE(tool->GetWindow()->isVisible());
    // A node left from before goes when the tree is rebuilt for the jobs (none here).
    tool->GetTree()->GetRootNode()->Add("stale", "stale", nullptr);
    ui->ToggleVaderTool();
    EXPECT_TRUE(tool->GetWindow()->isVisible());
    EXPECT_EQ(tool->GetTree()->GetRootNode()->GetNbChildren(), 0);
    // Nothing selected, nothing to do first: both buttons do nothing.
    tool->DoFirst();
    tool->RunNode(tool->GetTree()->GetSelectedNode());
    ui->ToggleVaderTool();
    EXPECT_FALSE(tool->GetWindow()->isVisible());
}

TEST_F(VaderToolTest, TheTooltipNamesTheFloorOfTheFocusedJobAndNothingWithoutANode) {
    const struct {
        int16_t floor;
        const char* text;
    } cases[] = {{2, "\xc3\xa9tage 2"}, {0, "\xc3\xa9tage 0"}, {-3, "\xc3\xa9tage -3"}};
    for (const auto& c : cases) EXPECT_EQ(VaderTool::FloorText(c.floor), c.text) << c.floor;
    tool->GetTree()->setTooltipText("old");
    tool->UpdateTooltip(nullptr);
    EXPECT_TRUE(tool->GetTree()->getTooltipText().empty());
}
