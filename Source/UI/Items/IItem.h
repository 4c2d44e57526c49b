#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "Graphics/GUIEventSubscriber.h"
#include "IReceiver.h"

namespace CEGUI {
class Window;
}

namespace Tarnwick {
class GUIWidgetHandler;
class Serializer;
} // namespace Tarnwick

namespace Build {

class ParameterMap;

// An item panel: a small tree of widgets that shows one model object (a
// worker, a crew, a bonus, a floor...). The tree is made once from the kind's
// creation layout under the item's name (the prefix of every widget name);
// a display mode is the set of property values of one of the kind's mode
// layouts, set on that same tree. The item finds its model object again by
// names or numbers and never keeps it alive; its windows go back to the
// widget handler's cache when it dies, for a later item of the same name.
class IItem : public Tarnwick::IReceiver, public Tarnwick::GUIEventSubscriber {
public:
    enum Kind : int32_t {
        KindWorker = 0,
        KindAdvisor = 1,
        KindVehicle = 2,
        KindVehicleCatalog = 3,
        KindCrew = 4,
        KindCrewCreation = 5,
        KindBonus = 7,
        KindBonusSlot = 8,
        KindOrder = 9,
        KindWork = 10,
        KindSector = 11,
        KindFacility = 12,
        KindFloor = 13,
        KindBuildingSite = 14
    };
    // Mode 4 asks for the kind's default mode.
    enum DisplayMode : int32_t { ModeNormal = 0, ModeLarge = 1, ModeMaximum = 2, ModeInfo = 3, ModeDefault = 4 };
    static constexpr const char* ForceReparseKey = "/SETTINGS/UI/FORCE_ITEM_LAYOUT_REPARSE";
    static constexpr const char* MarkeeLayout = "standardLayouts/globalmarkeeItem.layout";
    static constexpr const char* LayoutFolder = "Data/Interface/Items/";

    explicit IItem(const std::string& itemName);
    // Unsubscribes when subscribed; the windows go back to the cache.
    ~IItem() override;

    bool IsInterestedIn(unsigned id) const override { return (void)id, true; }
    // Loads the creation layout (once per item name), binds and localises the
    // widgets, applies the mode (forced) and shows the window.
    virtual void Create(int32_t mode);
    virtual std::string GetRegisteredName() const { return m_registeredName; }
    // "IItem", registered name, item name, display mode, "EndIItem".
    virtual void Serialize(Tarnwick::Serializer& serializer);
    virtual int32_t GetItemType() const = 0;
    // Nothing while the item has no window.
    virtual void AttachTo(CEGUI::Window* parent);
    virtual void AttachTo(const std::string& widgetName);
    virtual void DetachFrom(CEGUI::Window* parent);
    virtual void DetachFrom(const std::string& widgetName);
    // Sets the mode layout's property values on the windows, unless the mode
    // is already the current one and nothing forces it; an item the manager
    // holds then posts 104 with its registered name.
    virtual void SetDisplayMode(int32_t mode, bool force);
    virtual void Refresh() = 0;
    // The subscription of a loaded item, once the whole save is read.
    virtual void RegisterReceiver() = 0;
    virtual std::string GetCreationLayout() const = 0;
    // Empty: the kind has no such mode.
    virtual std::string GetNormalLayout() const = 0;
    virtual std::string GetLargeLayout() const = 0;
    virtual std::string GetMaximumLayout() const = 0;
    virtual bool MatchesCriteria(const ParameterMap& criteria) const { return (void)criteria, false; }
    virtual void BindWidgets() = 0;
    virtual void ResetWidgets() = 0;
    virtual int32_t GetDefaultDisplayMode() const { return ModeNormal; }

    // The highlight frame, loaded on the first showing.
    void ShowMarkee(bool show);
    bool IsMarkeeShown() const;
    // The widget item name + suffix; throws when there is none.
    CEGUI::Window* GetChildWidget(const std::string& suffix) const;
    CEGUI::Window* GetWindow() const { return m_window; }
    const std::string& GetItemName() const { return m_itemName; }
    int32_t GetDisplayMode() const { return m_displayMode; }
    bool IsForcingReparse() const { return m_forceReparse; }
    // The mode's layout file ("Data/Interface/Items/..."); empty when the kind has none.
    std::string GetModeLayout(int32_t mode) const;
    void Show();
    void Hide();
    // The information a drag of the item hands its drop target (items whose
    // window is a StaticLayout); nothing otherwise.
    void SetDragInformation(const std::vector<std::string>& parameters);

protected:
    // Large to maximum and back; nothing in the other modes.
    void ToggleLargeAndMaximum();
    // A left click on the button toggles the large and maximum modes.
    void BindChangeModeButton(CEGUI::Window* button);
    void Subscribe();
    void Unsubscribe();
    bool IsSubscribed() const;

    Tarnwick::GUIWidgetHandler* m_widgets;
    CEGUI::Window* m_window = nullptr;
    CEGUI::Window* m_markee = nullptr;
    std::string m_itemName;
    std::string m_registeredName;
    int32_t m_displayMode = ModeNormal;
    bool m_forceReparse;
};

// The base of the kinds that the organisation columns drag and highlight
// (workers, advisors, vehicles, vehicle models, bonuses, bonus slots, works
// and orders); it adds nothing to the item.
class ItemBase : public IItem {
public:
    using IItem::IItem;
};

} // namespace Build
