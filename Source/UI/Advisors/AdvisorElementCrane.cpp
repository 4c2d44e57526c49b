/*
 * Starts crane placement for a crane model, and for a rented crane lists the lifts still waiting.
 * The lifts belong to whoever answers the query message, so the element keeps no copy and asks
 * again whenever it shows one. OnSelected builds a button per lift, and a click is turned back
 * into a lift by the button's position in the layout, which therefore has to follow the queue's
 * order. The button connections point at this element and are cut before the buttons or the
 * element go.
 */
#include "UI/Advisors/AdvisorElementCrane.h"
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include "ButtonEx.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/MessageTextPair.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Scene/GameScene.h"
#include "Core/Shell/GameEngine.h"
#include "Entities/CraneTask.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Logistics/Logistics.h"
#include "Mechanics/Logistics/VehicleModel.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Messenger.h"
#include "MultiImage.h"
#include "TLImageFill.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Advisors/AdvisorVehicles.h"
#include "UI/Interface/GameUI.h"

namespace Build {

namespace {

Tarnwick::LocalizedWidgetManager& Texts() { return Tarnwick::LocalizedWidgetManager::GetInstance(); }

constexpr const char* AdvisorImageset = "Advisors";
const char* const ButtonImages[4] = {"CranePriorityBackground", "CranePriorityBackgroundFocus",
                                     "CranePriorityBackgroundClicked", "CranePriorityBackgroundDesactived"};

CEGUI::ColourRect NoColour() { return CEGUI::ColourRect(CEGUI::Colour(0u)); }

// Material pictures are named by a fixed prefix plus the material's string, so a new material
// needs an image of that name in the Advisors imageset.
std::string MaterialImage(int32_t material) { return "LocMaterial" + Logistics::GetStringFromMaterialType(material); }

// The lift numbered index among the queue's (a lift leaves the queue once done); null past the last.
const CraneTask* Numbered(const AdvisorElementCrane::Deliveries* deliveries, int16_t index) {
    // Counting starts at 0: in a queue of three, index 2 gives the last lift and index 3 gives
    // null. A missing queue or a negative index gives null too.
    if (!deliveries || index < 0) return nullptr;
    int16_t n = 0;
    for (const CraneTask& task : *deliveries)
        if (n++ == index) return &task;
    return nullptr;
}

// All four pictures or none: the loop returns at the first undefined image, before the button is
// touched, and the button then keeps its standard look.
void SetButtonImages(CEGUI::ButtonEx& button) {
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    CEGUI::TLImageFill fills[4];
    for (int i = 0; i < 4; ++i) {
        const std::string name = std::string(AdvisorImageset) + "/" + ButtonImages[i];
        if (!images.isDefined(name)) return;
        fills[i].setImage(&images.get(name));
    }
    // The standard imagery goes off only once all four replacements are found, so the button is
    // not left without a face.
    button.setStandardImageryEnabled(false);
    button.setNormalImage(&fills[0]);
    button.setHoverImage(&fills[1]);
    button.setPushedImage(&fills[2]);
    button.setDisabledImage(&fills[3]);
}

} // namespace

AdvisorElementCrane::AdvisorElementCrane(const VehicleModel& model, class AdvisorVehicles* advisor, VehiclePark* park)
    : AdvisorElementVehicle(model, CraneDetailsLayout, advisor, true), m_park(park) {}

// The park is taken over from the model element, so both ask the same one for descriptions.
AdvisorElementCrane::AdvisorElementCrane(const AdvisorElementCrane& model, uint32_t vehicleNumber)
    : AdvisorElementVehicle(model, vehicleNumber), m_park(model.m_park) {}

AdvisorElementCrane::AdvisorElementCrane(class AdvisorVehicles* advisor, VehiclePark* park)
    : AdvisorElementVehicle(CraneDetailsLayout, advisor), m_park(park) {}

AdvisorElementCrane::~AdvisorElementCrane() { DisconnectButtons(); }

// Each connection calls a method on this element, so a button outliving it would call into a
// destroyed object. Also called before buttons are rebuilt, which keeps the list down to the
// buttons on show.
void AdvisorElementCrane::DisconnectButtons() {
    for (CEGUI::Event::Connection& connection : m_buttonConnections)
        if (connection.isValid()) connection->disconnect();
    m_buttonConnections.clear();
}

bool AdvisorElementCrane::RentAction(const CEGUI::MouseEventArgs&, bool& crane) {
    // Set on both paths, so the caller learns that a crane was handled whether it is returned or
    // placed. The return value is true only when placement was requested.
    crane = true;
    if (IsRented()) {
        PostReturn();
        return false;
    }
    class AdvisorVehicles& advisor = GetVehiclesAdvisor();
    // An open window is hidden to clear the view for placing; a folded one stays as it is.
    if (!advisor.IsRetracted()) advisor.SetVisible(false);
    // The element's index in the advisor travels along with mesh and type name, so the receiver
    // can tell which element asked.
    MessageTextPair place(MSG_MODE_PLACE_CRANE, GetMesh(), GetTypeName(), int32_t(advisor.GetElementIndex(this)));
    Tarnwick::Messenger::GetInstance().Post(place);
    return true;
}

void AdvisorElementCrane::OnRetractChanged(bool retracted, int notify) {
    if (!retracted) {
        // Unfolding drops whatever mode the engine was in, which ends a placement begun by
        // folding.
        GameEngine::GetInstance().SetNormalMode(false);
    } else if (notify != 0) {
        // Folding has no mouse event of its own, so a left click is made up and sent to the
        // advisor's rent handler; folding and clicking then share one path.
        CEGUI::MouseEventArgs left(GetBuiltWindow());
        left.button = CEGUI::LeftButton;
        GetVehiclesAdvisor().OnRentButton(left);
    }
}

void AdvisorElementCrane::ShowDescription() const {
    class AdvisorVehicles& advisor = GetVehiclesAdvisor();
    if (!m_park || !advisor.HasWidget("_textDescriptive")) return;
    const VehicleModel& model = m_park->GetModel(GetTypeName());
    if (model.GetDescription().empty()) return;
    // The longest int, with its sign and the closing null, takes 12 characters, so 16 hold any
    // rent. The fraction is cut off: 99.9 shows as 99.
    char cost[16];
    std::snprintf(cost, sizeof cost, "%d", int(model.GetRent()));
    advisor.GetWidget("_textDescriptive")->setText(Texts().GetTextWithValue(model.GetDescription(), "%c", cost));
}

bool AdvisorElementCrane::OnSelected(const CEGUI::EventArgs& args) {
    AdvisorElement::OnSelected(args);
    // A rented crane can always be given back, so its button is on; a model's is on only while
    // more can be rented.
    ShowRentButton(IsRented() ? "DismissText_158" : "RentText_157", IsRented() || IsRetractable());
    ShowDescription();
    class AdvisorVehicles& advisor = GetVehiclesAdvisor();
    if (advisor.HasWidget("_deliveryFrame")) advisor.GetWidget("_deliveryFrame")->setVisible(IsRented());
    // A model lifts nothing: its details keep no other crane's buttons.
    BuildDeliveryButtons(IsRented() ? QueryDeliveries() : nullptr);
    ShowInShowcase();
    return true;
}

const AdvisorElementCrane::Deliveries* AdvisorElementCrane::QueryDeliveries() const {
    if (!IsRented()) return nullptr;
    // The query doubles as the reply: the receiver writes the list's address into first while Post
    // runs, so it can be read as soon as Post returns. The list stays the receiver's, and callers
    // should use the pointer at once and not store it.
    VehicleMessage query(MSG_DELIVER_TO_FLOOR);
    query.modelName = GetTypeName();
    query.number = int32_t(GetVehicleNumber());
    try {
        Tarnwick::Messenger::GetInstance().Post(query);
    } catch (const VehiclePark::UnknownVehicle&) {
        // Given back while its element stays: it lifts nothing any more.
        return nullptr;
    }
    return static_cast<const Deliveries*>(query.first);
}

// Rebuilds the row from nothing. Old connections are cut before their windows are destroyed, and
// removal takes child 0 until none is left, because the remaining children move up each time. A
// null queue leaves an empty row.
void AdvisorElementCrane::BuildDeliveryButtons(const Deliveries* deliveries) {
    class AdvisorVehicles& advisor = GetVehiclesAdvisor();
    if (!advisor.HasWidget("_layoutMaterials")) return;
    CEGUI::Window* layout = advisor.GetWidget("_layoutMaterials");
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    DisconnectButtons();
    while (layout->getChildCount() > 0) {
        CEGUI::Window* child = layout->getChildAtIdx(0);
        layout->removeChild(child);
        widgets.DestroyWidget(child, false);
    }
    layout->setSize(CEGUI::USize(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0)));
    float x = 0.0f;
    size_t pending = 0;
    if (deliveries)
        for (const CraneTask& task : *deliveries) {
            char name[32];
            // The prefix has 15 characters and an unsigned at most 10 digits, so with the null 26
            // of the 32 are used.
            std::snprintf(name, sizeof name, "%s%u", MaterialButtonPrefix, unsigned(pending));
            ++pending;
            CEGUI::Window* window = advisor.CreateWidget("TambleLook/ButtonEx", name);
            window->setSize(CEGUI::USize(CEGUI::UDim(0, MaterialButtonWidth), CEGUI::UDim(0, MaterialButtonHeight)));
            window->setPosition(CEGUI::UVector2(CEGUI::UDim(0, x), CEGUI::UDim(0, 0)));
            if (auto* button = dynamic_cast<CEGUI::ButtonEx*>(window)) {
                SetButtonImages(*button);
                button->ClearImages();
                button->AddImage(AdvisorImageset, MaterialImage(task.material), 0, 0, 1.0f,
                                 CEGUI::MultiImage::Center, NoColour());
            }
            m_buttonConnections.push_back(window->subscribeEvent(
                CEGUI::Window::EventMouseButtonUp, CEGUI::Event::Subscriber(&AdvisorElementCrane::OnMaterialClicked, this)));
            layout->addChild(window);
            // The step is 2 pixels wider than a button, which leaves a gap. Three lifts sit at 0,
            // 26 and 52, and the layout ends up 78 wide.
            x += MaterialButtonStep;
        }
    layout->setSize(CEGUI::USize(CEGUI::UDim(0, x), CEGUI::UDim(0, MaterialButtonHeight)));
    ShowDelivery(0);
    // ShowDelivery returns before it reaches these two buttons when no lift is pending, so they
    // are set here as well: next is on from two lifts up, previous is off at the first.
    if (advisor.HasWidget("_buttonNext")) advisor.GetWidget("_buttonNext")->setEnabled(pending > 1);
    if (advisor.HasWidget("_buttonPrevious")) advisor.GetWidget("_buttonPrevious")->setEnabled(false);
}

