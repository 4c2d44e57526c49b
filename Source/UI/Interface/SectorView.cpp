/*
 * Puts a label with an arrow button over a sector, showing the sector type's image and name, and
 * asks for the sector mode on a left double click. The constructor goes through Rebuild, which
 * names the windows, creates them, places the label at the centre of the sector's zone and
 * registers it with the interface. Window creation can be put off, and Refresh then tries it
 * again. The owner is held by reference and must outlive the view.
 */
#include "UI/Interface/SectorView.h"
#include <CEGUI/CEGUI.h>
#include "Construction/Building/BuildingManager.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/Sector.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Scene/GameScene.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Messenger.h"
#include "Text/TextResourceReader.h"
#include "UI/Interface/GameUI.h"

namespace Build {

namespace {
// Counts up for each view made and is not wound back, so two views do not share window names.
int g_nextNumber = 0;
} // namespace

const AttachedWidget::Point SectorView::LabelOffset(0.0f, 10.0f, 0.0f);

int SectorView::GetClassTypeId() {
    static const int id = NewTypeId();
    return id;
}

SectorView::SectorView(Sector& owner, GameUI* ui)
    : AttachedWidget(Point(), {LabelOffset, 1, 2, 0.0f, 0.0f}, owner.GetFloor()), m_owner(owner), m_ui(ui),
      m_number(g_nextNumber++), m_block(0, owner.GetFloor(), 0) {
    Rebuild();
}

// Leaves the interface first, so that it no longer holds the view when the window goes.
SectorView::~SectorView() {
    if (m_ui) m_ui->UnregisterAttachedWidget(this);
    DestroyWindow();
}

void SectorView::Rebuild() {
    m_name = NamePrefix + std::to_string(m_number);
    CreateWindow();
    UpdatePlacement();
    if (m_ui) m_ui->RegisterAttachedWidget(this);
}

// Does nothing while the sector has no type or CEGUI is not running, so a sector typed later gets
// its label at the next Refresh.
void SectorView::CreateWindow() {
    if (HasWindow() || !m_owner.GetSectorType() || !CEGUI::System::getSingletonPtr()) return;
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    if (!widgets.LoadLayout(LayoutFile, m_name)) return;
    m_arrowButton = GetChildWidget(ArrowButtonSuffix);
    m_sectorImage = GetChildWidget(SectorImageSuffix);
    m_doubleClick = m_arrowButton->subscribeEvent(CEGUI::Window::EventMouseDoubleClick,
                                                  [this](const CEGUI::EventArgs& args) { return OnDoubleClick(args); });
    // Behind the interface's own windows.
    if (m_ui) m_ui->AddWindowToRoot(m_arrowButton);
    SetVisible(false);
    Refresh();
}

// The handler captures this view, so it is disconnected before anything else. Without a window
// manager only the pointers are cleared, and a second call returns at once.
void SectorView::DestroyWindow() {
    if (!m_arrowButton) return;
    m_doubleClick->disconnect();
    if (CEGUI::WindowManager::getSingletonPtr()) {
        m_arrowButton->setEnabled(false);
        m_arrowButton->setVisible(false);
        Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(m_arrowButton, false);
    }
    m_arrowButton = m_sectorImage = nullptr;
}

void SectorView::Refresh() {
    if (!HasWindow()) CreateWindow();
    if (!HasWindow()) return;
    for (const char* state : {"NormalImage", "HoverImage", "PushedImage", "DisabledImage"})
        m_arrowButton->setProperty(state, ArrowImage);
    const ISectorInfo* type = m_owner.GetSectorType();
    const std::string image = std::string(TypeImageset) + "/" + type->GetDefinition().image;
    if (m_sectorImage && CEGUI::ImageManager::getSingleton().isDefined(image))
        m_sectorImage->setProperty("Image", image);
    // The type's plain name stays as the tooltip when its text id is unknown or yields no string.
    std::string text = type->GetName();
    try {
        const Tarnwick::UnicodeString name = type->GetText();
        if (name.GetUtf8()) text = name.GetUtf8();
    } catch (const Tarnwick::TextResourceReader::BadID&) {}
    // The cast selects CEGUI's UTF-8 overload; a plain char pointer would be read as one character
    // per byte and break accented names.
    m_arrowButton->setTooltipText(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
}

void SectorView::UpdatePlacement() {
    const GridPoint cell = m_owner.GetZone()->GetCentre();
    m_block = GridPosition(cell.x, m_owner.GetFloor(), cell.z);
    // The block's own centre, not the ground under it: a label stands over its sector's floor.
    SetPosition(GameScene::GetInstance().GetBlockCentre(m_block, false), m_owner.GetFloor());
}

// Sectors on the ground floor get the first floor's offset added to their height; labels on other
// floors keep the height given.
void SectorView::SetPosition(const Point& world, int16_t floorFlags) {
    Point raised = world;
    const GameScene& scene = GameScene::GetInstance();
    if (m_owner.GetFloor() == scene.GetGroundFloor()) raised.y += scene.GetFirstFloorOffset();
    AttachedWidget::SetPosition(raised, floorFlags);
}

CEGUI::Window* SectorView::GetChildWidget(const std::string& suffix) const {
    return Tarnwick::GUIWidgetHandler::GetInstance().GetWidget(m_name + suffix);
}

bool SectorView::OnDoubleClick(const CEGUI::EventArgs& args) {
    const auto& mouse = static_cast<const CEGUI::MouseEventArgs&>(args);
    if (mouse.button != CEGUI::LeftButton || mouse.clickCount != 2) return true;
    ISectorInfo* type = m_owner.GetSectorType();
    // The message goes out only if the sector's floor fits the type's affectFloor rule; otherwise
    // the click is consumed without effect.
    if (type && BuildingConstruction::BuildingManager::GetInstance().MatchesFloorSelection(
                    m_owner.GetFloor(), type->GetDefinition().affectFloor)) {
        PointerMessage enter(MSG_MODE_SECTOR, type);
        Tarnwick::Messenger::GetInstance().Post(enter);
    }
    return true;
}

} // namespace Build
