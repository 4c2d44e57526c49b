#pragma once
#include <CEGUI/EventArgs.h>
#include <cstdint>
#include <list>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>
#include "Graphics/GUIEventSubscriber.h"
#include "IReceiver.h"

namespace CEGUI {
class StaticLayout;
class Window;
} // namespace CEGUI

namespace Tarnwick {
class Serializer;
}

namespace Build {

class IItem;
class OrganizationWindow;

// The kinds of column of the organisation window, by the number a column reports.
enum class ColumnKind : int32_t {
    Career,
    Crew,
    CrewCreation,
    CV,
    Advisor,
    AdvisorCatalog,
    Vehicle,
    VehicleCatalog,
    Bonus,
    BonusCatalog,
    Order,
};

// A column of the organisation window: a header (icon, the kind's info
// panel, maximize and minimize buttons) above a scrolling list of item
// panels. Owns its widgets, its list of items (the items belong to the
// level's item manager), its display mode (normal or large), the drag and drop
// plumbing towards the columns its items may be dropped on, and its part of
// the save. Each kind says what it shows and what a drop on it means.
class IOrganizationColumn : public Tarnwick::IReceiver, public Tarnwick::GUIEventSubscriber {
public:
    class NotCrewRelated : public std::logic_error {
    public:
        NotCrewRelated() : std::logic_error("The column shows no crew") {}
    };

    static constexpr const char* Layout = "OrganizationColumn.layout";
    static constexpr float ScrollAllowance = 24.0f;
    static constexpr float EmptyLargeWidth = 300.0f;
    static constexpr float EmptyNormalWidth = 115.0f;

    // Built new: the name is the widget-name prefix of its layout.
    IOrganizationColumn(OrganizationWindow& owner, const std::string& name);
    // Built for loading: Serialize reads the rest.
    explicit IOrganizationColumn(OrganizationWindow& owner);
    ~IOrganizationColumn() override;

    float GetPriority(unsigned id) const override;
    bool IsInterestedIn(unsigned id) const override;
    virtual ColumnKind GetColumnKind() const = 0;
    virtual bool IsDragAuthorized(int32_t itemType) const = 0;
    virtual void Serialize(Tarnwick::Serializer& serializer);
    virtual void SetVisible(bool visible);
    virtual bool IsCrewRelated() const { return false; }
    virtual uint8_t GetCrewNumber() const { throw NotCrewRelated(); }
    // Crew-related kinds: set by the window when the crew goes.
    virtual bool IsCrewDeleted() const { return false; }
    virtual void MarkCrewDeleted() {}
    virtual bool IsRemovable() const { return false; }
    virtual void FillItems(std::list<IItem*>& items) { (void)items; }
    virtual void CreateHeader() = 0;
    virtual void UpdateTitle() = 0;
    virtual void SetIcon() = 0;
    // Whether the drop was taken (for the tests; the window does not look).
    virtual bool OnItemDropped(CEGUI::StaticLayout& dragged) = 0;
    // Takes the items' windows off the list and forgets the items, which the
    // item manager is about to replace (a save being read).
    void ReleaseItems();
    virtual void CreateWindow();
    virtual void DestroyWindow();
    virtual void Relayout();
    virtual void SubscribeEvents();
    virtual bool OnMaximizeClicked(const CEGUI::EventArgs& args);
    virtual bool OnMinimizeClicked(const CEGUI::EventArgs& args);
    virtual void RefreshItems();
    virtual void AddItems(const std::list<IItem*>& items, bool relayout);
    virtual void AddItem(IItem* item, bool relayout);
    virtual void ClearItems(std::list<IItem*>& items) { items.clear(); }
    virtual void RemoveItem(IItem* item, bool relayout);
    virtual void SetLargeLayout();
    virtual void SetNormalLayout();

    bool IsLarge() const { return m_displayMode == 1; }
    void SetHeight(float height);
    std::string GetPrefix() const { return m_name; }
    bool FindItem(const IItem* item) const;
    void AddDropTargetColumn(IOrganizationColumn& other);
    void OnItemChanged(const Tarnwick::Message& message);
    // The item's draggable window; null when it has none.
    static CEGUI::StaticLayout* LayoutOf(const IItem& item);
    // The layout's drop on this column, as its drop event does.
    bool Drop(CEGUI::StaticLayout& dragged);

    bool IsVisible() const { return m_visible; }
    bool IsFixed() const { return m_fixed; }
    void SetFixed(bool fixed) { m_fixed = fixed; }
    int32_t GetSortKey() const { return m_sortKey; }
    void SetSortKey(int32_t key) { m_sortKey = key; }
    const std::list<IItem*>& GetItems() const { return m_items; }
    CEGUI::Window* GetRoot() const { return m_root; }
    CEGUI::Window* GetColumnPanel() const { return m_columnPanel; }
    CEGUI::Window* GetColumnPanelFrame() const { return m_columnPanelFrame; }
    CEGUI::Window* GetHeaderPanel() const { return m_headerPanel; }
    CEGUI::Window* GetHeaderIcon() const { return m_headerIcon; }
    CEGUI::Window* GetHeaderInfoPanel() const { return m_headerInfoPanel; }
    CEGUI::Window* GetMaximizeButton() const { return m_maximizeButton; }
    CEGUI::Window* GetMinimizeButton() const { return m_minimizeButton; }
    const std::set<CEGUI::Window*>& GetDropTargets() const { return m_dropTargets; }
    OrganizationWindow& GetOwner() const { return m_owner; }

    // Adds an image of the "Advisors" or another imageset to the header
    // icon; an image the imageset lacks adds nothing.
    void AddHeaderImage(const std::string& imageset, const std::string& image);

protected:
    // The crew icon of crew-related kinds.
    void SetCrewIcon();
    void SetItemDrag(IItem& item);
    bool IsRefreshing() const { return m_refreshing; }
    void SetRefreshing(bool refreshing) { m_refreshing = refreshing; }
    std::list<IItem*>& Items() { return m_items; }
    // The panel, its frame, the header and the column as wide as the items
    // ask (the second half of Relayout).
    void SizePanels();
    void SubscribeToMessenger();
    void UnsubscribeFromMessenger();
    // The kind's item by parameter list, from the item manager; null (logged)
    // for a list of no known kind, too short, or naming no model object.
    IItem* GetItem(const std::vector<std::string>& parameters);
    // 119 and 120 of the advisor: the items that match the message's
    // criteria show or hide their highlight frame; the others stay as they are.
    void HighlightItems(const Tarnwick::Message& message, int32_t advisorType);

private:
    bool OnDragStarted(const CEGUI::EventArgs& args);
    bool OnDrop(const CEGUI::EventArgs& args);
    void UpdateItemDropTargets(IItem& item);

    OrganizationWindow& m_owner;
    std::list<IItem*> m_items;
    CEGUI::Window* m_columnPanel = nullptr;
    std::string m_name;
    bool m_visible = true;
    bool m_refreshing = false;
    bool m_fixed = false;
    std::set<CEGUI::Window*> m_dropTargets;
    int32_t m_sortKey = 0;
    int32_t m_displayMode = 0;
    CEGUI::Window* m_root = nullptr;
    CEGUI::Window* m_headerPanel = nullptr;
    CEGUI::Window* m_headerIcon = nullptr;
    CEGUI::Window* m_headerInfoPanel = nullptr;
    CEGUI::Window* m_maximizeButton = nullptr;
    CEGUI::Window* m_minimizeButton = nullptr;
    CEGUI::Window* m_columnPanelFrame = nullptr;
    bool m_spare = false;
};

} // namespace Build
