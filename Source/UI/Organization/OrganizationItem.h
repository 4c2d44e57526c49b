#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace CEGUI {
class StaticLayout;
class Window;
} // namespace CEGUI

namespace Build {

// One panel of an organisation column: a draggable layout that shows one
// model object, named by its parameter list (the kind's key, then what
// identifies the object), which is also its drag information. A stand-in
// until the item panels are built: one plain layout per kind with a label.
// Owns its windows.
class OrganizationItem {
public:
    // The kinds the columns use, by the number an item reports.
    enum Type : int32_t {
        Worker = 0,
        Advisor = 1,
        Vehicle = 2,
        VehicleCatalog = 3,
        CrewCreation = 5,
        Bonus = 7,
        BonusSlot = 8,
        Work = 10,
        Unknown = -1
    };

    // The kind of a parameter list's key; Unknown for another key.
    static Type TypeOfKey(const std::string& key);
    // The name the registry knows the item by; empty for a list too short
    // for its kind or of an unknown kind.
    static std::string RegisteredNameOf(const std::vector<std::string>& parameters);

    explicit OrganizationItem(std::vector<std::string> parameters);
    ~OrganizationItem();
    OrganizationItem(const OrganizationItem&) = delete;
    OrganizationItem& operator=(const OrganizationItem&) = delete;

    const std::string& GetRegisteredName() const { return m_registeredName; }
    const std::string& GetItemName() const { return m_itemName; }
    Type GetItemType() const { return m_type; }
    const std::vector<std::string>& GetParameters() const { return m_parameters; }
    CEGUI::StaticLayout* GetLayout() const { return m_layout; }
    CEGUI::Window* GetWindow() const;

    // 0 normal, 1 large: the panel's size.
    void SetDisplayMode(int32_t mode, bool force);
    int32_t GetDisplayMode() const { return m_mode; }
    void ShowMarkee(bool show) { m_marked = show; }
    bool IsMarked() const { return m_marked; }
    void SetLabel(const std::string& label);

private:
    std::vector<std::string> m_parameters;
    std::string m_registeredName;
    std::string m_itemName;
    Type m_type;
    CEGUI::StaticLayout* m_layout = nullptr;
    CEGUI::Window* m_label = nullptr;
    int32_t m_mode = -1;
    bool m_marked = false;
};

} // namespace Build
