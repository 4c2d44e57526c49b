/*
 * Fills the architect's advisor with its elements and turns the player's clicks there into
 * construction modes and choices. ReadCriteriaTree() makes the nodes, elements and spare rows the
 * rest relies on. Selecting a tracing node posts a mode message, while level and construction
 * messages arrive in HandleMessage() and enable, disable or deselect those nodes. A choice row
 * pairs a label with a drop-down list; rows are pooled, filled from an Option by
 * AddBuildChoiceRow() and traced back to it in OnBuildChoiceChanged() by the option's id within
 * m_currentSet. Widgets are muted around changes made by code where these must not pass for the
 * player's own.
 */
#include "UI/Advisors/AdvisorArchitect.h"
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include <cstdlib>
#include "Construction/Architect.h"
#include "Construction/Choices/ChoiceSet.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Choices/Option.h"
#include "Construction/Landscaping/LandscapingFactory.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Core/Keys/KeyShortcuts.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/ObjectMessage.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Messages/TextValueMessage.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/Engine.h"
#include <OGRE/OgreFrameListener.h>
#include "Messenger.h"
#include "NodeItem.h"
#include "Serializer.h"
#include "MultiImage.h"
#include "StaticLayout.h"
#include "Text/LocalizedWidgetManager.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorInfoRef.h"
#include "UI/Advisors/AdvisorElementArchitect.h"
#include "UI/Advisors/AdvisorElementSector.h"
#include "UI/Interface/GameUI.h"
#include "WidgetDropDownListbox.h"

