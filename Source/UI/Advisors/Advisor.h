#pragma once
#include <CEGUI/Event.h>
#include <CEGUI/EventArgs.h>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <boost/signals2/connection.hpp>
#include "Core/InfoMessages/AdvisorType.h"
#include "Core/ParameterMap.h"
#include "IReceiver.h"

namespace CEGUI {
class FrameWindow;
class NodeItem;
class RadioButtonEx;
class Window;
} // namespace CEGUI

namespace Tarnwick {
class Serializer;
namespace Graphics {
class Mesh;
class RTTCamera;
class SceneGraphNode;
struct Point3;
} // namespace Graphics
} // namespace Tarnwick

namespace Build {

class AdvisorElement;
class InfoMessage;
class InfoMessageWindow;

// The base of the six advisors of the in-game interface: a HUD radio button
// (and its key) that opens the advisor's panel, a tree of criteria nodes;
// the advisor window that a node with criteria opens, with the row of the
// elements the node's criteria match and below it the details frame in which
// the selected element shows one of the advisor's details layouts; the
// buttons of the advisor's unread and read info messages under the panel's
// "_rootMessage"; the highlight requests of messages 119 and 120 drawn on the
// HUD button, on tree nodes and on elements. It owns its elements, its
// message entries and the layouts it loads (given back, kept, when it goes),
// and its showcase, a 3D view some of its elements show, while it exists.
class Advisor : public Tarnwick::IReceiver {
public:
    using Criteria = std::map<std::string, std::string>;
    static constexpr const char* CommonLayout = "commonAdvisorInterface.layout";
    static constexpr const char* NotReadRootLayout = "rootMessageNotRead.layout";
    static constexpr const char* ReadRootLayout = "rootMessageRead.layout";
    static constexpr const char* NotReadButtonLayout = "messageNotRead.layout";
    static constexpr const char* ReadButtonLayout = "messageRead.layout";
    static constexpr const char* ExtraWindowLayout = "InfoMessageWindow_closeButton.layout";
    static constexpr const char* MarkerLayout = "standardLayouts/globalmarkee.layout";
    static constexpr const char* NodeHighlighterLayout = "standardLayouts/globalmarkeeNode.layout";
    static constexpr const char* MessageSound = "plouk";
    static constexpr const char* MessagePrefix = "InfoMessage";
    // Every element button is this big.
    static constexpr float ElementWidth = 112.0f;
    static constexpr float ElementHeight = 68.0f;
    // The showcase's texture, pixels a side; its settings and their default background.
    static constexpr unsigned ShowcaseSize = 512;
    static constexpr const char* ShowcaseSettings = "/SETTINGS/INTERFACE/SHOWCASE/";
    static constexpr const char* ShowcaseBackground = "BBC2CA";

    ~Advisor() override;
    Advisor(const Advisor&) = delete;
    Advisor& operator=(const Advisor&) = delete;

    AdvisorType GetType() const { return m_type; }
    // The panel is open.
    bool IsOpen() const { return m_open; }
    bool IsWindowVisible() const;
    void SetVisible(bool visible);
    void SetMessageRootVisible(int state);
    // The last element whose criteria the map matches: the panel opens on the
    // first node it matches and the element is selected; nothing when none matches.
    void SelectElementMatching(const ParameterMap& criteria);
    bool NodeHasElements(CEGUI::Window* node) const;
    bool IsHighlightActive(const ParameterMap& criteria) const;
    bool HasHighlights() const { return !m_highlights.empty(); }
    size_t GetElementIndex(const AdvisorElement* element) const;
    AdvisorElement* GetElementAt(size_t index) const;
    AdvisorElement* FindElement(const std::string& name) const;
    size_t GetElementCount() const { return m_elements.size(); }
    AdvisorElement* GetSelectedElement() const { return m_selectedElement; }
    CEGUI::NodeItem* GetSelectedNode() const { return m_selectedNode; }
    CEGUI::RadioButtonEx* GetHudButton() const { return m_hudButton; }
    CEGUI::FrameWindow* GetWindow() const { return m_window; }
    CEGUI::NodeItem* GetTreeRoot() const { return m_treeRoot; }
    CEGUI::Window* GetHudHighlight() const { return m_hudHighlight; }
    const std::vector<CEGUI::Window*>& GetNodeHighlighters() const { return m_nodeHighlighters; }

