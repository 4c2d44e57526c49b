/*
 * Marks what a floor lacks with an arrow in the scene and turns a double click on it into the
 * window where the player can act. NeedView handles the windows, the key and the order of set-up
 * and teardown, while its subclasses supply arrow colours, pictures and the click action. A
 * subclass constructor runs Start, which makes, places and registers the view. Refresh reads the
 * need's key again, so the need must outlive its view.
 */
#include "UI/Interface/NeedView.h"
#include <CEGUI/CEGUI.h>
#include "ClassicPushButton.h"
#include "Construction/Needs/INeed.h"
#include "Construction/Needs/MaterialNeed.h"
#include "Construction/Rules/RuleVocabulary.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/WorldPointMessage.h"
#include "Core/ParameterMap.h"
#include "Core/Shell/GameEngine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/VehicleModel.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Workforce/HumanResource.h"
#include "Messenger.h"
#include "TLImageFill.h"
#include "UI/Interface/ControlBar/HudElement.h"
#include "UI/Interface/GameUI.h"

namespace Build {

namespace {
constexpr const char* Advisors = "Advisors";

Tarnwick::GUIWidgetHandler& Widgets() { return Tarnwick::GUIWidgetHandler::GetInstance(); }

AttachedWidgetPlacement Placement(int kind) {
    AttachedWidgetPlacement placement;
    if (GameUI* ui = GameUI::GetCurrent()) placement.worldOffset = ui->GetViewOffset(GameUI::ViewKind(kind));
    placement.horizontalAnchor = 1;
    placement.verticalAnchor = 2;
    return placement;
}

// Runs while the TypeId constants below are initialised, which puts the three ids in NeedViewTypes
// without a separate call.
int Register(int id) {
    AttachedWidget::NeedViewTypes().insert(id);
    return id;
}
} // namespace

const int MaterialNeedView::TypeId = Register(AttachedWidget::NewTypeId());
const int WorkerNeedView::TypeId = Register(AttachedWidget::NewTypeId());
const int VehicleNeedView::TypeId = Register(AttachedWidget::NewTypeId());

// The key's top byte is the state and the next byte the item: 0x02050000 gives state 2 and item 5.
int32_t NeedView::StateOf(const INeed& need) { return int32_t(need.GetKey() >> 24); }

int32_t NeedView::ItemOf(const INeed& need) { return int32_t((need.GetKey() >> 16) & 0xff); }

// For key 0x01020000, floor 3 gives the start followed by 16908291, and floor -1, whose low 16
// bits are 65535, gives 16973823.
std::string NeedView::MakePrefix(const std::string& start, uint32_t key, int16_t floor) {
    // The low 16 bits only: a negative floor sign-extended would fill the key's
    // bits and give every view of a class one set of windows.
    return start + std::to_string(key | uint32_t(uint16_t(floor)));
}

// Only stores its values: making widgets here would reach the pure ArrowImage before the subclass
// exists, so that is left to Start. The layout and suffix pointers are not copied and must live as
// long as the view, as string literals do.
NeedView::NeedView(const INeed& need, int16_t floorFlags, int kind, const char* layout, const char* prefixStart,
                   const char* pictureSuffix, const char* thirdSuffix)
    : AttachedWidget(need.GetPosition(), Placement(kind), floorFlags), m_need(need),
      m_prefix(MakePrefix(prefixStart, need.GetKey(), floorFlags)), m_layout(layout), m_pictureSuffix(pictureSuffix),
      m_thirdSuffix(thirdSuffix) {}

// Called from a subclass constructor, so the virtual calls reach that subclass's overrides; the
// windows exist before the view is placed and handed to the interface.
void NeedView::Start() {
    CreateWidgets();
    UpdateScreenPosition();
    if (GameUI* ui = GameUI::GetCurrent()) ui->RegisterAttachedWidget(this);
}

NeedView::~NeedView() {
    if (GameUI* ui = GameUI::GetCurrent()) ui->UnregisterAttachedWidget(this);
    if (m_arrow && CEGUI::WindowManager::getSingletonPtr()) Widgets().DestroyWidget(m_arrow, true);
    m_arrow = nullptr;
    WorldPointMessage closed(MSG_NEED_VIEW_CLOSED, GetWorldPoint());
    Tarnwick::Messenger::GetInstance().Post(closed);
    // The cached windows can outlive this view, so the double-click handler bound to it has to go.
    DisconnectAll();
}

void NeedView::CreateWidgets() {
    m_arrow = Widgets().LoadLayout(m_layout, m_prefix);
    // The loaded root is not kept: the arrow button, found by its prefixed name, stands for the
    // view from here on.
    m_arrow = Widgets().GetWidget(GetChildName("_ArrowButton"));
    m_picture = Widgets().GetWidget(GetChildName(m_pictureSuffix));
    m_third = m_thirdSuffix ? Widgets().GetWidget(GetChildName(m_thirdSuffix)) : nullptr;
    AddConnection(m_arrow->subscribeEvent(CEGUI::Window::EventMouseDoubleClick,
                                          CEGUI::Event::Subscriber(&NeedView::OnMouseDoubleClick, this)));
    if (GameUI* ui = GameUI::GetCurrent()) ui->AddWindowToRoot(m_arrow);
    SetVisible(false);
    // m_arrow is set by now, so Refresh does not call back into CreateWidgets.
    Refresh();
}

void NeedView::ReleaseWidgets() {
    if (m_arrow) Widgets().DestroyWidget(m_arrow, true);
    m_arrow = nullptr;
}

// The imageset is loaded before the lookup, as isDefined knows only images already registered; the
// full name has the form Advisors/ArrowRed.
void NeedView::SetImage(CEGUI::Window* window, const std::string& imageset, const std::string& image) {
    if (!window) return;
    FindOrLoadImageset(imageset);
    const std::string name = imageset + "/" + image;
    // A picture the imageset does not hold is left out, not an error.
    window->setProperty("Image", CEGUI::ImageManager::getSingleton().isDefined(name) ? name : "");
}

void NeedView::Refresh() {
    if (!m_arrow) CreateWidgets();
    auto* button = dynamic_cast<CEGUI::ClassicPushButton*>(m_arrow);
    const std::string image = ArrowImage(StateOf(m_need));
    FindOrLoadImageset(Advisors);
    const std::string name = std::string(Advisors) + "/" + image;
    if (button) {
        button->setStandardImageryEnabled(false);
        // image is a std::string, so this compares the text of NoArrow, not its address.
        if (image != NoArrow && CEGUI::ImageManager::getSingleton().isDefined(name)) {
            // One fill serves all four button states, so the arrow looks the same under the
            // pointer, pressed or disabled.
            CEGUI::TLImageFill fill;
            fill.setImage(&CEGUI::ImageManager::getSingleton().get(name));
            fill.setHorzFormatting(CEGUI::HF_STRETCHED);
            fill.setVertFormatting(CEGUI::VF_STRETCHED);
            button->setNormalImage(&fill);
            button->setHoverImage(&fill);
            button->setPushedImage(&fill);
            button->setDisabledImage(&fill);
        } else {
            // A state without an arrow shows none.
            button->setNormalImage(nullptr);
            button->setHoverImage(nullptr);
            button->setPushedImage(nullptr);
            button->setDisabledImage(nullptr);
        }
    }
    RefreshPicture();
}

bool NeedView::OnMouseDoubleClick(const CEGUI::EventArgs& args) {
    const auto& mouse = static_cast<const CEGUI::MouseEventArgs&>(args);
    if (mouse.button == CEGUI::LeftButton && mouse.clickCount == 2) OnDoubleClick();
    return true;
}

// ---- materials

MaterialNeedView::MaterialNeedView(const INeed& need, int16_t floorFlags)
    : NeedView(need, floorFlags, GameUI::MaterialNeedView, "MaterialNeedView.layout", "MaterialNeedView_",
               "_MaterialImage", "_QuantityText") {
    Start();
}

// Runs before the NeedView destructor, so the arrow is already disabled and hidden when the base
// passes it to the widget handler.
MaterialNeedView::~MaterialNeedView() {
    if (m_arrow && CEGUI::WindowManager::getSingletonPtr()) {
        m_arrow->setEnabled(false);
        m_arrow->setVisible(false);
    }
}

void MaterialNeedView::ReleaseWidgets() {
    if (m_arrow) {
        m_arrow->setEnabled(false);
        m_arrow->setVisible(false);
    }
    NeedView::ReleaseWidgets();
}

// Colours by state: 1 white, 2 yellow, 4 orange, 5 red; states 0 and 3 and numbers outside the
// table have no arrow.
const char* MaterialNeedView::ArrowImage(int32_t state) const {
    static const char* const arrows[] = {NoArrow, "ArrowWhite", "ArrowYellow", NoArrow, "ArrowOrange", "ArrowRed"};
    return state >= 0 && state < 6 ? arrows[state] : NoArrow;
}

// A type outside 0 to 22 leaves the picture as it was, and a need that is not a MaterialNeed shows
// quantity 0.
void MaterialNeedView::RefreshPicture() {
    const int32_t type = ItemOf(m_need);
    if (type >= 0 && type < 23)
        SetImage(m_picture, Advisors, "LocMaterial" + Logistics::GetStringFromMaterialType(type));
    const auto* material = dynamic_cast<const MaterialNeed*>(&m_need);
    if (m_third) m_third->setText(std::to_string(material ? material->GetQuantity() : 0));
}

// Narrows the advisor to this material's category and type and to input commands; a type outside 0
// to 22 opens nothing.
void MaterialNeedView::OnDoubleClick() {
    const int32_t type = ItemOf(m_need);
    if (type < 0 || type >= 23) return;
    ParameterMap criteria(0);
    const Logistics* logistics = GameEngine::GetInstance().GetLogistics();
    criteria.Set("material_category",
                 Logistics::GetStringFromMaterialCategory(logistics ? logistics->GetMaterialCategory(type) : 7));
    criteria.Set("material_type", Logistics::GetStringFromMaterialType(type));
    criteria.Set("command_type", "input");
    if (GameUI* ui = GameUI::GetCurrent()) ui->OpenAdvisorOnCriteria(AdvisorLogistics, criteria);
}

// ---- workers

WorkerNeedView::WorkerNeedView(const INeed& need, int16_t floorFlags)
    : NeedView(need, floorFlags, GameUI::WorkerNeedView, "WorkerNeedView.layout", "WorkerNeedView_", "_WorkerImage",
               "_CareerImage") {
    Start();
    // Comes after Start, since m_picture is null until the widgets are made; RefreshPicture
    // touches only the career picture.
    SetImage(m_picture, Advisors, "ArrowSymbolWorker");
}

// The scale differs from the material one: state 2 is orange here but yellow there, and red is
// already state 3.
const char* WorkerNeedView::ArrowImage(int32_t state) const {
    static const char* const arrows[] = {NoArrow, "ArrowYellow", "ArrowOrange", "ArrowRed"};
    return state >= 0 && state < 4 ? arrows[state] : NoArrow;
}

void WorkerNeedView::RefreshPicture() {
    // Item 0 stands for every worker: no career picture then.
    const int32_t profession = ItemOf(m_need);
    if (profession > 0 && profession < ProfessionNone)
        SetImage(m_third, Advisors, HumanResource::GetCareerIconName(HumanResource::GetCareerName(profession)));
    else if (m_third)
        m_third->setProperty("Image", "");
}

void WorkerNeedView::OnDoubleClick() {
    if (GameUI* ui = GameUI::GetCurrent()) ui->ShowOrganizationWindow(true, 1);
}

// ---- vehicles

VehicleNeedView::VehicleNeedView(const INeed& need, int16_t floorFlags)
    : NeedView(need, floorFlags, GameUI::VehicleNeedView, "VehicleNeedView.layout", "VehicleNeedView_", "_VehicleImage",
               nullptr) {
    Start();
}

// The picture is set here and not in RefreshPicture, so a Refresh with the windows in place renews
// the arrow alone. The base call comes first because it finds m_picture.
void VehicleNeedView::CreateWidgets() {
    NeedView::CreateWidgets();
    std::string image;
    if (VehiclePark* park = VehiclePark::GetCurrent()) try {
            image = park->GetModelByKind(ItemOf(m_need)).GetImage();
        } catch (const VehiclePark::NoVehicleModelFound&) {
            // No model of the kind: no picture.
        }
    if (image.empty()) {
        if (m_picture) m_picture->setProperty("Image", "");
    } else {
        SetImage(m_picture, "Lists", image);
    }
}

const char* VehicleNeedView::ArrowImage(int32_t state) const {
    static const char* const arrows[] = {NoArrow, "ArrowYellow", "ArrowOrange", "ArrowRed"};
    return state >= 0 && state < 4 ? arrows[state] : NoArrow;
}

void VehicleNeedView::OnDoubleClick() {
    if (GameUI* ui = GameUI::GetCurrent()) ui->ShowOrganizationWindow(true, 6);
}

} // namespace Build
