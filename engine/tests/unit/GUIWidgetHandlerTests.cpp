/*
 * Drives the widget handler through layout loading, name lookup, keeping and reuse of trees,
 * freeing at frame start, and event subscription. The handler and CEGUI's window manager are
 * shared by the tests of the process, so windows go through Made or Load, whose list the fixture's
 * teardown destroys before it runs one more frame. A test that destroys windows for good itself
 * either forgets them first or leaves them unregistered. Whether a layout was read or merely
 * handed out again is judged by a counter that the loader's property callback raises.
 */
#include "GUITestSupport.h"
#include "Graphics/GUIEventSubscriber.h"
#include "Tools/Error.h"

using namespace Tarnwick;

namespace {

class GUIWidgetHandlerTest : public GUITest::GUIFixture {
protected:
    // Counts the properties CEGUI reads from layout files: one count per load.
    static bool CountProperty(CEGUI::Window*, CEGUI::String&, CEGUI::String&, void* userData) {
        // The user data is the address of the caller's counter. It grows by the number of
        // properties in the file, so a second reading of the same file adds the same amount again.
        ++*static_cast<int*>(userData);
        // CEGUI sets a property only if its callback returns true, so counting leaves the file's
        // values in force.
        return true;
    }
    // The counter stays as it was when the handler returns a tree it already has, which is how the
    // tests tell a reading from a reuse.
    CEGUI::Window* LoadCounting(const std::string& file, const std::string& prefix, int& count) {
        CEGUI::Window* root = Handler().LoadLayout(file, prefix, "", &CountProperty, &count);
        if (root) Made(root);
        return root;
    }
};

TEST_F(GUIWidgetHandlerTest, ALayoutIsLoadedOncePerFileAndPrefixAndItsWindowsFoundByBothNames) {
    int loads = 0;
    CEGUI::Window* root = LoadCounting("Panel.layout", "P", loads);
    ASSERT_NE(root, nullptr);
    // The number of properties in the layout is not written down here; the first load supplies the
    // unit for the later comparisons.
    const int propertiesPerLoad = loads;
    EXPECT_GT(loads, 0);
    // The prefix is put in front without a separator: "P" and "PanelRoot" give "PPanelRoot".
    EXPECT_EQ(root->getName(), "PPanelRoot");
    EXPECT_EQ(root->getParent(), nullptr);

    CEGUI::Window* ok = Handler().GetWidget("PPanelOk_1001");
    EXPECT_EQ(ok->getParent(), root);
    // GetWidget falls back from the full name to the name without its prefix, while HasWidget
    // below accepts the full name alone.
    EXPECT_EQ(Handler().GetWidget("PanelOk_1001"), ok); // no window has the short name
    EXPECT_TRUE(Handler().HasWidget("PPanelOk_1001"));
    EXPECT_FALSE(Handler().HasWidget("PanelOk_1001"));
    EXPECT_EQ(ok->getText(), "OK"); // localised by its name without the prefix

    // With or without the folder, the same file and prefix give the same tree, unloaded.
    EXPECT_EQ(LoadCounting("Data/Interface/Panel.layout", "P", loads), root);
    EXPECT_EQ(LoadCounting("Panel.layout", "P", loads), root);
    EXPECT_EQ(loads, propertiesPerLoad);

    // Another prefix is another tree.
    CEGUI::Window* second = LoadCounting("Panel.layout", "Q", loads);
    EXPECT_NE(second, root);
    // The second prefix had the file read once more in full, so the total is exactly doubled.
    EXPECT_EQ(loads, 2 * propertiesPerLoad);
    EXPECT_NE(Handler().GetWidget("QPanelOk_1001"), ok);
}

TEST_F(GUIWidgetHandlerTest, AShortNameInSeveralLayoutsIsReportedAsAmbiguous) {
    Load("Panel.layout", "A");
    Load("Panel.layout", "B");
    try {
        Handler().GetWidget("PanelCancel");
        // FAIL records the failure and returns from the test; it throws nothing, so the catch
        // below does not see it.
        FAIL() << "took one of the layouts' windows";
    } catch (const Error& error) {
        EXPECT_EQ(
            error.GetMessage(),
            "The GUI widget name \"PanelCancel\" is ambiguous: layouts with the prefixes \"A\", \"B\" all have it");
    }
    // The full name still picks one window while the short one is ambiguous.
    EXPECT_EQ(Handler().GetWidget("BPanelCancel")->getName(), "BPanelCancel");
}

TEST_F(GUIWidgetHandlerTest, AnUnknownNameFailsAndNamesAreUniqueAcrossLayouts) {
    try {
        Handler().GetWidget("Nowhere");
        FAIL();
    } catch (const Error& error) {
        EXPECT_EQ(error.GetMessage(), "Unable to find the GUI widget named \"Nowhere\"");
    }
    // Destroying by an unknown name raises CEGUI's own exception, not the handler's Error that
    // GetWidget throws.
    EXPECT_THROW(Handler().DestroyWidgetNamed("Nowhere", false), CEGUI::UnknownObjectException);

    Load("Panel.layout", "C");
    // The same prefix makes a window name of the second file collide with the panel's. The load
    // must fail as a whole: no root of it stays behind, and the panel's windows keep their parent.
    EXPECT_THROW(Handler().LoadLayout("Clash.layout", "C"), CEGUI::AlreadyExistsException);
    EXPECT_FALSE(Handler().HasWidget("CClashRoot"));
    EXPECT_EQ(Handler().GetWidget("CPanelCancel")->getParent()->getName(), "CPanelRoot");
}

// Records the windows handed out again.
std::vector<CEGUI::Window*> reused;
// The callback is a plain function and can capture nothing, so its list is global and has to be
// cleared before use.
void OnReuse(CEGUI::Window* window) { reused.push_back(window); }

TEST_F(GUIWidgetHandlerTest, AKeptLayoutComesBackWithTheFilesPropertiesLocalisedAgain) {
    reused.clear();
    Handler().SetReuseCallback(&OnReuse);
    int loads = 0;
    CEGUI::Window* root = LoadCounting("Panel.layout", "R", loads);
    const int propertiesPerLoad = loads;
    // The sheet gives the root a parent, so that its detachment can be seen after the destroy
    // call.
    CEGUI::Window* sheet = Made(Handler().CreateWidget("DefaultWindow", "ReuseSheet"));
    sheet->addChild(root);
    CEGUI::Window* ok = Handler().GetWidget("RPanelOk_1001");
    CEGUI::Window* cancel = Handler().GetWidget("RPanelCancel");
    ok->setText("changed by the game");
    ok->setAlpha(0.1f);
    cancel->setText("changed too");

    // With true the tree is kept and merely detached, so the pointers to its children stay valid
    // for the checks below.
    Handler().DestroyWidget(root, true);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(LoadCounting("Panel.layout", "R", loads), root);
    EXPECT_EQ(loads, propertiesPerLoad); // not loaded again
    // The callback gets the root once, not each window of the tree.
    EXPECT_EQ(reused, std::vector<CEGUI::Window*>{root});
    EXPECT_EQ(ok->getText(), "OK");         // the file's value, then localised again
    EXPECT_FLOAT_EQ(ok->getAlpha(), 0.75f); // the file's value
    EXPECT_EQ(cancel->getText(), "Cancel"); // written as the element's text
    // The handler outlives the test and would go on calling OnReuse in later ones.
    Handler().SetReuseCallback(nullptr);
}

TEST_F(GUIWidgetHandlerTest, ADestroyedLayoutIsLoadedAnew) {
    int loads = 0;
    CEGUI::Window* root = LoadCounting("Panel.layout", "D", loads);
    const int propertiesPerLoad = loads;
    // Teardown would otherwise destroy the same root a second time.
    Forget(root);
    Handler().DestroyWidget(root, false);
    EXPECT_FALSE(Handler().HasWidget("DPanelRoot"));
    EXPECT_FALSE(Handler().HasWidget("DPanelOk_1001"));
    LoadCounting("Panel.layout", "D", loads);
    EXPECT_EQ(loads, 2 * propertiesPerLoad);
    EXPECT_TRUE(Handler().HasWidget("DPanelOk_1001"));
}

TEST_F(GUIWidgetHandlerTest, ACreatedWidgetIsHandedOutAgainDetachedAndLocalised) {
    CEGUI::Window* sheet = Made(Handler().CreateWidget("DefaultWindow", "CreateSheet"));
    CEGUI::Window* created = Made(Handler().CreateWidget("CEGUI/PushButton", "Created_1002"));
    EXPECT_EQ(created->getText(), "Aide");
    sheet->addChild(created);
    created->setText("changed");
    // The existing push button is returned although another type is asked for: the name alone
    // decides.
    EXPECT_EQ(Handler().CreateWidget("DefaultWindow", "Created_1002"), created); // the type plays no part
    EXPECT_EQ(created->getParent(), nullptr);
    EXPECT_EQ(created->getText(), "Aide");
    EXPECT_EQ(Handler().GetWidget("Created_1002"), created);
}

TEST_F(GUIWidgetHandlerTest, DeadWindowsAreFreedOnceAtTheNextFrameStart) {
    CEGUI::Window* first = Handler().CreateWidget("DefaultWindow", "DeadFirst");
    CEGUI::Window* second = Handler().CreateWidget("DefaultWindow", "DeadSecond");
    // This frame clears any cleanup request left by earlier work, so the flag seen later comes
    // from the two destroy calls below.
    NextFrame();
    EXPECT_FALSE(Handler().IsDeadPoolCleanupRequested());
    Handler().DestroyWidget(first, false);
    Handler().DestroyWidgetNamed("DeadSecond", false);
    // CEGUI counts the window as dead at once; the freeing itself waits for the frame start.
    EXPECT_FALSE(CEGUI::WindowManager::getSingleton().isAlive(second));
    EXPECT_TRUE(Handler().IsDeadPoolCleanupRequested());
    EXPECT_FALSE(Handler().HasWidget("DeadFirst"));
    NextFrame();
    EXPECT_FALSE(Handler().IsDeadPoolCleanupRequested());
    EXPECT_THROW(Handler().GetWidget("DeadSecond"), Error);
}

TEST_F(GUIWidgetHandlerTest, AutoWindowsAreNamedAfterTheirParents) {
    CEGUI::Window* parent = Made(Handler().CreateWidget("DefaultWindow", "AutoParent"));
    // This child is made by CEGUI directly, so the handler has to find it through its parent's
    // name joined with its own.
    CEGUI::Window* child = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "__auto_part__");
    child->setAutoWindow(true);
    parent->addChild(child);
    EXPECT_EQ(GUIWidgetHandler::FullName(child), "AutoParent__auto_part__");
    EXPECT_EQ(Handler().GetWidget("AutoParent__auto_part__"), child);
}

} // namespace