bool AdvisorElementCrane::OnMaterialClicked(const CEGUI::EventArgs& args) {
    CEGUI::Window* clicked = static_cast<const CEGUI::WindowEventArgs&>(args).window;
    CEGUI::Window* layout = GetVehiclesAdvisor().GetWidget("_layoutMaterials");
    size_t index = 0;
    while (index < layout->getChildCount() && layout->getChildAtIdx(index) != clicked) ++index;
    // If the clicked window is not among the children, the search ends one past the last and the
    // last button is taken: with three children, 3 becomes 2. An empty layout stays at 0.
    if (index == layout->getChildCount() && index > 0) --index;
    ShowDelivery(int16_t(index));
    return true;
}

void AdvisorElementCrane::ShowDelivery(int16_t index) {
    class AdvisorVehicles& advisor = GetVehiclesAdvisor();
    // Asked afresh, since lifts may have left the queue after the buttons were built; an index
    // that was good then can now lie past the end.
    const Deliveries* deliveries = QueryDeliveries();
    const CraneTask* task = Numbered(deliveries, index);
    CEGUI::Window* floorText = advisor.HasWidget("_deliverFloor") ? advisor.GetWidget("_deliverFloor") : nullptr;
    // Only the floor text changes here; the current index, the material picture and the next and
    // previous buttons keep their state.
    if (!task) {
        if (floorText) floorText->setText(Texts().GetText(std::string("_2149")));
        return;
    }
    m_currentDelivery = index;
    if (advisor.HasWidget("_material"))
        if (auto* image = dynamic_cast<CEGUI::MultiImage*>(advisor.GetWidget("_material"))) {
            image->ClearImages();
            image->AddImage(AdvisorImageset, MaterialImage(task->material), 7, 0, 1.0f,
                            CEGUI::MultiImage::None, NoColour());
        }
    const GameScene& scene = GameScene::GetInstance();
    // The floor comes from the lift's target position in the world, converted to block
    // coordinates.
    const int16_t floor = scene.WorldToBlock(task->to).floor;
    const int16_t ground = scene.GetGroundFloor();
    const CEGUI::String name = GameUI::GetFloorName(floor);
    // Below and above ground the text is followed by the floor's name; the ground floor has a text
    // of its own and needs none.
    if (floorText) {
        if (floor < ground)
            floorText->setText(Texts().GetText(std::string("_2145")) + " " + name);
        else if (floor == ground)
            floorText->setText(Texts().GetText(std::string("_2144")));
        else
            floorText->setText(Texts().GetText(std::string("_2148")) + "  " + name);
    }
    // The next button is on while a lift follows this one.
    const size_t count = deliveries->size();
    if (advisor.HasWidget("_buttonNext")) advisor.GetWidget("_buttonNext")->setEnabled(size_t(index) + 1 < count);
    if (advisor.HasWidget("_buttonPrevious")) advisor.GetWidget("_buttonPrevious")->setEnabled(index > 0);
}

} // namespace Build
