// The architect advisor in a running level, driven by xdotool: the player
// opens the design elements and sees each one's showcase (the foundation's
// excavation, the exterior turned by the slider), traces the foundation from
// its own button beside its check list, opens a room type with its
// sheathings and quality gauges, copies it, names the copy in the title and
// removes it again.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <string>
#include <vector>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/CheckLists/CheckList.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "InProcessLevelTest.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "RadioButtonEx.h"
#include "UI/Advisors/AdvisorArchitect.h"
#include "UI/Advisors/AdvisorElementSector.h"
#include "UI/CheckLists/CheckListWindow.h"
#include "UI/Interface/GameUI.h"
#include "WidgetDropDownListbox.h"

using namespace Build;

namespace {

class ArchitectAdvisorWindowTest : public GameTests::InProcessLevelTest {
protected:
    ArchitectAdvisorWindowTest() : GameTests::InProcessLevelTest("architect", true) {}
    bool ClickAt(const CEGUI::Window* window, float fx = 0.5f, float fy = 0.5f) {
        const CEGUI::Rectf area = window->getUnclippedOuterRect().get();
        if (!PointAt(int(area.getPosition().d_x + area.getWidth() * fx),
                     int(area.getPosition().d_y + area.getHeight() * fy)))
            return false;
        X("click 1");
        Frames(5);
        return true;
    }
    static bool Overlap(const CEGUI::Rectf& a, const CEGUI::Rectf& b) {
        return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
    }
    static CEGUI::Window* Widget(const std::string& name) {
        return Tarnwick::GUIWidgetHandler::GetInstance().GetWidget(name);
    }
    static class AdvisorArchitect* Architect() {
        return static_cast<class AdvisorArchitect*>(GameUI::GetCurrent()->GetAdvisor(Build::AdvisorArchitect));
    }
    // The element's button in the list, scrolled into view as the list's scroll bar would.
    bool ClickElement(AdvisorElement* element) {
        CEGUI::Window* button = element->GetWindow();
        if (auto* pane = dynamic_cast<CEGUI::ScrollablePane*>(Architect()->GetWidget("_listScrollPane"))) {
            const float left = button->getPixelPosition().d_x;
            const float width = pane->getContentPaneArea().getWidth();
            if (width > 0) pane->setHorizontalScrollPosition(left / width);
            Frames(2);
        }
        return ClickAt(button);
    }
};

} // namespace