namespace {

class Listener : public Tarnwick::GUIEventSubscriber {
public:
    void Listen(CEGUI::Window* window) {
        // The lambda holds a pointer to the listener, so the connection must not outlive it;
        // AddConnection hands it to the base class, which drops it.
        AddConnection(window->subscribeEvent(CEGUI::Window::EventTextChanged, [this](const CEGUI::EventArgs&) {
            ++heard;
            return true;
        }));
    }
    int heard = 0;
};

TEST_F(GUIWidgetHandlerTest, ASubscriberDropsItsConnectionsWhenAskedAndWhenItDies) {
    CEGUI::Window* window = Made(Handler().CreateWidget("DefaultWindow", "Subscribed"));
    {
        Listener listener;
        listener.Listen(window);
        // A second subscription adds a second handler, so one text change is heard twice.
        listener.Listen(window);
        window->setText("one");
        EXPECT_EQ(listener.heard, 2);
        listener.DisconnectAll();
        window->setText("two");
        EXPECT_EQ(listener.heard, 2);
        // Subscribed once more, so that the destructor has a live connection to drop.
        listener.Listen(window);
    }
    window->setText("three"); // the dead listener hears nothing
}

// The GUI's end: every window goes, the kept ones and the context's sheet
// too, and the names are free again for a later system.
TEST_F(GUIWidgetHandlerTest, AllWindowsGoAtTheEndKeptOrNotAndTheirNamesAreFree) {
    CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
    // The test checks for an empty window manager at its end, which proves something only if it is
    // empty at the start.
    ASSERT_TRUE(windows.getIterator().isAtEnd()) << "a window outlived its test";
    CEGUI::Window* sheet = Handler().CreateWidget("DefaultWindow", "Sheet");
    CEGUI::System::getSingleton().getDefaultGUIContext().setRootWindow(sheet);
    for (int tree = 0; tree < 200; ++tree) {
        CEGUI::Window* root = Handler().LoadLayout("Panel.layout", "T" + std::to_string(tree));
        ASSERT_NE(root, nullptr);
        // Odd trees are kept and have no parent, even ones hang under the sheet: 100 of each, so
        // both kinds are covered by the one call below.
        if (tree % 2) Handler().DestroyWidget(root, true);
        else sheet->addChild(root);
    }
    Handler().DestroyAllWindows();
    EXPECT_TRUE(windows.getIterator().isAtEnd());
    // The context must let go of its sheet too, or it would point to a destroyed window.
    EXPECT_EQ(CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow(), nullptr);
    EXPECT_FALSE(Handler().HasWidget("T0PanelOk_1001"));
    EXPECT_FALSE(Handler().HasWidget("Sheet"));
    // A layout loaded again is made afresh under its old names.
    Load("Panel.layout", "T1");
    EXPECT_TRUE(Handler().HasWidget("T1PanelOk_1001"));
}

} // namespace
