#pragma once
#include <CEGUI/Event.h>
#include <string>
#include "UI/Interface/AttachedWidget.h"

namespace CEGUI {
class EventArgs;
}

namespace Build {

class GameUI;
class Sector;

// The label of a traced sector, pinned over the middle of its largest
// rectangle: the type's picture on an arrow button with the type's name as
// its tooltip. A double click asks for the sector mode of the type. It lives
// as long as its sector and registers with the interface's pinned widgets.
class SectorView : public AttachedWidget {
public:
    static constexpr const char* LayoutFile = "SectorView.layout";
    static constexpr const char* NamePrefix = "SectorView_";
    static constexpr const char* ArrowButtonSuffix = "_ArrowButton";
    static constexpr const char* SectorImageSuffix = "_SectorImage";
    static constexpr const char* ArrowImage = "Advisors/ArrowWhite";
    static constexpr const char* TypeImageset = "Lists";
    // Above the cell, where the interface puts the labels of sectors.
    static const Point LabelOffset;

    // Registers with the interface and puts its window under its root, when given.
    SectorView(Sector& owner, GameUI* ui);
    ~SectorView() override;

    CEGUI::Window* GetWindow() const override { return m_arrowButton; }
    // A label on the ground floor stands higher by the ground's offset.
    void SetPosition(const Point& world, int16_t floorFlags) override;
    int GetTypeId() const override { return GetClassTypeId(); }
    static int GetClassTypeId();

    void Rebuild();
    void UpdatePlacement();
    void CreateWindow();
    void DestroyWindow();
    void Refresh();
    bool HasWindow() const { return m_arrowButton != nullptr; }
    // The view's widget of that suffix.
    CEGUI::Window* GetChildWidget(const std::string& suffix) const;

    const std::string& GetName() const { return m_name; }
    int GetNumber() const { return m_number; }
    Sector& GetOwner() const { return m_owner; }
    // The cell the label stands over, on its sector's floor.
    const GridPosition& GetBlock() const { return m_block; }

private:
    bool OnDoubleClick(const CEGUI::EventArgs& args);

    Sector& m_owner;
    GameUI* m_ui;
    int m_number;
    GridPosition m_block;
    std::string m_name;
    CEGUI::Window* m_arrowButton = nullptr;
    CEGUI::Window* m_sectorImage = nullptr;
    CEGUI::Event::Connection m_doubleClick;
};

} // namespace Build