TEST_F(ArchitectAdvisorWindowTest, TheDesignShowcasesTurnAndARoomTypeIsCopiedNamedAndRemoved) {
    CloseInfoMessages();
    class AdvisorArchitect* architect = Architect();
    ASSERT_NE(architect, nullptr);
    ASSERT_TRUE(ClickAt(architect->GetHudButton()));
    ASSERT_TRUE(architect->IsOpen());
    ASSERT_TRUE(ClickAt(architect->GetWidget("_construction")));
    ASSERT_TRUE(architect->IsWindowVisible());
    auto* foundation = static_cast<AdvisorElementArchitect*>(architect->GetSelectedElement());
    ASSERT_TRUE(foundation && foundation->GetKind() == AdvisorElementArchitect::Foundation);
    // The excavation, a mesh per level (piles only under a foundation on piles).
    ASSERT_TRUE(architect->HasShowcase());
    EXPECT_EQ(architect->GetWidget(AdvisorElementArchitect::ShowcaseImage)->getProperty("Image"),
              architect->GetShowcaseImage());
    EXPECT_GE(architect->GetShowcaseMeshCount(), size_t(7));
    Shot("foundation");
    // Its own button traces it: the scouring mode, the window folded out of the way.
    CEGUI::Window* trace = architect->GetWidget(AdvisorElementArchitect::TraceButton);
    ASSERT_FALSE(trace->isEffectiveDisabled());
    ASSERT_TRUE(ClickAt(trace));
    EXPECT_EQ(game->GetCurrentInputMode(), GameEngine::ModeScouring);
    EXPECT_TRUE(architect->IsRetracted());
    // The folded window and the dig's check list stand side by side: neither
    // hides the list's title, lines or validation, nor the button that unfolds.
    CheckList& dig = BuildingConstruction::BuildingManager::GetInstance().GetExcavationArea()->GetCheckList();
    auto* list = dynamic_cast<CheckListWindow*>(dig.GetView());
    ASSERT_TRUE(list && list->GetWindow()->isEffectiveVisible());
    const CEGUI::Rectf folded = architect->GetWindow()->getUnclippedOuterRect().get();
    for (const char* part : {"_listTitle", "_conditionsTree", "_validationButton"})
        EXPECT_FALSE(Overlap(folded, Widget(dig.GetName() + part)->getUnclippedOuterRect().get())) << part;
    EXPECT_FALSE(Overlap(list->GetWindow()->getUnclippedOuterRect().get(),
                         architect->GetWidget("_buttonRetract")->getUnclippedOuterRect().get()));
    Shot("foundation-traced");
    game->OnQuitMode();
    Frames(3);
    architect->SetRetracted(false, 0);
    Frames(3);

    auto* exterior = static_cast<AdvisorElementArchitect*>(architect->FindElement("exterior_1617"));
    ASSERT_TRUE(ClickElement(exterior));
    ASSERT_EQ(architect->GetSelectedElement(), exterior);
    ASSERT_TRUE(architect->HasShowcase()) << "the showcase stays from one design element to the next";
    EXPECT_EQ(architect->GetShowcaseMeshCount(), exterior->GetShowcasePieces().size());
    CEGUI::Window* image = architect->GetWidget(AdvisorElementArchitect::ShowcaseImage);
    EXPECT_EQ(image->getPixelSize().d_width, image->getPixelSize().d_height);
    const float before = exterior->GetSliderValue();
    ASSERT_TRUE(ClickAt(architect->GetWidget(AdvisorElementArchitect::ShowcaseSlider), 0.8f));
    EXPECT_GT(exterior->GetSliderValue(), before) << "the slider turns the showcase";
    Shot("exterior");

    // A room type: its sheathings and gauges, then the player's copy of it.
    ASSERT_TRUE(ClickAt(architect->GetWidget("_sectorTypes")));
    auto* room = dynamic_cast<AdvisorElementSector*>(architect->GetSelectedElement());
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->GetSheathingWidgets().empty());
    // The wall's material shows its picture, made from the material's texture.
    auto* material = dynamic_cast<CEGUI::WidgetDropDownListbox*>(Tarnwick::GUIWidgetHandler::GetInstance().GetWidget(
        "ArchitectWindow_" + room->GetChoiceSetName() + "_WallSheathing_materialSelection"));
    ASSERT_TRUE(material && material->GetSelectedItem());
    EXPECT_NE(material->GetSelectedItem()->image, nullptr);
    EXPECT_GT(architect->GetWidget(AdvisorElementSector::LifeGauge)->getPixelSize().d_width, 0.0f);
    Shot("room");
    const size_t count = architect->GetElementCount();
    ASSERT_TRUE(ClickAt(architect->GetWidget("_cloneButton")));
    ASSERT_EQ(architect->GetElementCount(), count + 1);
    auto* copy = dynamic_cast<AdvisorElementSector*>(architect->GetSelectedElement());
    ASSERT_TRUE(copy && copy->IsClone());
    ISectorInfo* type = copy->GetSectorType();
    ASSERT_TRUE(type && type->IsAlias());
    // The title takes the name the player types.
    CEGUI::Window* title = architect->FindDetailsWidget("_detailsTitle");
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(ClickAt(title));
    X("key End");
    X("key --repeat 40 --delay 10 BackSpace");
    X("type --delay 40 Studio");
    Frames(5);
    EXPECT_EQ(std::string(type->GetText().GetUtf8()), "Studio");
    EXPECT_EQ(copy->GetTitle(), CEGUI::String("Studio"));
    Shot("copy");
    const std::string name = type->GetName();
    ASSERT_TRUE(ClickAt(architect->GetWidget("_removeButton")));
    EXPECT_EQ(architect->GetElementCount(), count);
    for (const auto& left : ProjectManager::GetInstance().GetCurrentProject()->GetSectorInfos())
        EXPECT_NE(left->GetName(), name);
}
