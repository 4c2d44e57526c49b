/*
 * Turns the rent button's click into messages and keeps an entry in step with what they bring
 * about. For a model, RentAction posts a rent message, reads the machine number written into it
 * and hands the advisor a new entry built from this one; for a rented machine it posts the return.
 * HandleMessage then keeps the model's count, which switches the rent button, and the rented
 * machine's tooltip. m_vehicleNumber decides which of the two roles an object plays, so nearly
 * every method branches on IsRented.
 */
#include "UI/Advisors/AdvisorElementVehicle.h"
#include <CEGUI/CEGUI.h>
#include <cstdio>
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/VehicleMessage.h"
#include "Entities/Vehicle.h"
#include "Mechanics/Logistics/VehicleModel.h"
#include "Messenger.h"
#include "Serializer.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Advisors/AdvisorVehicles.h"

namespace Build {

namespace {

Tarnwick::LocalizedWidgetManager& Texts() { return Tarnwick::LocalizedWidgetManager::GetInstance(); }

// An empty id gives an empty text without a lookup, as a model may have no extension.
CEGUI::String Localized(const std::string& id) { return id.empty() ? CEGUI::String() : Texts().GetText(id); }

// The leading space separates the number from the text it is added to: 7 gives " 7". The longest
// result, a space and ten digits, fits the 16 characters.
std::string NumberText(uint32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, " %u", unsigned(number));
    return text;
}

// The description of a machine that is not a crane, as the advisor always gave it.
const char* const StandardDescription = "Modèle : Pelle PS\nPelle hydraulique\nsur chenilles\nPoids : 15 t";

} // namespace

// The name joins kind word, type name and extension id, while the title joins the translated
// texts. An empty showcase model falls back to the mesh, and a limit of 0 becomes
// UnlimitedRentals, so CanRentMore compares with a usable number.
AdvisorElementVehicle::AdvisorElementVehicle(const VehicleModel& model, const std::string& detailsLayout,
                                             class AdvisorVehicles* advisor, bool subscribe)
    : AdvisorElement(model.GetTaskName() + model.GetName() + model.GetModelExtension(), model.GetImage(), detailsLayout,
                     advisor),
      m_kindWord(model.GetTaskName()), m_typeName(model.GetName()), m_textId(model.GetText()),
      m_extensionId(model.GetModelExtension()), m_mesh(model.GetMesh()),
      m_showcaseModel(model.GetShowcaseModel().empty() ? model.GetMesh() : model.GetShowcaseModel()),
      m_maxRentals(int16_t(model.GetMaxRentals() == 0 ? UnlimitedRentals : model.GetMaxRentals())),
      m_vehiclesAdvisor(advisor) {
    SetTitle(Localized(m_textId) + " " + Localized(m_extensionId));
    SetCriterion("task", m_kindWord);
    SetCriterion("rent", "False");
    if (subscribe) Subscribe();
}

// The number goes into both name and title, which keeps two machines of one model apart: "X"
// rented as number 7 is named "X 7". This kind always subscribes, since its tooltip depends on
// crew messages.
AdvisorElementVehicle::AdvisorElementVehicle(const AdvisorElementVehicle& model, uint32_t vehicleNumber)
    : AdvisorElement(model), m_kindWord(model.m_kindWord), m_typeName(model.m_typeName), m_textId(model.m_textId),
      m_extensionId(model.m_extensionId), m_showcaseModel(model.m_showcaseModel), m_maxRentals(model.m_maxRentals),
      m_vehicleNumber(vehicleNumber), m_vehiclesAdvisor(model.m_vehiclesAdvisor),
      m_rentalsCounted(model.m_rentalsCounted) {
    SetName(GetName() + NumberText(vehicleNumber));
    SetTitle(Localized(m_textId) + " " + Localized(m_extensionId) + NumberText(vehicleNumber));
    SetCriterion("rent", "True");
    Subscribe();
}

AdvisorElementVehicle::AdvisorElementVehicle(const std::string& detailsLayout, class AdvisorVehicles* advisor)
    : AdvisorElement(std::string(), std::string(), detailsLayout, advisor), m_vehiclesAdvisor(advisor) {
    Subscribe();
}

// Leaves the messenger only if Subscribe ran, as a model's element may have been made without it.
AdvisorElementVehicle::~AdvisorElementVehicle() {
    if (m_subscribed) Tarnwick::Messenger::GetInstance().Unsubscribe(this);
}

void AdvisorElementVehicle::Subscribe() {
    Tarnwick::Messenger::GetInstance().Subscribe(this);
    m_subscribed = true;
}

bool AdvisorElementVehicle::IsSelected() const { return m_vehiclesAdvisor->GetSelectedElement() == this; }

bool AdvisorElementVehicle::IsInterestedIn(unsigned id) const {
    return id == MSG_LEVEL_STARTED || id == MSG_RENT_VEHICLE || id == MSG_RETURN_VEHICLE ||
           id == MSG_CREW_MEMBER_ADDED || id == MSG_CREW_MEMBER_REMOVED;
}

// The cast to utf8 makes CEGUI decode the bytes as UTF-8; a plain char pointer would turn each
// byte of an accented letter into its own character.
CEGUI::String AdvisorElementVehicle::StatusText(const Vehicle& vehicle) {
    const std::string status = vehicle.GetStatusText();
    return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(status.c_str()));
}