    // ---- widgets: the window's name followed by the suffix, else the one of the details layout on show
    CEGUI::Window* GetWidget(const std::string& suffix) const;
    bool HasWidget(const std::string& suffix) const;
    // The details layout on show's own widget, even where the window has one of that suffix; null for none.
    CEGUI::Window* FindDetailsWidget(const std::string& suffix) const;
    CEGUI::Window* CreateWidget(const std::string& type, const std::string& suffix);
    void LoadDetailsLayout(const std::string& name);
    virtual void SetDetailsLayout(const std::string& name);
    const std::string& GetDetailsLayout() const { return m_detailsLayout; }
    const std::string& GetWindowName() const { return m_windowName; }

    // ---- elements and the list
    void ClearElementList();
    void SizeElementList();
    void RefreshElementList();
    void SelectFirstElement();
    virtual void SelectElement(bool showDetails, AdvisorElement* element);
    void SetRetracted(bool retracted, int notify);
    bool IsRetracted() const { return m_retracted; }
    void ShowRetractButton(bool show);
    void RelayoutList();
    void AddConnection(const CEGUI::Event::Connection& connection, bool perSelection);
    void DisconnectConnections(bool perSelection);
    bool AreElementCallbacksMuted() const { return m_elementCallbacksMuted; }

    // ---- info messages, unread then read, each list in the order the messages came
    // False only when the message is ignored (its tutorial flag is not the project's).
    bool ShowInfoMessage(const std::shared_ptr<InfoMessage>& message);
    void MarkMessageRead(const std::shared_ptr<InfoMessage>& message);
    // The first message of the id.
    void HideInfoMessage(int32_t id);
    void HideAllInfoMessages();
    void HideMessagesOfWindow(CEGUI::Window* clicked);
    // Shows the message's window; one the advisor does not hold is kept first when asked.
    void OpenInfoMessage(const std::shared_ptr<InfoMessage>& message, bool onlyWhenListed);
    bool IsInfoMessageListed(const std::shared_ptr<InfoMessage>& message) const;
    bool IsInfoMessageArchived(const std::shared_ptr<InfoMessage>& message) const;
    bool HasPreviousMessage(const std::shared_ptr<InfoMessage>& message) const;
    bool HasNextMessage(const std::shared_ptr<InfoMessage>& message) const;
    void ShowPreviousMessage(const std::shared_ptr<InfoMessage>& message);
    void ShowNextMessage(const std::shared_ptr<InfoMessage>& message);
    size_t GetInfoMessageCount() const { return m_unread.size() + m_read.size(); }
    const std::shared_ptr<InfoMessage>& GetInfoMessageAt(size_t index) const;
    InfoMessageWindow* FindInfoMessageWindow(const std::shared_ptr<InfoMessage>& message) const;
    // The button of a kept message; null for none.
    CEGUI::Window* FindMessageButton(const std::shared_ptr<InfoMessage>& message) const;
    const std::string& GetExtraWindowName() const { return m_extraWindow; }
    CEGUI::NodeItem* GetMessageRoot() const { return m_messageRoot; }

    // ---- highlights
    // A request whose criteria have a text id is shown only by an advisor that guides with it.
    void OnHighlightMessage(const ParameterMap& criteria, bool on);
    // The building site and the architect show the steps of the site's guidance, text ids and all.
    virtual bool ShowsGuidance() const { return false; }
    static std::string GetCriteriaTextId(int advisorType, const ParameterMap& criteria);
    virtual void SetHighlighted(const ParameterMap& criteria, bool on);
    bool MarkTreeNodes(CEGUI::Window* node);
    CEGUI::Window* GetNodeHighlighter(size_t index);
    void RefreshNodeHighlighters();
    void UpdateListMarkers();
    void RefreshHighlights();
    const std::vector<std::string>& GetHighlightedCustomNodes() const { return m_customNodes; }
    bool SelectNodeWhere(const AdvisorElement& element, CEGUI::Window* start);

