#pragma once
#include <CEGUI/EventArgs.h>
#include <cstdint>
#include <memory>
#include <string>
#include "Graphics/GUIEventSubscriber.h"
#include "TreeView.h"

namespace CEGUI {
class Window;
} // namespace CEGUI

namespace Tarnwick {
class GUIWidgetHandler;
}

namespace Build {

class Job;
class TaskMaster;

// The developer's tree of the task master's work in the in-game interface:
// a node per job, under it a node per schema, under that a node per task, in
// list order. Running a node completes its work at once, without workers,
// and takes what left the lists out of the tree. It finds its window and
// tree in the in-game layout and owns neither; its connections go with it.
class VaderTool : public Tarnwick::GUIEventSubscriber {
public:
    using Node = CEGUI::TreeView::Node;
    static constexpr const char* WindowName = "_Vader_Window";
    static constexpr const char* TreeName = "_Vader_Tree";
    static constexpr const char* DoFirstName = "_Vader_Do_First";
    static constexpr const char* DoThisName = "_Vader_Do_This";
    static constexpr const char* SelectSchemaName = "_Vader_Select_Schema";
    static constexpr const char* SelectTaskName = "_Vader_Select_Task";
    static constexpr const char* SelectSubTaskName = "_Vader_Select_SubTask";
    // The completion state of everything the tool finishes.
    static constexpr int32_t CompletionState = 9;

    explicit VaderTool(Tarnwick::GUIWidgetHandler& widgets);

    // Finds the widgets and connects their events; nothing without the window or the tree.
    void Init();
    // Forgets the widgets and drops the connections.
    void Shutdown();
    // The task master whose work the tree shows; null shows nothing.
    void SetTaskMaster(TaskMaster* taskMaster) { m_taskMaster = taskMaster; }
    CEGUI::Window* GetWindow() const { return m_window; }
    CEGUI::TreeView* GetTree() const { return m_tree; }
    // Shows a hidden window with its tree rebuilt, hides a shown one.
    void Toggle();
    // One node per job, schema and task of the task master, in list order.
    void Rebuild();

    void RunNode(Node* node);
    void SelectOrRunNode(Node* node);
    void DoFirst();
    // The tooltip of the focused node: the top floor of its job.
    void UpdateTooltip(Node* focused);
    // "étage %d" of the floor.
    static std::string FloorText(int16_t floor);

private:
    bool OnItemDoubleClicked(const CEGUI::EventArgs& args);
    bool OnDoFirstClicked(const CEGUI::EventArgs& args);
    bool OnDoThisClicked(const CEGUI::EventArgs& args);
    bool OnFocusChanged(const CEGUI::EventArgs& args);
    // The job of the node's depth-1 ancestor (or the node's own); null for none.
    std::shared_ptr<Job> JobOf(Node* node) const;
    bool IsSelected(const char* radioButton) const;

    Tarnwick::GUIWidgetHandler& m_widgets;
    TaskMaster* m_taskMaster = nullptr;
    CEGUI::Window* m_window = nullptr;
    CEGUI::TreeView* m_tree = nullptr;
};

} // namespace Build
