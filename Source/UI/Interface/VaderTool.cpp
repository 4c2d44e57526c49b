/*
 * Shows the task master's jobs, schemas and tasks as a three-level tree and completes the work
 * picked in it. Init has to find the window and the tree first; Toggle then rebuilds the tree from
 * the lists each time it shows the window. A node is tied to its work only by its position among
 * its siblings, so RunNode completes the work and takes the matching node out in one go. Double
 * clicks and both buttons end in RunNode, DoFirst by way of SelectOrRunNode.
 */
#include "UI/Interface/VaderTool.h"
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include "Construction/Jobs/Job.h"
#include "Construction/Jobs/Schema.h"
#include "Construction/Jobs/Task.h"
#include "Construction/Rules/MetaJob.h"
#include "Construction/Rules/MetaSchema.h"
#include "Construction/Rules/MetaTask.h"
#include "Core/Camera/GameCamera.h"
#include "Core/Scene/GameScene.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Workforce/TaskMaster.h"
#include "RadioButtonEx.h"

namespace Build {

namespace {
// The cast picks CEGUI's UTF-8 constructor; from a plain char pointer each byte would become a
// character of its own and accented names would come out garbled.
CEGUI::String Utf8(const std::string& text) {
    return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
}

// Index among the siblings, -1 for a node without a parent. Cast to size_t, -1 becomes the largest
// value, which the range checks on schemas and tasks turn away.
int PositionOf(VaderTool::Node* node) { return node->GetParent() ? node->GetParent()->GetChildIndex(node) : -1; }
} // namespace

VaderTool::VaderTool(Tarnwick::GUIWidgetHandler& widgets) : m_widgets(widgets) {}

void VaderTool::Init() {
    // A tree already found means the events are connected; a second pass would subscribe the
    // handlers again and run work twice per double click.
    if (m_tree) return;
    m_window = m_widgets.GetWidget(WindowName);
    m_tree = dynamic_cast<CEGUI::TreeView*>(m_widgets.GetWidget(TreeName));
    // Both or neither: other methods test just one of the two pointers, and a null tree lets a
    // later Init try again.
    if (!m_window || !m_tree) {
        m_window = nullptr;
        m_tree = nullptr;
        return;
    }
    auto connect = [this](CEGUI::Window* window, const CEGUI::String& event, bool (VaderTool::*handler)(
                                                                                 const CEGUI::EventArgs&)) {
        if (window) AddConnection(window->subscribeEvent(event, CEGUI::Event::Subscriber(handler, this)));
    };
    connect(m_tree, CEGUI::TreeView::EventLeafItemDoubleClicked, &VaderTool::OnItemDoubleClicked);
    connect(m_tree, CEGUI::TreeView::EventTitleItemDoubleClicked, &VaderTool::OnItemDoubleClicked);
    connect(m_tree, CEGUI::TreeView::EventTitleFocusedItemChanged, &VaderTool::OnFocusChanged);
    connect(m_widgets.GetWidget(DoFirstName), CEGUI::Window::EventMouseClick, &VaderTool::OnDoFirstClicked);
    connect(m_widgets.GetWidget(DoThisName), CEGUI::Window::EventMouseClick, &VaderTool::OnDoThisClicked);
}

// Clearing the tree pointer also reopens Init, which returns at once while a tree is set.
void VaderTool::Shutdown() {
    DisconnectAll();
    m_window = nullptr;
    m_tree = nullptr;
}

void VaderTool::Toggle() {
    if (!m_window) return;
    if (m_window->isVisible()) {
        m_window->hide();
        return;
    }
    // Rebuilt before it shows, since nothing here follows the lists while the window is hidden.
    Rebuild();
    m_window->show();
    m_window->moveToFront();
}

void VaderTool::Rebuild() {
    if (!m_tree) return;
    Node* root = m_tree->GetRootNode();
    // One by one, so that the tree lets go of a focused node among them.
    while (root->GetNbChildren() > 0) m_tree->RemoveNode(root->GetFirstChild());
    if (!m_taskMaster) return;
    int j = 0;
    for (const auto& job : m_taskMaster->GetJobs()) {
        // Names nest by position: the third task of the second schema of the first job is j0s1t2.
        // They are not renumbered when nodes leave, which is why RunNode goes by position and not
        // by name.
        const std::string jobName = "j" + std::to_string(j++);
        Node* jobNode = root->Add(Utf8(jobName), Utf8(job->GetMetaJob().name), nullptr);
        int k = 0;
        for (const auto& schema : job->GetSchemas()) {
            const std::string schemaName = jobName + "s" + std::to_string(k++);
            Node* schemaNode = jobNode->Add(Utf8(schemaName), Utf8(schema->GetMetaSchema().name), nullptr);
            int t = 0;
            for (const auto& task : schema->GetTasks())
                schemaNode->Add(Utf8(schemaName + "t" + std::to_string(t++)), Utf8(task->GetMetaTask().name), nullptr);
        }
    }
}

// The node's positions name its work; a node whose work is not there any more does nothing.
void VaderTool::RunNode(Node* node) {
    if (!node || !m_tree || !m_taskMaster) return;
    const int depth = node->GetDepth();
    // Depth 1 is a job, 2 a schema and 3 a task; the root at depth 0 stands for no work.
    if (depth < 1 || depth > 3) return;
    Node* path[4] = {nullptr, nullptr, nullptr, nullptr};
    // Filled by depth: for a task node, path[3] is the node itself, path[2] its schema and path[1]
    // its job, while path[0] stays null.
    for (Node* at = node; at && at->GetDepth() > 0; at = at->GetParent()) path[at->GetDepth()] = at;
    // The shared pointer keeps the job alive through the completion, even if that takes it off the
    // task master's list.
    const std::shared_ptr<Job> job = m_taskMaster->GetJobAt(uint32_t(PositionOf(path[1])));
    if (!job) return;
    int removed = 0;
    if (depth == 1) {
        removed = m_taskMaster->CompleteJob(job, CompletionState);
    } else {
        const auto k = size_t(PositionOf(path[2]));
        if (k >= job->GetSchemas().size()) return;
        const std::shared_ptr<Schema> schema = job->GetSchemas()[k];
        if (depth == 2) {
            removed = m_taskMaster->CompleteSchema(schema, CompletionState);
        } else {
            const auto t = size_t(PositionOf(path[3]));
            if (t >= schema->GetTasks().size()) return;
            removed = m_taskMaster->CompleteTask(schema->GetTasks()[t], !IsSelected(SelectSubTaskName),
                                                 CompletionState);
        }
    }
    // The result is used as the depth of the node to drop, 0 for none. After running a task, 3
    // drops only its own node, 2 its schema's and 1 the whole job's. A depth below the node that
    // was run has no entry in path and is ignored.
    if (removed >= 1 && removed <= depth) m_tree->RemoveNode(path[removed]);
}

void VaderTool::SelectOrRunNode(Node* node) {
    if (!node || !m_tree) return;
    // The first call on a node selects it and turns the camera to its job's floor; a second call
    // on the same node runs it. Pressing the do-first button twice thus shows the work, then
    // completes it.
    if (node == m_tree->GetSelectedNode()) {
        RunNode(node);
        return;
    }
    m_tree->SetSelectionByNode(node);
    const std::shared_ptr<Job> job = JobOf(node);
    if (!job) return;
    if (std::shared_ptr<GameCamera> camera = GameScene::GetInstance().GetCamera())
        camera->SetCurrentFloor(job->GetFloor());
}

void VaderTool::DoFirst() {
    if (!m_tree || !m_taskMaster) return;
    const TaskMaster::Jobs& jobs = m_taskMaster->GetJobs();
    int j = 0;
    for (const auto& job : jobs) {
        const int position = j++;
        // A job that can progress but has no schema able to start is passed over for the next one.
        if (!job->CanProgress(jobs)) continue;
        int k = 0;
        for (const auto& schema : job->GetSchemas()) {
            const int schemaPosition = k++;
            if (!schema->CanStart(jobs, nullptr)) continue;
            // A tree that does not follow the lists (not rebuilt since) has no node to offer.
            Node* jobNode = m_tree->GetRootNode()->GetChild(position);
            Node* schemaNode = jobNode ? jobNode->GetChild(schemaPosition) : nullptr;
            if (!schemaNode) return;
            if (IsSelected(SelectSchemaName))
                SelectOrRunNode(schemaNode);
            else
                SelectOrRunNode(schemaNode->GetChild(0));
            // Leaves both loops at once: running the node may have changed the very lists they
            // walk.
            return;
        }
    }
}

void VaderTool::UpdateTooltip(Node* focused) {
    if (!m_tree) return;
    const std::shared_ptr<Job> job = focused ? JobOf(focused) : nullptr;
    m_tree->setTooltipText(job ? Utf8(FloorText(job->GetFloor())) : CEGUI::String());
}

std::string VaderTool::FloorText(int16_t floor) {
    char text[32];
    // The two escapes are the UTF-8 bytes of the accented e. The longest text, for -32768, takes
    // 14 bytes with its terminator.
    std::snprintf(text, sizeof text, "\xc3\xa9tage %d", int(floor));
    return text;
}

bool VaderTool::OnItemDoubleClicked(const CEGUI::EventArgs& args) {
    RunNode(static_cast<const CEGUI::TreeView::ItemEventArgs&>(args).node);
    return true;
}

bool VaderTool::OnDoFirstClicked(const CEGUI::EventArgs&) {
    DoFirst();
    return true;
}

bool VaderTool::OnDoThisClicked(const CEGUI::EventArgs&) {
    // With nothing selected the node is null, which RunNode ignores.
    if (m_tree) RunNode(m_tree->GetSelectedNode());
    return true;
}

bool VaderTool::OnFocusChanged(const CEGUI::EventArgs& args) {
    UpdateTooltip(static_cast<const CEGUI::TreeView::ItemEventArgs&>(args).node);
    return true;
}

std::shared_ptr<Job> VaderTool::JobOf(Node* node) const {
    if (!m_taskMaster) return nullptr;
    while (node && node->GetDepth() > 1) node = node->GetParent();
    if (!node || node->GetDepth() != 1) return nullptr;
    return m_taskMaster->GetJobAt(uint32_t(PositionOf(node)));
}

bool VaderTool::IsSelected(const char* radioButton) const {
    // A null widget or one of another type counts as not selected; DoFirst then goes for a task,
    // and RunNode passes true to CompleteTask.
    auto* button = dynamic_cast<CEGUI::RadioButtonEx*>(m_widgets.GetWidget(radioButton));
    return button && button->isSelected();
}

} // namespace Build