// Crew messages concern rented machines alone, rent and return messages model elements alone; both
// branches leave early for the other kind.
void AdvisorElementVehicle::HandleMessage(const Tarnwick::Message& message) {
    if (message.GetId() == MSG_CREW_MEMBER_ADDED || message.GetId() == MSG_CREW_MEMBER_REMOVED) {
        if (!IsRented()) return;
        auto* member = static_cast<CrewMember*>(static_cast<const CrewMessage&>(message).object);
        // A crew member need not be a machine: the cast gives null for the others, which are
        // ignored.
        const auto* vehicle = dynamic_cast<const Vehicle*>(member);
        if (vehicle && vehicle->GetNumber() == m_vehicleNumber && vehicle->GetVehicleModelName() == m_typeName)
            GetWindow()->setTooltipText(StatusText(*vehicle));
        return;
    }
    const auto* vehicle = dynamic_cast<const VehicleMessage*>(&message);
    if (!vehicle || IsRented() || vehicle->modelName != m_typeName) return;
    // A rent adds one, a return takes one off. With a limit of 2, the second rent makes the count
    // 2 and CanRentMore false; a return brings it back to 1 and the button on again.
    m_rentalsCounted = int16_t(m_rentalsCounted + (message.GetId() == MSG_RENT_VEHICLE ? 1 : -1));
    // The button on show is another element's while this one is not selected.
    if (IsSelected() && m_vehiclesAdvisor->HasWidget("_rentButton"))
        m_vehiclesAdvisor->GetWidget("_rentButton")->setEnabled(CanRentMore());
}

void AdvisorElementVehicle::ShowRentButton(const char* textId, bool enabled) const {
    if (!m_vehiclesAdvisor->HasWidget("_rentButton")) return;
    CEGUI::Window* button = m_vehiclesAdvisor->GetWidget("_rentButton");
    button->setText(Texts().GetText(std::string(textId)));
    button->setEnabled(enabled);
}

bool AdvisorElementVehicle::OnSelected(const CEGUI::EventArgs& args) {
    AdvisorElement::OnSelected(args);
    // A rented machine can be given back even when the count it copied from its model has reached
    // the limit, hence the second condition.
    ShowRentButton(IsRented() ? "DismissText_158" : "RentText_157", CanRentMore() || IsRented());
    if (m_vehiclesAdvisor->HasWidget("_textDescriptive"))
        m_vehiclesAdvisor->GetWidget("_textDescriptive")
            ->setText(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(StandardDescription)));
    ShowInShowcase();
    return true;
}

// The model is handed over before the image is asked for; an empty image name leaves the widget's
// picture as it was.
void AdvisorElementVehicle::ShowInShowcase() const {
    m_vehiclesAdvisor->ShowModel(m_showcaseModel);
    if (!m_vehiclesAdvisor->HasWidget("_3DshowCase")) return;
    const std::string image = m_vehiclesAdvisor->GetShowcaseImage();
    if (!image.empty()) m_vehiclesAdvisor->GetWidget("_3DshowCase")->setProperty("Image", image);
}

void AdvisorElementVehicle::PostReturn() const {
    VehicleMessage back(MSG_RETURN_VEHICLE);
    back.modelName = m_typeName;
    back.number = int32_t(m_vehicleNumber);
    back.firstFlag = false;
    // The advisor removes the element itself: the park need not tell it of the return.
    back.secondFlag = true;
    Tarnwick::Messenger::GetInstance().Post(back);
}

// False for a rented machine tells the caller to drop this element, so nothing here deletes it.
bool AdvisorElementVehicle::RentAction(const CEGUI::MouseEventArgs&, bool& crane) {
    crane = false;
    if (IsRented()) {
        PostReturn();
        return false;
    }
    VehicleMessage rent(MSG_RENT_VEHICLE);
    rent.modelName = m_typeName;
    // The number is read as soon as Post returns, so the receiver has to write it into this very
    // message during the call.
    Tarnwick::Messenger::GetInstance().Post(rent);
    // A park that wrote no machine rented none: a number 0 would read as a model.
    if (rent.number != 0) m_vehiclesAdvisor->AddElement(new AdvisorElementVehicle(*this, uint32_t(rent.number)));
    return true;
}

// The order of the fields is the save format. The vehicle number is among them, so an element
// built empty becomes a model or a rented machine only here.
void AdvisorElementVehicle::Serialize(Tarnwick::Serializer& s) {
    AdvisorElement::Serialize(s);
    s.Mark("AdvisorElementVehicle");
    for (std::string* text : {&m_kindWord, &m_typeName, &m_textId, &m_extensionId, &m_mesh, &m_showcaseModel})
        s.ReadWriteString(*text);
    s.SerializeInt(m_vehicleNumber);
    s.ReadWrite16(m_rentalsCounted);
    s.ReadWrite16(m_maxRentals);
    if (s.IsReading() && IsSelected() && m_vehiclesAdvisor->HasWidget("_rentButton"))
        m_vehiclesAdvisor->GetWidget("_rentButton")->setEnabled(CanRentMore());
    s.Mark("EndAdvisorElementVehicle");
}

} // namespace Build
