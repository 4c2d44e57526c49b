// The extended widgets in a real window, driven with the pointer through
// xdotool: a button dragged onto its drop target, a tree view opened by a
// click on a title's marker, a frame window minimised into the task bar and
// restored from it beside a list with a hidden row and a chart.
#include <gtest/gtest.h>
#include <CEGUI/CEGUI.h>
#include <OGRE/Ogre.h>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "ButtonEx.h"
#include "Diagram.h"
#include "FrameWindowEx.h"
#include "Graphics/CameraNode.h"
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Graphics/InputListener.h"
#include "Graphics/WindowTargetHolder.h"
#include "MultiColumnListEx.h"
#include "SmartButtonNodeItem.h"
#include "Taskbar.h"
#include "TLSoundification.h"
#include "TreeView.h"
#include "TreeViewMultiColumnListEx.h"
#include "WindowTestSupport.h"

using namespace Tarnwick;
using namespace Tarnwick::Graphics;

namespace {

// Kept at namespace scope because Heard is a free function with no fixture to write to. Each
// DemoScreen empties the list before it registers the hook, so a test finds only the sounds made
// since its own screen was set up.
std::vector<std::string> sounds;
void Heard(const std::string& name) { sounds.push_back(name); }

// A demo screen of the extended widgets as the GUI sheet, on a display of the test's own.
struct DemoScreen : ::testing::Test {
    // Static because the constructor's initialiser list calls it before there is an engine member.
    // The display comes first: UsePrivateDisplay does nothing once InitialisedEngine has begun
    // making the window.
    static Engine& PrivateEngine() {
        WindowTests::UsePrivateDisplay();
        return WindowTests::InitialisedEngine();
    }
    explicit DemoScreen(const std::string& layout) : engine(PrivateEngine()), listener(*engine.GetInputListener()) {
        WindowTests::UseTambleLook(engine);
        camera = std::make_unique<CameraNode>("WidgetDemoCamera", "Bloom", 100);
        camera->SetRenderTarget(engine.GetRenderWindowTarget());
        camera->GetViewport()->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
        camera->GetViewport()->setBackgroundColour(Ogre::ColourValue(0.18f, 0.22f, 0.26f));
        root = GUIWidgetHandler::GetInstance().LoadLayout(layout, "Demo");
        engine.SetGUISheet(root);
        sounds.clear();
        CEGUI::TLSoundification::GetInstance().RegisterHook(&Heard);
        engine.RenderOneFrame();
        // The first window id found is written to window.id in the working folder, from where
        // MoveTo reads it back for its commands. The outcome is only recorded here, as
        // googletest's ASSERT macros cannot be used in a constructor; the tests assert found
        // before they send any input.
        found = WindowTests::Run("xdotool search --sync --name 'Tervane Window Test' | head -1 > window.id && "
                                 "xdotool windowfocus --sync $(cat window.id)") == 0;
    }
    // Undoes the constructor from the outside in: the hook goes first, so the teardown adds no
    // sounds, then the sheet is detached before its widgets are destroyed, so that the engine is
    // not left with a destroyed root.
    ~DemoScreen() override {
        CEGUI::TLSoundification::GetInstance().RegisterHook(nullptr);
        engine.SetGUISheet(nullptr);
        if (root) GUIWidgetHandler::GetInstance().DestroyWidget(root, false);
        camera.reset();
    }
    // Takes the name as the layout file has it and adds the prefix that was given to LoadLayout,
    // so "WidgetYard" is looked up as "DemoWidgetYard".
    CEGUI::Window* Get(const std::string& name) { return GUIWidgetHandler::GetInstance().GetWidget("Demo" + name); }
    // Sends xdotool commands to the window, then runs frames until the condition holds.
    bool Send(const std::string& commands, const std::function<bool()>& condition) {
        // A failed command ends the step at once, without running frames. Otherwise the input
        // reaches the engine through the X server some time later, which is why callers wait for a
        // visible effect instead of checking straight after the command.
        if (WindowTests::Run("xdotool " + commands) != 0) return false;
        return WindowTests::RunFramesUntil(engine, condition, 300);
    }
    // Coordinates are relative to the window. They are cut to whole pixels once and the same
    // values are sent and awaited: 412.6 moves to 412 and waits for 412, where a comparison with
    // the float would not match.
    bool MoveTo(float x, float y) {
        const short sx = static_cast<short>(x), sy = static_cast<short>(y);
        return Send("mousemove --window $(cat window.id) " + std::to_string(sx) + " " + std::to_string(sy),
                    [&] { return listener.GetMousePosition() == Vector<short>(sx, sy); });
    }