namespace Build {

namespace {

// Pixels per child window of the choices layout, not per label-and-list pair:
// FitBuildChoicesLayout() multiplies it by the child count.
constexpr float RowHeight = 25.0f;

// An empty id gives an empty string without asking the text manager.
CEGUI::String Localized(const std::string& id) {
    return id.empty() ? CEGUI::String() : Tarnwick::LocalizedWidgetManager::GetInstance().GetText(id);
}

} // namespace

// The class shares its name with the advisor type's enumerator: the type is Build::AdvisorArchitect.
AdvisorArchitect::AdvisorArchitect()
    : Advisor(Build::AdvisorArchitect), m_architect(GameEngine::GetInstance().GetArchitect()),
      m_currentSet(NameRegistry::NoChoiceSet) {
    // m_architect is taken from the engine once, above, and may be null, so the methods here test
    // it before use.
    BindHudButton(ButtonName, KeyShortcuts::Show_Advisor_Architect);
    Create(WindowName, "Advisors", "AdvisorSmall03");
    Subscribe();
}

// The rows point at CEGUI windows, which may be touched only while the window manager still
// exists; at a late shutdown the clearing is skipped.
AdvisorArchitect::~AdvisorArchitect() {
    if (CEGUI::WindowManager::getSingletonPtr()) ClearBuildChoiceRows();
}

void AdvisorArchitect::Initialize() {
    LoadDetailsLayout(DetailsLayout);
    SetDetailsLayout(DetailsLayout);
    // Serialize() writes both bytes into the save, so they need a value before the first save.
    m_reservedA = 0;
    m_reservedB = 1;
    ReadCriteriaTree(TreeFile);
}

// The order matters: the base reads the tree first so that GetWidget() finds the trace nodes, and
// the elements are added before EnableTreeNodes() asks which nodes have any.
void AdvisorArchitect::ReadCriteriaTree(const std::string& fileName) {
    Advisor::ReadCriteriaTree(fileName);
    // Connected as permanent (false), since these nodes must keep reporting whichever element is
    // selected.
    for (const char* suffix : {TraceFoundation, TraceSectors})
        AddConnection(GetWidget(suffix)->subscribeEvent(CEGUI::NodeItem::EventLeafSelectedStateChanged,
                                                        CEGUI::Event::Subscriber(&AdvisorArchitect::OnTraceNodeSelected,
                                                                                 this)),
                      false);
    // "set" names the choice set in the architect, "type" is the criterion that tree nodes are
    // matched against. The two may differ in case, as "Structure" and "structure" do, so one
    // cannot stand in for the other.
    const struct {
        AdvisorElementArchitect::Kind kind;
        const char* name;
        const char* icon;
        const char* set;
        const char* type;
    } fixed[] = {{AdvisorElementArchitect::Foundation, "fouilles_108", "Foundations", "foundation", "foundation"},
                 {AdvisorElementArchitect::BuildingConstruction, "construction_352", "Posts", "Structure", "structure"},
                 {AdvisorElementArchitect::Exterior, "exterior_1617", "ExteriorIcon", "Exterior", "exterior"}};
    // Keeping the showcase makes OnBuildChoiceChanged() refill the 3D view after each new choice.
    // AddElement() hands the element over to the advisor, which owns it from then on.
    for (const auto& f : fixed) {
        auto* element = new AdvisorElementArchitect(f.kind, f.name, f.icon, this);
        element->SetChoiceSetName(f.set);
        element->SetKeepsShowcase(true);
        element->SetCriterion("sort", "Construction");
        element->SetCriterion("type", f.type);
        AddElement(element);
    }
    // Every sector type the player traces at a size of his own, in the project's order.
    if (const Project* project = ProjectManager::GetInstance().GetCurrentProject())
        for (const auto& type : project->GetSectorInfos()) {
            // Aliases, types that cannot be traced and types of any other geometry get no element.
            // The category becomes the "sort" criterion, which places the element under the nodes
            // asking for that category.
            const SectorDefinition& definition = type->GetDefinition();
            if (type->IsAlias() || !definition.tracable || definition.geometry != SectorGeometries::VariableSize)
                continue;
            auto* element = new AdvisorElementSector(type.get(), Localized(definition.text), definition.image, this);
            element->SetCriterion("sort", definition.category);
            AddElement(element);
        }
    // Only a starting stock: AddBuildChoiceRow() makes another row when all of these are in use.
    for (size_t i = 0; i < FirstRows; ++i) CreateBuildChoiceRow();
    EnableTreeNodes(GetTreeRoot());
}

// Disables a leaf only when it carries criteria (its user data) that no element matches. A leaf
// without criteria, such as one that merely starts a mode, stays enabled, and so does every inner
// node.
void AdvisorArchitect::EnableTreeNodes(CEGUI::Window* node) {
    auto* item = dynamic_cast<CEGUI::NodeItem*>(node);
    const bool leaf = item && item->IsLeaf();
    node->setEnabled(!(leaf && node->getUserData() && !NodeHasElements(node)));
    if (leaf) return;
    for (size_t i = 0; i < node->getChildCount(); ++i) {
        CEGUI::Window* child = node->getChildAtIdx(i);
        // Only children of the node's own window type are tree nodes; other child windows keep
        // their state.
        if (child->getType() == node->getType()) EnableTreeNodes(child);
    }
}

// The four ids are the cases HandleMessage() treats itself. A case added there needs its id here
// too, unless the base already asks for it.
bool AdvisorArchitect::IsInterestedIn(unsigned id) const {
    return id == MSG_LEVEL_STARTED || id == MSG_MODE_CANCELLED || id == MSG_CONSTRUCTION_STAGE_CHANGED ||
           id == MSG_CHOICE_SET_CHANGED || Advisor::IsInterestedIn(id);
}

// Deselects without firing the selection event. Otherwise OnTraceNodeSelected() would answer a
// cancelled mode by quitting the mode again while the panel is open.
void AdvisorArchitect::MuteDeselect(const char* suffix) {
    auto* node = static_cast<CEGUI::NodeItem*>(GetWidget(suffix));
    if (!node->IsSelected()) return;
    node->setMutedState(true);
    node->SetSelected(false);
    node->setMutedState(false);
}

void AdvisorArchitect::HandleMessage(const Tarnwick::Message& message) {
    switch (message.GetId()) {
    case MSG_LEVEL_STARTED: UpdateTraceNodes(true, false, false); break;
    case MSG_CONSTRUCTION_STAGE_CHANGED: {
        // Milestones 0 and 3 are fully handled here and do not reach the base. Milestone 2 closes
        // sector tracing and then goes on to the base, like all remaining ones.
        const int16_t milestone = static_cast<const BlockMessage&>(message).x;
        if (milestone == 0) {
            UpdateTraceNodes(false, true, false);
            break;
        }
        if (milestone == 3) {
            UpdateTraceNodes(false, false, true);
            break;
        }
        if (milestone == 2) GetWidget(TraceSectors)->setEnabled(false);
        Advisor::HandleMessage(message);
        break;
    }
    case MSG_MODE_CANCELLED:
        for (const char* suffix : {TraceFoundation, TraceSectors, Landscaping}) MuteDeselect(suffix);
        break;
    case MSG_CHOICE_SET_CHANGED: {
        auto* element = dynamic_cast<AdvisorElementArchitect*>(GetSelectedElement());
        const auto* set = static_cast<const PointerMessage&>(message).GetValueAs<ChoiceSet>();
        // Only a change to the set that the selected element shows matters. HasChoiceSet() is
        // asked before the lookup by name, and the element must already have its window, since
        // that window is the sender of the event made below.
        if (element && set && m_architect && !element->GetChoiceSetName().empty() &&
            m_architect->HasChoiceSet(element->GetChoiceSetName()) &&
            m_architect->GetChoiceSetByName(element->GetChoiceSetName()).GetId() == set->GetId() &&
            element->GetBuiltWindow()) {
            // Replays the element's own selection handler, so that it shows the changed set in the
            // same way as after a click.
            CEGUI::WindowEventArgs args(element->GetBuiltWindow());
            element->OnSelectStateChanged(args);
        }
        break;
    }
    default: Advisor::HandleMessage(message); break;
    }
}

// Called with one flag set at a time. A level start allows the foundation and not the sectors; a
// traced foundation swaps the two; finished work disables the Tracables node and the sectors.
void AdvisorArchitect::UpdateTraceNodes(bool levelStart, bool foundationTraced, bool workDone) {
    GetWidget(Tracables)->setEnabled(!workDone);
    auto* sectors = static_cast<CEGUI::NodeItem*>(GetWidget(TraceSectors));
    auto* foundation = static_cast<CEGUI::NodeItem*>(GetWidget(TraceFoundation));
    sectors->setEnabled(foundationTraced && !levelStart);
    foundation->setEnabled(!foundationTraced);
    GetWidget(Landscaping)->setEnabled(false);
    // isEffectiveDisabled() also counts disabled ancestors, so a node can lose its selection
    // although its own flag is on. The sector node is deselected unmuted and before Open(false):
    // its handler still sees an open panel and quits the mode.
    if (sectors->IsSelected() && sectors->isEffectiveDisabled()) {
        sectors->SetSelected(false);
        Open(false);
    } else if (foundation->IsSelected() && foundation->isEffectiveDisabled()) {
        // Muted, unlike the sector node above, so this deselection does not quit the running mode.
        foundation->setMutedState(true);
        foundation->SetSelected(false);
        foundation->setMutedState(false);
        Open(false);
    }
}

bool AdvisorArchitect::OnTraceNodeSelected(const CEGUI::EventArgs& args) {
    auto* node = static_cast<CEGUI::NodeItem*>(static_cast<const CEGUI::WindowEventArgs&>(args).window);
    if (!node->IsSelected()) {
        // Closing the panel deselects the whole tree: the mode started from
        // the node keeps running while the player traces.
        if (IsOpen()) GameEngine::GetInstance().OnQuitMode();
        return true;
    }
    if (node == GetWidget(TraceFoundation)) {
        // Without an architect no mode starts, and the node is not recorded as the last selected
        // one.
        if (!m_architect) return true;
        PostFoundationTrace();
    } else {
        // Carries no sector type, whereas the same message sent from OnNodeMessage() carries the
        // project's first type.
        PointerMessage sector(MSG_MODE_SECTOR, nullptr);
        Tarnwick::Messenger::GetInstance().Post(sector);
    }
    SetLastSelectedNode(node);
    return true;
}

// Sends the current type and depth of the "foundation" choice set. The depth is parsed from the
// value's name, so these names must be plain numbers that fit 16 bits: "120" gives 120, while a
// name that does not start with a number gives 0.
void AdvisorArchitect::PostFoundationTrace() const {
    if (!m_architect) return;
    const ChoiceSet& set = m_architect->GetChoiceSetByName("foundation");
    const std::string type = set.GetOption(NameRegistry::TypeOption).GetCurrentValue().GetName();
    const auto depth = int16_t(std::atoi(set.GetOption(NameRegistry::DepthOption).GetCurrentValue().GetName().c_str()));
    TextValueMessage scouring(MSG_MODE_SCOURING, type, depth, 0);
    Tarnwick::Messenger::GetInstance().Post(scouring);
}

// Matches the message text given by a tree node; any other text is ignored. Both modes start with
// the first entry, index 0, of their type lists.
void AdvisorArchitect::OnNodeMessage(const std::string& message) {
    if (message == "MSG_MODE_SECTOR") {
        if (const Project* project = ProjectManager::GetInstance().GetCurrentProject()) {
            PointerMessage sector(MSG_MODE_SECTOR, &project->GetSectorInfoForIndex(0));
            Tarnwick::Messenger::GetInstance().Post(sector);
        }
    } else if (message == "MSG_MODE_LANDSCAPING") {
        ObjectMessage landscaping(MSG_MODE_LANDSCAPING, LandscapingFactory::GetInstance().GetTypeAt(0).get(), 0);
        Tarnwick::Messenger::GetInstance().Post(landscaping);
    }
}

// Queues work for the start of the next frame. However many calls come before that frame, one
// connection serves them all, and the steps run in the order they were queued.
void AdvisorArchitect::AtNextFrame(std::function<void()> work) {
    m_nextFrameWork.push_back(std::move(work));
    if (m_nextFrame.connected()) return;
    m_nextFrame = Tarnwick::Graphics::Engine::GetInstance().FrameStartedSignal.connect([this](const Ogre::FrameEvent&) {
        // Disconnecting and emptying the queue come before the steps run. A step that calls
        // AtNextFrame() itself then connects anew and adds to a fresh queue, not to the vector
        // being walked.
        m_nextFrame.disconnect();
        std::vector<std::function<void()>> work;
        work.swap(m_nextFrameWork);
        for (auto& step : work) step();
    });
}

void AdvisorArchitect::OnPanelToggled() {
    if (GameUI* ui = GameUI::GetCurrent()) ui->UpdateAdvisorMessageRoots();
}

// Gives the attached rows back to the pool before the base switches elements, so that the next
// element finds them free. The windows are only detached, never destroyed, because the rows are
// used again.
void AdvisorArchitect::SelectElement(bool showDetails, AdvisorElement* element) {
    for (auto& row : m_rows) {
        if (!row->attached) continue;
        for (CEGUI::Window* window : {row->label, row->values})
            if (window->getParent()) window->getParent()->removeChild(window);
        row->attached = false;
    }
    Advisor::SelectElement(showDetails, element);
}

void AdvisorArchitect::Refresh() {
    const auto* criteria =
        GetSelectedNode() ? static_cast<const Criteria*>(GetSelectedNode()->getUserData()) : nullptr;
    // Drops a selection that the current node's criteria no longer match, or that has no criteria
    // to match. A selection that still fits survives the refresh; only without one is the first
    // element selected.
    if (GetSelectedElement() && !(criteria && GetSelectedElement()->Matches(*criteria, 2)))
        SelectElement(false, nullptr);
    RefreshElementList();
    if (!GetSelectedElement()) SelectFirstElement();
}

// ---- the rows

AdvisorArchitect::BuildChoiceRow& AdvisorArchitect::CreateBuildChoiceRow() {
    // Row n gets the suffixes "_title_n" and "_values_n", the first row being 0. As n is the
    // present row count, rows must not be removed from m_rows, or names would repeat. The returned
    // reference stays valid when m_rows grows, since each row is allocated on its own.
    char suffix[32];
    const size_t n = m_rows.size();
    auto row = std::make_unique<BuildChoiceRow>();
    std::snprintf(suffix, sizeof suffix, "%s%d", "_title_", int(n));
    row->label = CreateWidget("TambleLook/TextItem", suffix);
    std::snprintf(suffix, sizeof suffix, "%s%d", "_values_", int(n));
    row->values = CreateWidget("TambleLook/WidgetDropDownListbox", suffix);
    AddConnection(row->values->subscribeEvent(CEGUI::WidgetDropDownListbox::EventSelectionChanged,
                                              CEGUI::Event::Subscriber(&AdvisorArchitect::OnBuildChoiceChanged, this)),
                  false);
    m_rows.push_back(std::move(row));
    return *m_rows.back();
}

void AdvisorArchitect::AddBuildChoiceRow(const Option& option, bool locked) {
    CEGUI::Window* layoutWindow = GetWidget(BuildChoicesLayout);
    BuildChoiceRow* row = nullptr;
    for (auto& candidate : m_rows)
        if (!candidate->attached) {
            row = candidate.get();
            break;
        }
    if (!row) row = &CreateBuildChoiceRow();
    row->attached = true;
    // The option's id is what lets OnBuildChoiceChanged() find the option again from the list that
    // was changed.
    row->option = option.GetId();
    FillBuildChoiceRow(*row, option, locked);
    // Label first, then list: the layout places its children in the order they are added. Fitting
    // comes last because it counts them.
    layoutWindow->addChild(row->label);
    layoutWindow->addChild(row->values);
    FitBuildChoicesLayout(layoutWindow);
}

// Windows must come in pairs. With four children present, a title makes five and nothing is
// resized; its container makes six and the grid is fitted.
void AdvisorArchitect::AddToBuildChoicesLayout(CEGUI::Window* window) {
    CEGUI::Window* layout = GetWidget(BuildChoicesLayout);
    layout->addChild(window);
    // A sheathing row's title and container: the grid grows once both are in.
    if (layout->getChildCount() % 2 == 0) FitBuildChoicesLayout(layout);
}

// Sizes the layout from its child count, held in eight bits and so limited to 255. Six children
// give a height of 150 pixels. An empty layout keeps a grid of 1 by 1 but has no height, and one
// without a parent has no width.
void AdvisorArchitect::FitBuildChoicesLayout(CEGUI::Window* layout) {
    const auto rows = uint8_t(layout->getChildCount());
    if (auto* grid = dynamic_cast<CEGUI::StaticLayout*>(layout)) grid->SetGridSize(rows ? rows : 1, 1);
    const float width = layout->getParent() ? layout->getParent()->getPixelSize().d_width - 25.0f : 0.0f;
    layout->setSize(CEGUI::USize(CEGUI::UDim(0, width), CEGUI::UDim(0, float(rows) * RowHeight)));
}

void AdvisorArchitect::SetLockSymbol(CEGUI::Window* button, bool locked) {
    if (auto* images = dynamic_cast<CEGUI::MultiImage*>(button)) {
        images->ClearImages();
        const char* image = locked ? LockImage : UnlockedImage;
        // An image that the imageset does not define is skipped, leaving the button without a
        // symbol.
        if (CEGUI::ImageManager::getSingleton().isDefined(CEGUI::String(LockImageset) + "/" + image))
            images->AddImage(LockImageset, image, 0, 0, 1.0f, CEGUI::MultiImage::Center, CEGUI::Colour(0u));
    }
    // Rows are reused, so the empty text is needed to remove the tooltip of an earlier locked
    // option.
    button->setTooltipText(locked ? Localized("_1863") : CEGUI::String());
}

void AdvisorArchitect::FillBuildChoiceRow(BuildChoiceRow& row, const Option& option, bool locked) {
    row.label->setText(Localized(option.GetText()));
    auto* values = static_cast<CEGUI::WidgetDropDownListbox*>(row.values);
    // Clearing and selecting below must not reach OnBuildChoiceChanged(), which would take them
    // for a choice by the player.
    values->setMutedState(true);
    values->Clear();
    const Value& current = option.GetCurrentValue();
    for (const Value& value : option.GetValues()) {
        if (!value.IsAvailable()) continue;
        values->AddItem(value.GetName(), Localized(value.GetText()), Localized(value.GetTooltip()), "", "");
        // The index is that of the item just added, not of the value: if the first of three values
        // is unavailable and the third is current, item 1 is selected. A current value that is
        // unavailable leaves nothing selected here.
        if (value.GetId() == current.GetId()) values->SetSelectedItem(values->GetItemCount() - 1);
    }
    values->setMutedState(false);
    SetLockSymbol(values->getButton(), locked);
}

// Resetting the set comes first, so that OnBuildChoiceChanged() ignores any selection event raised
// while the lists are cleared. The layout is emptied completely, including windows added through
// AddToBuildChoicesLayout(), and only then do the rows count as free.
void AdvisorArchitect::ClearBuildChoiceRows() {
    m_currentSet = NameRegistry::NoChoiceSet;
    for (auto& row : m_rows) static_cast<CEGUI::WidgetDropDownListbox*>(row->values)->Clear();
    if (HasWidget(BuildChoicesLayout)) {
        CEGUI::Window* layout = GetWidget(BuildChoicesLayout);
        while (layout->getChildCount() > 0) layout->removeChild(layout->getChildAtIdx(0));
    }
    for (auto& row : m_rows) row->attached = false;
}

bool AdvisorArchitect::OnBuildChoiceChanged(const CEGUI::EventArgs& args) {
    const CEGUI::Window* sender = static_cast<const CEGUI::WindowEventArgs&>(args).window;
    auto* frame = HasWidget(BuildChoicesFrame) ? dynamic_cast<CEGUI::ScrollablePane*>(GetWidget(BuildChoicesFrame))
                                               : nullptr;
    // Rebuilding the rows below empties and resizes the scrolled content, so the position is kept
    // here and put back at the end.
    const float scrolled = frame ? frame->getVerticalScrollPosition() : 0.0f;
    for (auto& row : m_rows) {
        if (row->values != sender) continue;
        if (!m_architect || m_currentSet == NameRegistry::NoChoiceSet) break;
        const auto* item = static_cast<CEGUI::WidgetDropDownListbox*>(row->values)->GetSelectedItem();
        if (!item) break;
        Option& option = m_architect->GetChoiceSet(m_currentSet).GetOption(row->option);
        // The item's key is the value's name, as FillBuildChoiceRow() stored it; the registry
        // turns it back into an id.
        const int32_t chosen = NameRegistry::Values().GetId(item->key.c_str(), false);
        // Picking the current value again changes nothing and spares the rebuild.
        if (chosen == option.GetCurrentValue().GetId()) break;
        // The option must hold the new value before the element rebuilds its rows and showcase
        // from it.
        option.SelectValue(option.GetValue(chosen), true);
        if (auto* element = dynamic_cast<AdvisorElementArchitect*>(GetSelectedElement())) {
            element->BuildChoiceRows();
            if (element->KeepsShowcase()) element->FillShowcase();
            element->OnChoiceChanged();
        }
        // Leaving the loop is required, not just quicker: a rebuild that needs more rows can grow
        // m_rows, which would invalidate the loop's iterator.
        break;
    }
    if (frame) frame->setVerticalScrollPosition(scrolled);
    return true;
}

// ---- the saved form

void AdvisorArchitect::Serialize(Tarnwick::Serializer& s) {
    // The same calls read and write, so their order is the save format: the base's block first,
    // then these fields between their marks.
    Advisor::Serialize(s);
    s.Mark("AdvisorArchitect");
    s.SerializeByte(m_reservedA);
    s.SerializeByte(m_reservedB);
    s.ReadWrite16(m_reservedValue);
    s.ReadWriteString(m_reservedText);
    s.Mark("EndAdvisorArchitect");
}

void AdvisorArchitect::SerializeElements(Tarnwick::Serializer& s) {
    s.Mark("FactoriedCollection");
    uint32_t count = uint32_t(GetElementCount());
    s.SerializeInt(count);
    if (!s.IsReading()) {
        for (size_t i = 0; i < GetElementCount(); ++i) {
            // The cast is unchecked: each element of this advisor must be an
            // AdvisorElementArchitect or derive from it.
            auto* element = static_cast<AdvisorElementArchitect*>(GetElementAt(i));
            int32_t kind = element->GetKind();
            std::string name = element->GetName(), icon = element->GetImageName(),
                        layout = element->GetDetailsLayout();
            s.SerializeInt(kind);
            s.ReadWriteString(name);
            s.ReadWriteString(icon);
            s.ReadWriteString(layout);
            if (kind == AdvisorElementArchitect::Sector) {
                // The sector type stands between the strings and the element's own block, and the
                // reading branch expects it there.
                ISectorInfo* type = static_cast<AdvisorElementSector*>(element)->GetSectorType();
                SerializeSectorInfoRef(s, type);
            }
            element->Serialize(s);
        }
    } else {
        // A kind, three strings and the element's own block at the least.
        s.RequireCount(count, 16, "architect elements");
        // The selection goes first, so that it does not point at a deleted element and the
        // attached rows leave the layout. The saved elements then replace those the tree's reading
        // made.
        SelectElement(false, nullptr);
        while (GetElementCount() > 0) RemoveElement(GetElementAt(0));
        for (uint32_t i = 0; i < count; ++i) {
            int32_t kind = 0;
            std::string name, icon, layout;
            s.SerializeInt(kind);
            // Checked before anything else of the element is read, since the number is later cast
            // to the enum and decides which fields follow.
            if (kind < 0 || kind >= AdvisorElementArchitect::KindCount)
                s.Refuse("an architect element of unknown kind " + std::to_string(kind));
            s.ReadWriteString(name);
            s.ReadWriteString(icon);
            s.ReadWriteString(layout);
            AdvisorElementArchitect* element = nullptr;
            if (kind == AdvisorElementArchitect::Sector) {
                ISectorInfo* type = nullptr;
                SerializeSectorInfoRef(s, type);
                if (!type) s.Refuse("a sector element without its sector type");
                element = new AdvisorElementSector(type, CEGUI::String(), icon, this);
            } else {
                element = new AdvisorElementArchitect(AdvisorElementArchitect::Kind(kind), name, icon, this);
                // As the tree's reading makes them; saves from this version on say so themselves.
                element->SetKeepsShowcase(kind != AdvisorElementArchitect::Generic);
            }
            // The advisor owns the element before its block is read, so an exception during that
            // read does not leak it.
            AddElement(element);
            element->Serialize(s);
        }
    }
    s.Mark("EndFactoriedCollection");
}

} // namespace Build