    // ---- the panel and the window
    void Open(bool open);
    void ToggleWindow();
    void PauseWhileOpen(bool open);
    float GetSavedSpeed() const { return m_savedSpeed; }
    void OnShortcutKey();
    // The process-wide pending tutorial text keys ("_%04d").
    static std::list<std::string>& TutorialTexts();
    void OnTutorialTextDone(int32_t textNumber);

    // ---- virtual operations of the advisors
    void HandleMessage(const Tarnwick::Message& message) override;
    bool IsInterestedIn(unsigned id) const override;
    virtual void Refresh() {}
    virtual void Serialize(Tarnwick::Serializer& serializer);
    virtual bool PausesGameWhenOpen() const { return false; }
    virtual void OnPanelToggled();
    virtual void OnLeave();
    virtual void Update() {}
    virtual void Initialize() = 0;
    virtual void ReadCriteriaTree(const std::string& fileName);
    virtual void FillElementList(const Criteria& criteria);
    virtual bool ProcessNodeActions(const Criteria& criteria);
    virtual void OnNodeMessage(const std::string& message) { (void)message; }
    virtual void SerializeElements(Tarnwick::Serializer& serializer);
    // Whether a save of the version holds the enabled state of the tree node:
    // a node added since has none in older saves.
    virtual bool SavesNodeState(const CEGUI::Window& node, uint32_t version) const {
        (void)node;
        (void)version;
        return true;
    }

    // The criteria tree reader's step: one NODE's attributes.
    void ReadCriteriaNode(const std::map<std::string, std::string>& attributes);
    // ---- the showcase
    // Made on first use; null where nothing can be rendered into a texture (a headless run).
    Tarnwick::Graphics::RTTCamera* GetShowcase();
    bool HasShowcase() const { return m_showcase != nullptr; }
    // The GUI name of the showcase's image; empty without a showcase.
    std::string GetShowcaseImage();
    // False, keeping nothing, when the mesh cannot be loaded.
    bool AddShowcaseMesh(const std::string& meshName, const Tarnwick::Graphics::Point3& position,
                         const std::string& material);
    // The mesh joins the showcase's, which own it; null without a showcase.
    Tarnwick::Graphics::Mesh* AttachShowcaseMesh(std::unique_ptr<Tarnwick::Graphics::Mesh> mesh);
    void ClearShowcase();
    void DestroyShowcase();
    void TurnShowcase(float radians);
    // Real seconds between the last two frames, while the showcase exists.
    float GetShowcaseFrameTime() const { return m_showcaseFrameTime; }
    size_t GetShowcaseMeshCount() const { return m_showcaseMeshes.size(); }

    // The advisor owns the element from now on.
    void AddElement(AdvisorElement* element);
    void RemoveElement(AdvisorElement* element);

protected:
    explicit Advisor(AdvisorType type);
    bool BindHudButton(const std::string& buttonName, int keyEvent);
    bool Create(const std::string& windowName, const std::string& imageset, const std::string& image);
    void Subscribe();
    void SetSelectedNode(CEGUI::NodeItem* node) { m_selectedNode = node; }
    void SetLastSelectedNode(CEGUI::NodeItem* node) { m_lastSelectedNode = node; }
    bool OnNodeSelected(const CEGUI::EventArgs& args);
    void PostLoad();
    // The current project runs a tutorial.
    static bool TutorialProject();
    // The showcase and its meshes are gone.
    virtual void OnShowcaseDestroyed() {}

private:
    struct MessageEntry {
        std::shared_ptr<InfoMessage> message;
        std::shared_ptr<InfoMessageWindow> window;
        CEGUI::Window* button = nullptr;
        std::string buttonPrefix;
    };
    using MessageList = std::vector<MessageEntry>;

