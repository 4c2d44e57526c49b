// The advisor's criteria tree (the NODE elements of its tree file), node
// selection, and the highlight requests of messages 119 and 120 with the
// frames, node highlighters and list markers that show them.
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <cstdio>
#include "Construction/Facilities/FacilityCatalog.h"
#include "Construction/Sectors/SpecialAreaCatalog.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "NodeItem.h"
#include "Tools/Zobrel.h"
#include "UI/Advisors/Advisor.h"
#include "UI/Advisors/AdvisorElement.h"

namespace Build {

namespace {

Tarnwick::GUIWidgetHandler& Widgets() { return Tarnwick::GUIWidgetHandler::GetInstance(); }

Tarnwick::ZobrelItem* OnNode(Tarnwick::Zobrel* reader, Tarnwick::ZobrelItem*, bool*,
                             Tarnwick::Zobrel::AttributeMap& attributes) {
    reader->GetOwner<Advisor>()->ReadCriteriaNode(attributes);
    return nullptr;
}

// The highlighters of all advisors are numbered by one counter, reset at each tree root.
uint16_t& HighlighterCounter() {
    static uint16_t counter = 0;
    return counter;
}

// The match mode is no part of a request: the site turns off by its criteria alone what guidance turned on.
bool SameRequest(const ParameterMap& a, const ParameterMap& b) { return a.GetEntries() == b.GetEntries(); }

} // namespace

void Advisor::ReadCriteriaTree(const std::string& fileName) {
    // The windows named in the file must be loaded beforehand, since each NODE is tied to its
    // window while the file is being read.
    Tarnwick::Zobrel reader(this);
    reader.RegisterHandler("NODE").function = &OnNode;
    reader.Read(fileName);
}

void Advisor::ReadCriteriaNode(const std::map<std::string, std::string>& attributes) {
    // A NODE with nothing beside its name has no criteria to match and no message to send, so it
    // is not connected.
    if (attributes.size() < 2) return;
    auto name = attributes.find("node_name");
    if (name == attributes.end()) return;
    CEGUI::Window* node = Widgets().GetWidget(name->second);
    Criteria criteria = attributes;
    // The name is taken out so that matching sees only real criteria.
    criteria.erase("node_name");
    m_nodeCriteria.push_back(std::move(criteria));
    // The node keeps the address of the stored criteria, so the container must not move its
    // entries as it grows, or the user data of earlier nodes would dangle.
    node->setUserData(&m_nodeCriteria.back());
    for (const CEGUI::String* event : {&CEGUI::NodeItem::EventTitleSelectedStateChanged,
                                       &CEGUI::NodeItem::EventLeafSelectedStateChanged})
        m_permanentConnections.push_back(
            node->subscribeEvent(*event, CEGUI::Event::Subscriber(&Advisor::OnNodeSelected, this)));
}

// True marks the node as an action: OnNodeSelected then leaves the selected node and the element
// list as they were.
bool Advisor::ProcessNodeActions(const Criteria& criteria) {
    auto message = criteria.find("send_message");
    if (message == criteria.end()) return false;
    OnNodeMessage(message->second);
    return true;
}

bool Advisor::OnNodeSelected(const CEGUI::EventArgs& args) {
    auto* node = dynamic_cast<CEGUI::NodeItem*>(static_cast<const CEGUI::WindowEventArgs&>(args).window);
    if (!node) return true;
    const auto* criteria = static_cast<const Criteria*>(node->getUserData());
    if (node->IsSelected() && criteria && !ProcessNodeActions(*criteria)) {
        if (!m_window->isVisible()) ToggleWindow();
        m_selectedNode = node;
        m_lastSelectedNode = node;
        RefreshElementList();
        SelectFirstElement();
    } else if (!node->IsSelected() && node == m_selectedNode) {
        // Reached only for the node that is still current. If another node has already taken over,
        // the old node's deselection neither clears the selection nor closes the window.
        m_selectedNode = nullptr;
        SelectElement(false, nullptr);
        if (m_window->isVisible()) ToggleWindow();
    }
    // Needed after either change, because whether a branch carries a highlighter depends on its
    // being selected.
    RefreshNodeHighlighters();
    return true;
}

// Searches depth first, the start before its children, and stops at the first node that matches,
// so at most one node is selected. Windows of another type are not entered.
bool Advisor::SelectNodeWhere(const AdvisorElement& element, CEGUI::Window* start) {
    const auto* criteria = static_cast<const Criteria*>(start->getUserData());
    if (criteria && element.Matches(*criteria, 2)) {
        if (auto* node = dynamic_cast<CEGUI::NodeItem*>(start)) node->SetSelected(true);
        return true;
    }
    for (size_t i = 0; i < start->getChildCount(); ++i) {
        CEGUI::Window* child = start->getChildAtIdx(i);
        if (child->getType() == start->getType() && SelectNodeWhere(element, child)) return true;
    }
    return false;
}

bool Advisor::IsHighlightActive(const ParameterMap& criteria) const {
    return std::any_of(m_highlights.begin(), m_highlights.end(),
                       [&](const std::pair<ParameterMap, bool>& r) { return SameRequest(r.first, criteria); });
}

// An empty result means the request has no guidance text; OnHighlightMessage uses this to tell
// guidance from other requests.
std::string Advisor::GetCriteriaTextId(int advisorType, const ParameterMap& criteria) {
    const ParameterMap::Entries& entries = criteria.GetEntries();
    auto value = [&](const char* key) {
        auto it = entries.find(key);
        return it == entries.end() ? std::string() : it->second;
    };
    if (advisorType == AdvisorArchitect) {
        const std::string node = value("CustomNode");
        if (node == "_tracable_foundation") return "_2128";
        if (node == "_tracable_sectors") return "_2129";
        if (node == "_landscaping") return "_2130";
        return "";
    }
    if (advisorType != AdvisorBuildingSite) return "";
    if (criteria.Contains("typeSpecial")) {
        const std::string special = value("typeSpecial");
        if (special == SpecialAreaCatalog::GetTypeName(1)) return "_2131";
        if (special == SpecialAreaCatalog::GetTypeName(0)) return "_2143";
        return "";
    }
    // Types 0 to 9 and 12 have a row. Type 10, for example, runs through the table and gets no
    // text.
    static const struct {
        int type;
        const char* text;
    } facilities[] = {{9, "_2132"}, {8, "_2133"}, {6, "_2134"}, {5, "_2135"}, {7, "_2136"}, {12, "_2137"},
                      {3, "_2138"}, {1, "_2139"}, {0, "_2140"}, {2, "_2141"}, {4, "_2142"}};
    const std::string type = value("type");
    for (const auto& row : facilities)
        if (type == FacilityCatalog::TypeNames[row.type]) return row.text;
    return "";
}

void Advisor::OnHighlightMessage(const ParameterMap& criteria, bool on) {
    // An advisor that shows guidance takes every request, while the others take only those without
    // a guidance text.
    if (ShowsGuidance() || GetCriteriaTextId(m_type, criteria).empty()) SetHighlighted(criteria, on);
}

void Advisor::SetHighlighted(const ParameterMap& criteria, bool on) {
    if (TutorialProject()) return;
    // Turning on a request that is on, or off one that is not, changes nothing, so the same
    // criteria are held at most once.
    if (IsHighlightActive(criteria) == on) return;
    const ParameterMap::Entries& entries = criteria.GetEntries();
    auto custom = entries.find("CustomNode");
    if (custom != entries.end()) {
        // Stored as the full window name, because MarkTreeNodes compares full names.
        const std::string name = Tarnwick::GUIWidgetHandler::FullName(GetWidget(custom->second));
        if (on) m_customNodes.push_back(name);
        else m_customNodes.erase(std::remove(m_customNodes.begin(), m_customNodes.end(), name), m_customNodes.end());
    } else {
        for (AdvisorElement* element : m_elements)
            if (element->Matches(entries, 2)) element->SetHighlightFrame(on);
    }
    if (on) {
        m_highlights.emplace_back(criteria, true);
    } else {
        m_highlights.erase(std::remove_if(m_highlights.begin(), m_highlights.end(),
                                          [&](const std::pair<ParameterMap, bool>& r) {
                                              return SameRequest(r.first, criteria);
                                          }),
                           m_highlights.end());
    }
    RefreshHighlights();
}

void Advisor::RefreshHighlights() {
    m_hudHighlight->setVisible(!m_open && !m_highlights.empty());
    UpdateListMarkers();
    RefreshNodeHighlighters();
}

// Returns whether the node or something below it is marked, so that the parent can carry the mark
// upwards. A node is also forced when one of its direct child windows is a custom node.
bool Advisor::MarkTreeNodes(CEGUI::Window* node) {
    const std::string name = Tarnwick::GUIWidgetHandler::FullName(node);
    auto isCustom = [&](const std::string& n) {
        return std::find(m_customNodes.begin(), m_customNodes.end(), n) != m_customNodes.end();
    };
    bool forced = isCustom(name);
    for (size_t i = 0; i < node->getChildCount() && !forced; ++i)
        forced = isCustom(Tarnwick::GUIWidgetHandler::FullName(node->getChildAtIdx(i)));
    // Each pass from the root numbers from 0 again and so reuses the highlighters already loaded.
    if (node == m_treeRoot) HighlighterCounter() = 0;
    auto highlight = [&] { node->addChild(GetNodeHighlighter(HighlighterCounter()++)); };
    auto* item = dynamic_cast<CEGUI::NodeItem*>(node);
    if (item && !item->IsLeaf()) {
        bool hit = false;
        unsigned counted = 0;
        for (size_t i = 0; i < node->getChildCount() && counted < 255; ++i) {
            CEGUI::Window* child = node->getChildAtIdx(i);
            if (child->getType() != node->getType()) continue;
            ++counted;
            if (MarkTreeNodes(child)) hit = true;
        }
        // An unselected branch shows the mark for what lies below it; a selected one leaves it to
        // its children. With one hit leaf under an unselected branch, the leaf takes highlighter 0
        // and the branch 1; with the branch selected, only 0 is used. Adding the highlighter after
        // the loop keeps the child list unchanged while it is walked.
        if (forced || (hit && !item->IsSelected())) highlight();
        return forced || hit;
    }
    if (forced) {
        highlight();
        return true;
    }
    const auto* criteria = static_cast<const Criteria*>(node->getUserData());
    if (!criteria) return false;
    // The first highlighted match is enough, so a leaf gets one highlighter however many of its
    // elements are highlighted.
    for (AdvisorElement* element : m_elements)
        if (element->IsHighlighted() && element->Matches(*criteria, 2)) {
            highlight();
            return true;
        }
    return false;
}

CEGUI::Window* Advisor::GetNodeHighlighter(size_t index) {
    // Loads as many as the index needs and keeps them: with one held, index 2 loads those numbered
    // 1 and 2. The number keeps the window names apart.
    while (m_nodeHighlighters.size() < index + 1) {
        char prefix[256];
        std::snprintf(prefix, sizeof prefix, "%s%s%d", m_windowName.c_str(), "_nodeHighLighter_",
                      int(m_nodeHighlighters.size()));
        m_nodeHighlighters.push_back(Widgets().LoadLayout(NodeHighlighterLayout, prefix));
    }
    return m_nodeHighlighters[index];
}

void Advisor::RefreshNodeHighlighters() {
    // All are detached before marking, so nodes no longer marked lose theirs; those not needed
    // this time stay in the pool without a parent.
    for (CEGUI::Window* highlighter : m_nodeHighlighters)
        if (highlighter->getParent()) highlighter->getParent()->removeChild(highlighter);
    MarkTreeNodes(m_treeRoot);
}

void Advisor::UpdateListMarkers() {
    // The pane's own rectangle on screen is the part of the list in view.
    const CEGUI::Rectf area = m_listScrollPane->getUnclippedInnerRect().get();
    bool left = false, right = false;
    for (size_t i = 0; i < m_list->getChildCount() && !(left && right); ++i) {
        CEGUI::Window* child = m_list->getChildAtIdx(i);
        const auto* element = static_cast<const AdvisorElement*>(child->getUserData());
        if (!element || !element->IsHighlighted()) continue;
        // An element with at least 10 pixels of its width in view needs no marker.
        if (child->getClipRect().getWidth() >= 10.0f) continue;
        const CEGUI::Rectf inner = child->getUnclippedInnerRect().get();
        // With a view from 100 to 500, an element from 60 to 95 lights the left marker and one
        // from 520 to 600 the right. One from 494 to 560 shows only 6 pixels and lights the right
        // as well.
        if (area.left() > inner.left()) left = true;
        if (inner.right() > area.right()) right = true;
    }
    m_leftMarker->setVisible(left);
    m_rightMarker->setVisible(right);
}

} // namespace Build