    // Must stay declared before listener: members are initialised in the order of their
    // declaration, and the listener is obtained from this reference.
    Engine& engine;
    InputListener& listener;
    std::unique_ptr<CameraNode> camera;
    CEGUI::Window* root = nullptr;
    bool found = false;
};

// TEST_F creates its fixture without arguments, so each layout gets a small type of its own that
// passes the file name on.
struct WidgetDemoScreen : DemoScreen {
    WidgetDemoScreen() : DemoScreen("WidgetDemo.layout") {}
};

// Pixels of a screenshot inside a rectangle for which the test holds.
size_t Count(const Ogre::Image& image, const CEGUI::Rectf& area, bool (*test)(const Ogre::ColourValue&)) {
    // The area is in image pixels and must lie within the image, as nothing is clipped here. Edges
    // are truncated and the right and bottom ones are left out, so 10 to 20 covers ten columns; an
    // empty area gives 0.
    size_t count = 0;
    for (size_t y = static_cast<size_t>(area.top()); y < static_cast<size_t>(area.bottom()); ++y)
        for (size_t x = static_cast<size_t>(area.left()); x < static_cast<size_t>(area.right()); ++x)
            if (test(image.getColourAt(x, y, 0))) ++count;
    return count;
}
// The extended button's browns, normal or pushed, whatever their gradient.
bool Brown(const Ogre::ColourValue& c) {
    // The order red, green, blue is required as well as the ranges. (110, 80, 45) passes, while
    // the slate background (110, 118, 128) fails on green and blue, so it does not count as part
    // of a button or frame.
    const float r = c.r * 255, g = c.g * 255, b = c.b * 255;
    return r > 75 && r < 150 && g > 55 && g < 115 && b > 28 && b < 70 && r > g && g > b;
}
// Strict enough to leave out parchment: (244, 236, 216) has a blue of about 0.85 and fails.
bool White(const Ogre::ColourValue& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
// The look's slate background (110, 118, 128) as a white brush leaves it.
bool Slate(const Ogre::ColourValue& c) {
    return std::abs(c.r * 255 - 110) < 10 && std::abs(c.g * 255 - 118) < 10 && std::abs(c.b * 255 - 128) < 10;
}
// The limit lies just under the slate background, whose green of 118 is about 0.46, so plain
// background does not count as text.
bool Dark(const Ogre::ColourValue& c) { return c.r < 0.45f && c.g < 0.45f && c.b < 0.45f; }
// The chart's two measurements, whatever their shading at the edges.
bool Wages(const Ogre::ColourValue& c) { return c.r > 0.6f && c.g < 0.45f && c.b < 0.35f; }
// Shares no pixel with Wages: that one needs red above 0.6, this one red below 0.35. The two areas
// can thus be counted in the same rectangle.
bool Materials(const Ogre::ColourValue& c) { return c.b > 0.6f && c.r < 0.35f && c.g < 0.55f; }

} // namespace

// The pointer is driven step by step, each step waiting for its effect, and three screenshots are
// taken on the way. They are compared only at the end, where the first one gives the measure for
// the other two.
TEST_F(WidgetDemoScreen, AButtonDraggedWithThePointerDropsOntoItsTargetWithItsSound) {
    ASSERT_TRUE(found);
    ASSERT_NE(root, nullptr);
    auto* crane = dynamic_cast<CEGUI::ButtonEx*>(Get("WidgetCrane"));
    CEGUI::Window* yard = Get("WidgetYard");
    ASSERT_NE(crane, nullptr);
    crane->SetDragAuthorized(true);
    crane->AddDropTarget(yard);
    std::vector<CEGUI::Window*> drops;
    // The drop is listened for on the yard, though the event's name belongs to ButtonEx, so the
    // yard is given the event before the subscription. The handler keeps the target carried by the
    // event, which lets the test check both the number of drops and where they went.
    yard->addEvent(CEGUI::ButtonEx::EventDrop);
    yard->subscribeEvent(CEGUI::ButtonEx::EventDrop, [&drops](const CEGUI::EventArgs& e) {
        drops.push_back(static_cast<const CEGUI::DragEventArgs&>(e).target);
        return true;
    });
    // Copies, not references: the button moves later, and its first place is needed again for the
    // check after the drop and for the pixel counts.
    const CEGUI::Rectf start = crane->getUnclippedOuterRect().get();
    const CEGUI::Rectf target = yard->getUnclippedOuterRect().get();
    WindowTests::SaveScreenshot(engine, "drag_before.png");

    // The button is held 40 pixels right and 20 down from its corner. The same offset is
    // subtracted further on: with the pointer at (500, 300) the dragged button's corner must be at
    // (460, 280).
    const CEGUI::Vector2f grab = start.getPosition() + CEGUI::Vector2f(40, 20);
    ASSERT_TRUE(MoveTo(grab.d_x, grab.d_y));
    // Waiting for the pushed state makes sure the press has been handled before the pointer moves
    // on; a move seen first would not be a drag.
    ASSERT_TRUE(Send("mousedown 1", [&] { return crane->isPushed(); }));
    // A move of 10 pixels passes the threshold; the button then follows the pointer.
    ASSERT_TRUE(MoveTo(grab.d_x + 10, grab.d_y));
    EXPECT_TRUE(crane->isDragging());
    const CEGUI::Vector2f over = target.getPosition() + CEGUI::Vector2f(150, 90);
    ASSERT_TRUE(MoveTo(over.d_x, over.d_y));
    EXPECT_EQ(crane->getUnclippedOuterRect().get().getPosition(), over - CEGUI::Vector2f(40, 20));
    WindowTests::SaveScreenshot(engine, "drag_during.png");

    ASSERT_TRUE(Send("mouseup 1", [&] { return !drops.empty(); }));
    EXPECT_EQ(drops, std::vector<CEGUI::Window*>{yard});
    EXPECT_EQ(sounds, std::vector<std::string>{"cloc"});
    EXPECT_EQ(crane->getUnclippedOuterRect().get(), start); // back in its place
    EXPECT_FALSE(root->isMuted());
    // What the game does with a drop: here the crane moves into the yard.
    yard->addChild(crane);
    // The position now counts from the yard, the new parent, and is in plain pixels, as the
    // relative part of both dimensions is 0.
    crane->setPosition(CEGUI::UVector2(CEGUI::UDim(0, 150), CEGUI::UDim(0, 100)));
    const CEGUI::Rectf inYard = crane->getUnclippedOuterRect().get();
    ASSERT_TRUE(target.isPointInRect(inYard.getPosition()));
    ASSERT_TRUE(MoveTo(1000, 700)); // the pointer out of the way
    WindowTests::SaveScreenshot(engine, "drag_after.png");

    // The button's fill: at its place, then over the yard while dragged, then in the yard.
    const CEGUI::Rectf moved(over - CEGUI::Vector2f(40, 20), start.getSize());
    const Ogre::Image before = WindowTests::LoadPng("drag_before.png");
    const Ogre::Image during = WindowTests::LoadPng("drag_during.png");
    const Ogre::Image after = WindowTests::LoadPng("drag_after.png");
    // The later counts are judged against this one, not against fixed numbers. With a fill of
    // 5000, fewer than 500 brown pixels may remain at the old place and more than 4000 must show
    // at the new one, which leaves room for the pushed shade and the edges.
    const size_t fill = Count(before, start, &Brown);
    EXPECT_GT(fill, 4000u) << "the button's fill at its place";
    EXPECT_LT(Count(during, start, &Brown), fill / 10) << "nothing left behind while dragged";
    EXPECT_GT(Count(during, moved, &Brown), fill * 8 / 10) << "the button under the pointer";
    EXPECT_LT(Count(after, start, &Brown), fill / 10);
    EXPECT_GT(Count(after, inYard, &Brown), fill * 8 / 10) << "the button in the yard";
}

TEST_F(WidgetDemoScreen, ATreeViewOpensOnAClickOnATitlesMarker) {
    ASSERT_TRUE(found);
    auto* tree = dynamic_cast<CEGUI::TreeView*>(Get("WidgetTree"));
    ASSERT_NE(tree, nullptr);
    CEGUI::TreeView::Node* crews = tree->GetRootNode()->Add("Crews", "Crews", nullptr);
    crews->Add("Masons", "Masons", nullptr);
    crews->Add("Carpenters", "Carpenters", nullptr);
    CEGUI::TreeView::Node* machines = tree->GetRootNode()->Add("Machines", "Machines", nullptr);
    CEGUI::TreeView::Node* crane = machines->Add("Crane", "Tower crane", nullptr);
    machines->Add("Excavator", "Excavator", nullptr);
    // Closed before the handlers below are subscribed, so that only the pointer's click can add to
    // events.
    machines->SetOpened(false);
    std::vector<std::string> events;
    for (const CEGUI::String* event :
         {&CEGUI::TreeView::EventTitleOpenStateChanged, &CEGUI::TreeView::EventTitleItemClicked}) {
        // A copy for the handler to capture by value, since it outlives this round of the loop.
        // The events list is captured by reference, so both handlers append to one list and their
        // order can be checked.
        const std::string name = event->c_str();
        tree->subscribeEvent(*event, [&events, name](const CEGUI::EventArgs& e) {
            events.push_back(name + " " +
                             static_cast<const CEGUI::TreeView::ItemEventArgs&>(e).node->GetName().c_str());
            return true;
        });
    }
    // The smart node tree opens too: a click on Budget's button.
    auto* budget = dynamic_cast<CEGUI::SmartButtonNodeItem*>(Get("WidgetBudget"));
    ASSERT_NE(budget, nullptr);
    ASSERT_TRUE(MoveTo(1000, 700)); // the pointer out of the way
    WindowTests::SaveScreenshot(engine, "tree_closed.png");
    const CEGUI::Rectf marker = machines->getRect();
    // A strip 200 pixels wide that starts one pixel under the title: for a bottom of 300 it runs
    // from 301 up to 340. The same strip is counted closed and open, so the white found later can
    // only have come with the opening.
    const CEGUI::Rectf linesBelow(marker.left(), marker.bottom() + 1, marker.left() + 200, marker.bottom() + 40);
    const Ogre::Image closed = WindowTests::LoadPng("tree_closed.png");
    EXPECT_EQ(Count(closed, linesBelow, &White), 0u) << "no lines under a closed title";

    ASSERT_TRUE(MoveTo(marker.left() + 5, marker.top() + 4));
    ASSERT_TRUE(Send("click 1", [&] { return machines->IsOpened(); }));
    // The order matters here: the change of state is reported before the click on the item.
    EXPECT_EQ(events,
              (std::vector<std::string>{"TreeViewTitleStateChanged Machines", "TreeViewTitleItemClicked Machines"}));
    const CEGUI::Rectf budgetButton = budget->GetButton()->getUnclippedOuterRect().get();
    ASSERT_TRUE(MoveTo(budgetButton.left() + 30, budgetButton.top() + 10));
    ASSERT_TRUE(Send("click 1", [&] { return budget->IsSelected(); }));
    // Budget grows to its selected height over its four frames, its child in its middle.
    EXPECT_TRUE(WindowTests::RunFramesUntil(engine, [&] { return budget->getPixelSize().d_height == 70; }));
    ASSERT_TRUE(MoveTo(1000, 700));
    WindowTests::SaveScreenshot(engine, "tree_open.png");

    EXPECT_GT(crane->getRect().top(), marker.bottom()) << "the children drawn below their title";
    const Ogre::Image open = WindowTests::LoadPng("tree_open.png");
    EXPECT_GT(Count(open, linesBelow, &White), 30u) << "the machines' lines";
    // Costs shows in the middle of Budget, in front of Budget's button.
    const CEGUI::Rectf costs = Get("WidgetBudgetCosts")->getUnclippedOuterRect().get();
    EXPECT_TRUE(budget->getUnclippedOuterRect().get().isPointInRect(costs.getPosition()));
    // The hit test returns the frontmost window under the point, which is a child of Costs if
    // Costs is in front. Were Budget's button in front, the parent found would be another one.
    EXPECT_EQ(root->getTargetChildAtPosition(costs.getPosition() + CEGUI::Vector2f(20, 10))->getParent(),
              Get("WidgetBudgetCosts"));
}

namespace {
struct ListsDemoScreen : DemoScreen {
    ListsDemoScreen() : DemoScreen("WidgetListsDemo.layout") {}
};
} // namespace

// One screen goes through open, minimising, minimised and restored. The counts made on the open
// screen serve as the measure for the later pictures, so the pointer is parked away from the
// widgets before the resting ones are taken.
TEST_F(ListsDemoScreen, AFrameWindowGoesIntoTheTaskBarAndBackBesideAListWithAHiddenRowAndAChart) {
    ASSERT_TRUE(found);
    auto* crews = dynamic_cast<CEGUI::MultiColumnListEx*>(Get("ListsCrews"));
    auto* budget = dynamic_cast<CEGUI::Diagram*>(Get("ListsBudget"));
    auto* office = dynamic_cast<CEGUI::FrameWindowEx*>(Get("ListsOffice"));
    auto* taskbar = dynamic_cast<CEGUI::Taskbar*>(Get("ListsTaskbar"));
    ASSERT_TRUE(crews && budget && office && taskbar);

    // Four crews; the roofers' row is hidden.
    crews->addColumn("Crew", 0, CEGUI::UDim(0, 220));
    crews->addColumn("Workers", 1, CEGUI::UDim(0, 100));
    const char* const rows[][2] = {{"Masons", "6"}, {"Carpenters", "4"}, {"Roofers", "3"}, {"Painters", "2"}};
    for (CEGUI::uint id = 0; id < 4; ++id) {
        crews->addRow(id);
        for (CEGUI::uint column = 0; column < 2; ++column) {
            auto* item = new CEGUI::ListboxTextItem(rows[id][column]);
            item->setTextColours(CEGUI::TreeViewMultiColumnListEx::ValueTextColour);
            crews->setRecordItem(item, id, column);
        }
    }
    crews->HideRow(2);
    // A hidden row leaves the count but keeps its grid position: three rows are counted, yet
    // reference (2, 0) still gives the roofers.
    EXPECT_EQ(crews->getRowCount(), 3u);
    EXPECT_EQ(crews->getItemAtGridReference(CEGUI::MCLGridRef(2, 0))->getText(), "Roofers");

    // The budget over ten days: wages under materials, stacked.
    budget->addMeasurement("Wages", "Wages", CEGUI::Colour(0.85f, 0.3f, 0.2f));
    budget->addMeasurement("Materials", "Materials", CEGUI::Colour(0.2f, 0.4f, 0.85f));
    for (int day = 0; day <= 10; ++day) {
        // Wages run 3, 4, 5 and start again, while materials climb from 2 to 7 in halves, the
        // division being in floats. The stack is highest on days 8 and 10, at 5 + 6 and 4 + 7,
        // both 11.
        budget->setValue("Wages", static_cast<float>(day), 3.0f + day % 3);
        budget->setValue("Materials", static_cast<float>(day), 2.0f + day / 2.0f);
        if (day % 2 == 0) budget->setXLabel("D" + CEGUI::PropertyHelper<int>::toString(day), static_cast<float>(day));
    }
    budget->setYLabel("10", 10);
    budget->setYMark(5);

    // The plan of works: a tree whose closed title hides its rows.
    auto* plan = dynamic_cast<CEGUI::TreeViewMultiColumnListEx*>(Get("ListsPlan"));
    ASSERT_NE(plan, nullptr);
    plan->AddColumn("Days", 0, 80);
    plan->AddColumn("Cost", 1, 100);
    using NodeIndex = CEGUI::TreeViewMultiColumnListEx::NodeIndex;
    // Adds a node and fills the row that belongs to it. The row number is the node's general
    // index, read right after the node is added, and the cast relies on the plan's nodes being of
    // type NodeIndex.
    const auto add = [plan](CEGUI::TreeView::Node* parent, const char* name, const char* days, const char* cost) {
        auto* node = static_cast<NodeIndex*>(parent->Add(name, name, nullptr));
        const auto row = static_cast<CEGUI::uint>(node->GetGeneralIndex());
        plan->SetValue(days, row, 0);
        plan->SetValue(cost, row, 1);
        return node;
    };
    NodeIndex* foundations = add(plan->GetRootNode(), "Foundations", "12", "48000");
    add(foundations, "Excavation", "4", "16000");
    add(foundations, "Concrete", "8", "32000");
    NodeIndex* walls = add(plan->GetRootNode(), "Walls", "20", "61000");
    add(walls, "Masonry", "15", "45000");
    add(walls, "Insulation", "5", "16000");
    add(plan->GetRootNode(), "Roof", "9", "27000");
    walls->SetOpened(false);
    // Seven nodes were added and the two under the closed Walls do not count, which leaves
    // Foundations, Excavation, Concrete, Walls and Roof.
    EXPECT_EQ(plan->GetRowCount(), 5u);

    taskbar->monitorWindow(office, "TambleLook", "TaskbarWindow");
    office->activate();
    // Has to be an ASSERT: front() on an empty list of entries is undefined.
    ASSERT_EQ(taskbar->getEntries().size(), 1u);
    CEGUI::TaskbarButton* button = taskbar->getEntries().front().button;
    EXPECT_TRUE(button->isSelected());
    ASSERT_TRUE(MoveTo(1000, 60)); // the pointer out of the way
    WindowTests::SaveScreenshot(engine, "lists_open.png");

    // The list's rows, one line each below its header: three lines of text, then none.
    const CEGUI::Rectf list = crews->getUnclippedOuterRect().get();
    const CEGUI::Rectf area = crews->getListRenderArea();
    const float line = crews->getHighestRowItemHeight(0);
    const Ogre::Image open = WindowTests::LoadPng("lists_open.png");
    for (int row = 0; row < 4; ++row) {
        const CEGUI::Rectf cells(list.left() + area.left(), list.top() + area.top() + row * line,
                                 list.left() + area.left() + 200, list.top() + area.top() + (row + 1) * line);
        if (row < 3)
            EXPECT_GT(Count(open, cells, &Dark), 20u) << "the text of row " << row;
        else
            EXPECT_EQ(Count(open, cells, &Dark), 0u) << "no fourth row";
    }
    const CEGUI::Rectf graph(budget->getUnclippedOuterRect().get().getPosition() + budget->getGraphRect().getPosition(),
                             budget->getGraphRect().getSize());
    EXPECT_GT(Count(open, graph, &Wages), 3000u) << "the wages' area";
    EXPECT_GT(Count(open, graph, &Materials), 3000u) << "the materials' area";
    // The plan's lines beside its list's header and rows, in the list's place.
    const CEGUI::Rectf planRows = plan->getList()->getUnclippedOuterRect().get();
    const CEGUI::Rectf header = plan->getList()->getListHeader()->getUnclippedOuterRect().get();
    EXPECT_GT(Count(open, header, &Brown), 500u) << "the plan's header";
    const CEGUI::Rectf firstLine(foundations->getRect().left(), foundations->getRect().top() - 3,
                                 foundations->getRect().right(), foundations->getRect().bottom() + 1);
    EXPECT_GT(Count(open, firstLine, &White), 20u) << "the plan's first line";
    // Takes its height from the tree's line, not from the list, so text found here also shows that
    // the row stands beside its title.
    const CEGUI::Rectf firstCells(planRows.left() + 4, firstLine.top(), planRows.left() + 180, firstLine.bottom());
    EXPECT_GT(Count(open, firstCells, &Dark), 20u) << "the plan's first row";
    // The title's bottom edge must fall within the first row. For a row from 300 to 320, a bottom
    // of 301 to 320 passes, while 321 would already be in the second row.
    const float firstRow = planRows.top() + plan->getList()->getListRenderArea().top();
    const float rowHeight = plan->getList()->getHighestRowItemHeight(0);
    EXPECT_GT(foundations->getRect().bottom(), firstRow) << "the first line level with the first row";
    EXPECT_LE(foundations->getRect().bottom(), firstRow + rowHeight) << "the first line level with the first row";
    const CEGUI::Rectf client = office->getContentPane()->getUnclippedOuterRect().get();
    // The measure for the office's later states: with 40000 slate pixels, fewer than 2000 may
    // remain once it is minimised and more than 36000 must be back after it is restored.
    const size_t brush = Count(open, client, &Slate);
    EXPECT_GT(brush, 20000u) << "the office's client brush";

    // A click on the office's button: the window shrinks into it over its frames.
    const CEGUI::Rectf target = button->getUnclippedOuterRect().get();
    ASSERT_TRUE(MoveTo(target.left() + 30, target.top() + 10));
    ASSERT_TRUE(Send("click 1", [&] { return office->isMinimized(); }));
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(office->getRectangleOnTaskbar(), target);
    // Half way, the frame is on its way down to the bar.
    ASSERT_TRUE(WindowTests::RunFramesUntil(engine, [&] { return office->getAnimationFrame() <= 20; }));
    WindowTests::SaveScreenshot(engine, "lists_minimising.png");
    const CEGUI::Rectf window = office->getUnclippedOuterRect().get();
    // The strip between the window's rectangle and the button, kept 20 pixels clear of both, so
    // that brown in it comes from the frame on its way and not from either end.
    const CEGUI::Rectf between(window.left(), window.bottom() + 20, window.right(), target.top() - 20);
    EXPECT_GT(Count(WindowTests::LoadPng("lists_minimising.png"), between, &Brown), 50u) << "the frame on its way";
    ASSERT_TRUE(WindowTests::RunFramesUntil(engine, [&] { return office->getAnimationFrame() == 0; }));
    ASSERT_TRUE(MoveTo(1000, 60));
    WindowTests::SaveScreenshot(engine, "lists_minimised.png");
    EXPECT_LT(Count(WindowTests::LoadPng("lists_minimised.png"), client, &Slate), brush / 20) << "nothing left behind";
    EXPECT_TRUE(button->isVisible());

    // A second click brings it back.
    ASSERT_TRUE(MoveTo(target.left() + 30, target.top() + 10));
    ASSERT_TRUE(Send("click 1", [&] { return !office->isMinimized(); }));
    // The counter alone is not enough, as it also stands at 0 while the window rests minimised.
    // The visible content pane tells the finished return from that state.
    ASSERT_TRUE(WindowTests::RunFramesUntil(
        engine, [&] { return office->getAnimationFrame() == 0 && office->getContentPane()->isVisible(); }));
    EXPECT_TRUE(button->isSelected());
    EXPECT_TRUE(office->getMinimizeButton()->isVisible());
    ASSERT_TRUE(MoveTo(1000, 60));
    WindowTests::SaveScreenshot(engine, "lists_restored.png");
    EXPECT_GT(Count(WindowTests::LoadPng("lists_restored.png"), client, &Slate), brush * 9 / 10) << "the office again";
}