    void BuildCommonInterface();
    void CreateListMarkers();
    void ApplyRetractLimits();
    void SetRetractButtonImages(bool retracted);
    void SerializeWindowGeometry(Tarnwick::Serializer& s);
    void SerializeEnabledStates(Tarnwick::Serializer& s, CEGUI::Window* node);
    void SerializeInfoMessages(Tarnwick::Serializer& s);
    void SerializeMessageList(Tarnwick::Serializer& s, MessageList& list);
    void ShowTutorialText();
    bool OnHudButtonChanged(const CEGUI::EventArgs& args);
    bool OnCloseClicked(const CEGUI::EventArgs& args);
    bool OnRetractClicked(const CEGUI::EventArgs& args);
    bool OnNotReadMessageClicked(const CEGUI::EventArgs& args);
    bool OnReadMessageClicked(const CEGUI::EventArgs& args);
    CEGUI::Window* MakeMessageButton(bool unread, std::string& prefix);
    void GiveBackButton(MessageEntry& entry);
    void RelayoutMessages();
    // Closes the entry's message (state 2): 101 when it has choices.
    void CloseEntry(MessageList& list, size_t index);
    MessageList::const_iterator FindIn(const MessageList& list, const std::shared_ptr<InfoMessage>& message) const;
    // The paging order: unread, then read.
    std::vector<const MessageEntry*> PagingOrder() const;
    long PagingIndex(const std::shared_ptr<InfoMessage>& message) const;

    AdvisorType m_type;
    std::string m_windowName;
    CEGUI::FrameWindow* m_window = nullptr;
    CEGUI::RadioButtonEx* m_hudButton = nullptr;
    CEGUI::NodeItem* m_treeRoot = nullptr;
    CEGUI::NodeItem* m_messageRoot = nullptr;
    CEGUI::Window* m_panelContent = nullptr;
    CEGUI::Window* m_listFrame = nullptr;
    CEGUI::Window* m_listScrollPane = nullptr;
    CEGUI::Window* m_list = nullptr;
    CEGUI::Window* m_emptyCatalog = nullptr;
    CEGUI::Window* m_emptyInventory = nullptr;
    CEGUI::Window* m_hudHighlight = nullptr;
    CEGUI::Window* m_leftMarker = nullptr;
    CEGUI::Window* m_rightMarker = nullptr;
    std::vector<CEGUI::Window*> m_interfaceRoots;
    std::vector<CEGUI::Window*> m_nodeHighlighters;
    std::map<std::string, CEGUI::Window*> m_detailsLayouts;
    std::string m_detailsLayout;
    std::string m_extraWindow;
    std::vector<AdvisorElement*> m_elements;
    AdvisorElement* m_selectedElement = nullptr;
    CEGUI::NodeItem* m_selectedNode = nullptr;
    CEGUI::NodeItem* m_lastSelectedNode = nullptr;
    std::list<Criteria> m_nodeCriteria;
    std::vector<std::pair<ParameterMap, bool>> m_highlights;
    std::vector<std::string> m_customNodes;
    MessageList m_unread;
    MessageList m_read;
    std::vector<CEGUI::Event::Connection> m_permanentConnections;
    std::vector<CEGUI::Event::Connection> m_selectionConnections;
    boost::signals2::connection m_shortcut;
    boost::signals2::connection m_postLoad;
    std::string m_savedNodeName;
    std::string m_savedElementName;
    float m_savedSpeed = -1.0f;
    float m_heightBeforeRetraction = 0.0f;
    int32_t m_messageRootState = -1;
    bool m_open = false;
    bool m_retracted = false;
    bool m_elementCallbacksMuted = false;
    bool m_subscribed = false;
    std::unique_ptr<Tarnwick::Graphics::RTTCamera> m_showcase;
    std::unique_ptr<Tarnwick::Graphics::SceneGraphNode> m_showcaseNode;
    std::vector<std::unique_ptr<Tarnwick::Graphics::Mesh>> m_showcaseMeshes;
    boost::signals2::connection m_showcaseFrame;
    float m_showcaseFrameTime = 0.0f;
};

} // namespace Build
