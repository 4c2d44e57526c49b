/*
 * Shows one floor's construction state with two overlaid phase pictures and a row of icons to
 * their left. Handing in a state makes the windows once, then a full refresh looks up the pictures
 * of the current and previous step, splits the height between them by progress, sizes the panel
 * and finally places the icons. The lighter refresh redoes the icons alone and relies on the
 * widths and height the last full one set. Windows are kept by name, and an empty panel name means
 * that none have been made, which each refresh and the destructor test first.
 */
#include "UI/Interface/ControlBar/FloorStateView.h"
#include <CEGUI/CEGUI.h>
#include "Construction/Building/FloorState.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Core/Scene/GameScene.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Serializer.h"
#include "StaticImage.h"
#include "TLMetrics.h"
#include "UI/Interface/ControlBar/HudElement.h"
#include "UI/Interface/MouseTransparency.h"

namespace Build::BuildingConstruction {

namespace TL = CEGUI::TLMetrics;

namespace {
// In the order of the Widget enum, which indexes this table; the floor number is appended to each
// name.
const char* const WidgetNames[FloorStateView::WidgetCount] = {
    "FloorStateView_panel_",           "FloorStateView_frontImage_",
    "FloorStateView_backImage_",       "FloorStateView_materialNeedImage_",
    "FloorStateView_workerNeedImage_", "FloorStateView_workStateImage_"};

// An image of the "Advisors" set; null for an empty or unknown name, which shows nothing.
const CEGUI::Image* Picture(const std::string& name) {
    if (name.empty()) return nullptr;
    FindOrLoadImageset(FloorStateViewInfo::ImagesetName);
    const CEGUI::String full = CEGUI::String(FloorStateViewInfo::ImagesetName) + "/" + name;
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    return images.isDefined(full) ? &images.get(full) : nullptr;
}

// A missing picture counts as 0 x 0, so the sums below need no null checks.
CEGUI::Sizef SizeOf(const CEGUI::Image* image) { return image ? image->getRenderedSize() : CEGUI::Sizef(0, 0); }

CEGUI::StaticImage& AsImage(CEGUI::Window* window) { return static_cast<CEGUI::StaticImage&>(*window); }
} // namespace

FloorStateView::FloorStateView(std::shared_ptr<FloorState> state, IconMapPtr icons)
    : m_widgets(&Tarnwick::GUIWidgetHandler::GetInstance()), m_icons(std::move(icons)) {
    // The icon map is already set here, as the refresh inside looks pictures up in it.
    SetFloorState(std::move(state));
}

FloorStateView::FloorStateView() : m_widgets(&Tarnwick::GUIWidgetHandler::GetInstance()) {}

FloorStateView::~FloorStateView() {
    if (m_names[Panel].empty()) return;
    // Needs the panel window, so it comes before the loop that gives the windows back.
    SetMouseTransparent(GetWindow(), false);
    for (std::string& name : m_names) {
        if (m_widgets->HasWidget(name)) m_widgets->DestroyWidgetNamed(name, true);
        name.clear();
    }
}

CEGUI::Window* FloorStateView::GetWidget(Widget widget) const {
    const std::string& name = m_names[size_t(widget)];
    return name.empty() ? nullptr : m_widgets->GetWidget(name);
}

CEGUI::Window* FloorStateView::GetWindow() const { return GetWidget(Panel); }

void FloorStateView::SetFloorState(std::shared_ptr<FloorState> state) {
    m_state = std::move(state);
    // Without a state no windows are made, so a null first state leaves the view empty and a later
    // one makes them. The names keep the floor number of the state that made them.
    if (m_names[Panel].empty()) CreateWidgets();
    RefreshAll();
}

void FloorStateView::CreateWidgets() {
    if (!m_state) return;
    const std::string floor = std::to_string(m_state->GetFloor());
    for (int w = 0; w < WidgetCount; ++w) {
        // Floor 3 gives "FloorStateView_panel_3". The names differ between views by the floor
        // alone, so two views of one floor would ask for the same names.
        m_names[size_t(w)] = WidgetNames[w] + floor;
        m_widgets->CreateWidget(w == Panel ? "DefaultWindow" : "TambleLook/StaticImage", m_names[size_t(w)]);
    }
    CEGUI::Window* panel = GetWindow();
    panel->setVerticalAlignment(CEGUI::VA_TOP);
    panel->setHorizontalAlignment(CEGUI::HA_RIGHT);
    panel->setWidth(TL::Absolute(PanelWidth));
    panel->setVisible(true);
    // Starts after the panel, which is a DefaultWindow and must not be cast to a static image.
    for (int w = FrontImage; w < WidgetCount; ++w) {
        CEGUI::StaticImage& image = AsImage(GetWidget(Widget(w)));
        image.setPosition(TL::AbsolutePoint(0, 0));
        image.setBackgroundEnabled(false);
        image.setFrameEnabled(false);
        // The bar's clicks go to the scene, over the pictures too.
        image.setMousePassThroughEnabled(true);
        image.setVisible(true);
        panel->addChild(&image);
    }
    SetMouseTransparent(panel, true);
}

void FloorStateView::Refresh(bool needsOnly) {
    if (needsOnly)
        RefreshIcons();
    else
        RefreshAll();
}

std::string FloorStateView::GetPictureName(int32_t step, int16_t floor) const {
    if (!m_icons) return std::string();
    auto entry = m_icons->find(step);
    // A started step has one picture whatever the floor. Only the not started step depends on the
    // ground: the second picture from the ground floor up, and below it stone, water or the first
    // picture, with rock tested before water.
    if (step != StepNotStarted) return entry != m_icons->end() ? entry->second.image1 : std::string();
    const GameScene& scene = GameScene::GetInstance();
    if (floor >= scene.GetGroundFloor()) return entry != m_icons->end() ? entry->second.image2 : std::string();
    if (scene.IsHardRockFloor(floor)) return "IconStone";
    if (scene.IsGroundWaterFloor(floor)) return "IconWater";
    return entry != m_icons->end() ? entry->second.image1 : std::string();
}

void FloorStateView::RefreshAll() {
    if (!m_state || m_names[Panel].empty()) return;
    const int32_t step = m_state->GetStep();
    // The back picture is that of the step before, which the front one gradually covers.
    const int32_t previous = m_state->GetPreviousStep(step);
    const CEGUI::Image* front = Picture(GetPictureName(step, m_state->GetFloor()));
    const CEGUI::Image* back = Picture(GetPictureName(previous, m_state->GetFloor()));
    CEGUI::StaticImage& frontImage = AsImage(GetWidget(FrontImage));
    CEGUI::StaticImage& backImage = AsImage(GetWidget(BackImage));
    frontImage.setImage(front);
    backImage.setImage(back);
    frontImage.setWidth(TL::Absolute(SizeOf(front).d_width));
    backImage.setWidth(TL::Absolute(SizeOf(back).d_width));
    // A step without an entry in the map is shown at once, with no growing.
    int32_t mode = ProgressInstantly;
    if (m_icons) {
        auto entry = m_icons->find(step);
        if (entry != m_icons->end()) mode = entry->second.visualProgress;
    }
    ApplyVisualProgress(front, back, mode, m_state->GetStepProgress(step));
    // Before the icons, which stand in the middle of the panel's height.
    GetWindow()->setHeight(TL::Absolute(SizeOf(front).d_height));
    RefreshIcons();
}

void FloorStateView::ApplyVisualProgress(const CEGUI::Image* front, const CEGUI::Image* back, int32_t mode, float p) {
    CEGUI::StaticImage& frontImage = AsImage(GetWidget(FrontImage));
    CEGUI::StaticImage& backImage = AsImage(GetWidget(BackImage));
    const CEGUI::Sizef f = SizeOf(front), b = SizeOf(back);
    // Both pictures start where the front one ends flush with the panel's right edge: a front 50
    // wide in the 75 wide panel starts at 25.
    const float x = PanelWidth - f.d_width;
    frontImage.setPosition(TL::AbsolutePoint(x, 0));
    backImage.setPosition(TL::AbsolutePoint(x, 0));
    switch (mode) {
    case ProgressInstantly:
        backImage.setHeight(TL::Absolute(0));
        frontImage.setHeight(TL::Absolute(f.d_height));
        break;
    case ProgressTopToBottom:
        // With both pictures 40 high and p at 0.25, the back one starts at 10 and shows its lower
        // 30, while the front one shows its top 10. The alignments keep each picture's visible
        // part in place as the border moves down.
        backImage.setPosition(TL::AbsolutePoint(x, b.d_height * p));
        backImage.setHeight(TL::Absolute((1 - p) * b.d_height));
        backImage.setFormatting(CEGUI::HF_LEFT_ALIGNED, CEGUI::VF_BOTTOM_ALIGNED);
        frontImage.setHeight(TL::Absolute(p * f.d_height));
        frontImage.setFormatting(CEGUI::HF_LEFT_ALIGNED, CEGUI::VF_TOP_ALIGNED);
        break;
    case ProgressBottomToTop:
        // The mirror case: with the same numbers the front picture shows its lowest 10 from 30
        // down, and the back one keeps its top 30.
        frontImage.setPosition(TL::AbsolutePoint(x, f.d_height * (1 - p)));
        frontImage.setHeight(TL::Absolute(p * f.d_height));
        frontImage.setFormatting(CEGUI::HF_LEFT_ALIGNED, CEGUI::VF_BOTTOM_ALIGNED);
        backImage.setHeight(TL::Absolute((1 - p) * b.d_height));
        backImage.setFormatting(CEGUI::HF_LEFT_ALIGNED, CEGUI::VF_TOP_ALIGNED);
        break;
    default: break;
    }
}

void FloorStateView::RefreshIcons() {
    if (!m_state || m_names[Panel].empty()) return;
    CEGUI::Window* icons[] = {GetWidget(WorkStateImage), GetWidget(WorkerNeedImage), GetWidget(MaterialNeedImage)};
    // Hidden first, so that a state no case below handles leaves its icon unseen.
    for (CEGUI::Window* icon : icons) icon->setVisible(false);
    // The left edge of the rightmost icon, cut to a whole pixel: a front picture 50 wide and an
    // icon 20 wide give 75 - 50 - 20 = 5. Each icon shown moves it left, so a hidden icon leaves
    // no gap.
    float x = float(
        int16_t(PanelWidth - GetWidget(FrontImage)->getPixelSize().d_width - SizeOf(Picture(IconWidthImage)).d_width));

    switch (m_state->GetWorkState()) {
    case FloorState::Waiting: ShowIcon(*icons[0], "SymbolWorkInProgress", x); break;
    case FloorState::Finished: ShowIcon(*icons[0], "SymbolConstructionFinished", x); break;
    case FloorState::Normal: icons[0]->setSize(TL::AbsoluteSize(0, 0)); break;
    default: break;
    }
    switch (m_state->GetHighestNeedState(FloorState::WorkerNeeds)) {
    case 0: icons[1]->setSize(TL::AbsoluteSize(0, 0)); break;
    case 1: ShowIcon(*icons[1], "SymbolWorkerComing", x); break;
    case 3: ShowIcon(*icons[1], "SymbolWorkerNotHired", x); break;
    default: break;
    }
    switch (m_state->GetHighestNeedState(FloorState::MaterialNeeds)) {
    case 0: icons[2]->setSize(TL::AbsoluteSize(0, 0)); break;
    case 3: ShowIcon(*icons[2], "SymbolmaterialsComing", x); break;
    case 5: ShowIcon(*icons[2], "SymbolmaterialsNotOrder", x); break;
    default: break;
    }
}

void FloorStateView::ShowIcon(CEGUI::Window& icon, const char* image, float& x) {
    const CEGUI::Image* picture = Picture(image);
    const CEGUI::Sizef size = SizeOf(picture);
    icon.setVisible(true);
    AsImage(&icon).setImage(picture);
    icon.setSize(TL::AbsoluteSize(size));
    // Centred in height: an icon 20 high in a panel 40 high stands at 10.
    icon.setPosition(TL::AbsolutePoint(x, (GetWindow()->getPixelSize().d_height - size.d_height) / 2));
    // Moves the caller's x by this icon's own width, ready for the next one to the left.
    x -= size.d_width;
}

void FloorStateView::Serialize(Tarnwick::Serializer& s) {
    s.Mark("FloorStateView");
    if (s.IsReading()) {
        // Without a state the refreshes do nothing until SetFloorState is called again.
        m_state.reset();
        m_icons = std::make_shared<FloorStateViewInfo::IconMap>();
    }
    // Reached without a map when a view made empty is written; an empty map is saved then.
    if (!m_icons) m_icons = std::make_shared<FloorStateViewInfo::IconMap>();
    FloorStateViewInfo::SerializeMap(s, *m_icons);
    s.Mark("FloorStateViewEnd");
}

} // namespace Build::BuildingConstruction
