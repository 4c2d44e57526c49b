#include <boost/lexical_cast.hpp>
#include "GUITestSupport.h"
#include "Tools/Error.h"

using namespace Tarnwick;

namespace {

class LocalizedWidgetTest : public GUITest::GUIFixture {
protected:
    static LocalizedWidgetManager& Texts() { return LocalizedWidgetManager::GetInstance(); }
};

TEST_F(LocalizedWidgetTest, TypeDefaultsFillOnlyWhatIsStillAtItsDefault) {
    Load("Panel.layout", "L");
    // The layout set its own alpha; a button made in code gets the configured one.
    EXPECT_FLOAT_EQ(Handler().GetWidget("LPanelOk_1001")->getAlpha(), 0.75f);
    CEGUI::Window* plain = Made(Handler().CreateWidget("CEGUI/PushButton", "PlainButton"));
    EXPECT_FLOAT_EQ(plain->getAlpha(), 0.5f);
    EXPECT_EQ(plain->getTooltipText(), "");
    // Windows of other types are left alone.
    EXPECT_FLOAT_EQ(Made(Handler().CreateWidget("DefaultWindow", "PlainWindow"))->getAlpha(), 1.0f);
}

TEST_F(LocalizedWidgetTest, APrefixedEntryAppliesOnlyToNamesThatBeginWithIt) {
    CEGUI::Window* advisor = Made(Handler().CreateWidget("CEGUI/PushButton", "AdvisorHint"));
    EXPECT_EQ(advisor->getTooltipText(), "advice");
    EXPECT_FLOAT_EQ(advisor->getAlpha(), 0.25f); // the longer prefix wins over the empty one
    // In a layout loaded with a prefix, the window's name no longer begins with it.
    Load("Panel.layout", "Z");
    EXPECT_EQ(Handler().GetWidget("ZAdvisorHelp")->getTooltipText(), "");
    Load("Panel.layout", "");
    EXPECT_EQ(Handler().GetWidget("AdvisorHelp")->getTooltipText(), "advice");
}

TEST_F(LocalizedWidgetTest, AssociationsGiveTextsByNameAndTheLaterItemWins) {
    Load("Panel.layout", "T");
    CEGUI::Window* ok = Handler().GetWidget("TPanelOk_1001");
    EXPECT_EQ(ok->getText(), "OK");
    EXPECT_EQ(ok->getTooltipText(), "Confirme le choix");
}

TEST_F(LocalizedWidgetTest, TextsByTheNamesTrailingIdWithPlaceholders) {
    EXPECT_EQ(Texts().GetText(std::string("Panel_1004")), "Annuler");
    EXPECT_EQ(Texts().GetText(CEGUI::String("1002")), "Aide");
    EXPECT_EQ(Texts().GetTextForName("Button_1001"), "OK");
    EXPECT_EQ(Texts().GetTextUtf8("Days_1010"), "Il reste %days jours et %money \xC3\xA9"
                                                "cus");

    const CEGUI::String both =
        Texts().GetTextWithValues("Days_1010", {{"%days", CEGUI::String("3")}, {"%money", CEGUI::String("12")}});
    EXPECT_EQ(both, CEGUI::String(reinterpret_cast<const CEGUI::utf8*>("Il reste 3 jours et 12 \xC3\xA9"
                                                                       "cus")));
    EXPECT_EQ(Texts().GetTextWithValue("Days_1010", "%money", "5"),
              CEGUI::String(reinterpret_cast<const CEGUI::utf8*>("Il reste %days jours et 5 \xC3\xA9"
                                                                 "cus")));
    EXPECT_EQ(Texts().GetTextWithValue("1001", "%none", "x"), "OK");

    // A name without digits names no text: the text resources say so, with the name.
    try {
        Texts().GetText(std::string("NoDigitsHere"));
        FAIL();
    } catch (const TextResourceReader::BadID& error) {
        EXPECT_NE(error.GetMessage().find("NoDigitsHere"), std::string::npos);
    } catch (const boost::bad_lexical_cast&) {
        FAIL() << "the conversion's own exception got out";
    }
    EXPECT_THROW(Texts().GetText(std::string("Unknown_77")), TextResourceReader::BadID);
}

TEST_F(LocalizedWidgetTest, RestoringALayoutSkipsWhatCEGUIRefuses) {
    CEGUI::Window* root = Load("Panel.layout", "S");
    CEGUI::Window* cancel = Handler().GetWidget("SPanelCancel");
    cancel->setText("changed");
    // The layout's unknown property is skipped, the rest restored.
    Texts().RestoreLayoutProperties("Data/Interface/Panel.layout", root, "S", true);
    EXPECT_EQ(cancel->getText(), "Cancel");
    // A window of the file that the handler cannot find fails there.
    EXPECT_THROW(Texts().RestoreLayoutProperties("Data/Interface/Panel.layout", root, "Missing", false), Error);
}

} // namespace
