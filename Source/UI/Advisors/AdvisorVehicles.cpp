/*
 * Keeps a list with one element per open crane model and one per rented crane, and moves it along
 * with the park, the rent button and the saves. Messages and clicks end in a few shared steps:
 * AddCraneModel and AddRentedCrane add, RemoveGivenBack takes out, and ChangeCraneRentals counts
 * rentals and enables the rents node. An element has to be deselected before it is removed, since
 * m_selectedVehicle is a plain pointer to it. The showcase part frames a mesh once in ShowModel
 * and then turns it a little each frame in Update.
 */
#include "UI/Advisors/AdvisorVehicles.h"
#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "Core/Keys/KeyShortcuts.h"
#include "Core/Messages/BlockMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/MessageTextEvent.h"
#include "Core/Messages/ParameterMessage.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Messages/VehicleMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Entities/Vehicle.h"
#include "Mechanics/Catalogues/ModelBase.h"
#include "Mechanics/Logistics/VehicleModel.h"
#include "Mechanics/Logistics/VehiclePark.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Messenger.h"
#include "NodeItem.h"
#include "Graphics/Mesh.h"
#include "Graphics/RTTCamera.h"
#include "Serializer.h"
#include "Settings.h"
#include "Tools/Toolbox.h"
#include "UI/Advisors/AdvisorElementCrane.h"
#include "UI/Advisors/AdvisorElementVehicle.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Interface/GameUI.h"
#include "WidgetDropDownListbox.h"

namespace Build {

namespace {

// Null while no park is current, so callers test it before use.
VehiclePark* Park() { return VehiclePark::GetCurrent(); }

// The integer an item of a price box stands for, its key.
int32_t ItemValue(const CEGUI::WidgetDropDownList::Item& item) {
    // A key that does not start with a number counts as 0.
    return int32_t(std::strtol(item.key.c_str(), nullptr, 10));
}

// A price box's items from the layout's "Items" user string: "value:text id" pairs between semicolons.
void FillPriceBox(CEGUI::WidgetDropDownListbox& box) {
    // A box that already has items is left alone, so filling twice adds no duplicates.
    // "0:_1;10:_2" gives two items with the keys "0" and "10"; a part without a colon is skipped,
    // and only the first colon splits.
    if (box.GetItemCount() > 0 || !box.isUserStringDefined("Items")) return;
    const std::string items = box.getUserString("Items").c_str();
    Tarnwick::LocalizedWidgetManager& texts = Tarnwick::LocalizedWidgetManager::GetInstance();
    size_t start = 0;
    while (start < items.size()) {
        size_t end = items.find(';', start);
        if (end == std::string::npos) end = items.size();
        const std::string item = items.substr(start, end - start);
        const size_t colon = item.find(':');
        if (colon != std::string::npos)
            box.AddItem(item.substr(0, colon), texts.GetText(item.substr(colon + 1)), CEGUI::String(), "", "");
        // For the last part end is the string's size, so start passes it and the loop ends, with
        // or without a closing semicolon.
        start = end + 1;
    }
}

} // namespace

// The class shares its name with the advisor type's enumerator: the type is Build::AdvisorVehicles.
AdvisorVehicles::AdvisorVehicles()
    : Advisor(Build::AdvisorVehicles),
      m_rotationSpeed(Tarnwick::Settings::GetInstance().GetFloat(RotationSetting, 25.0f)) {
    BindHudButton(ButtonName, KeyShortcuts::Show_Advisor_Vehicles);
    Create(WindowName, "Advisors", "AdvisorSmall02");
    Subscribe();
}

AdvisorVehicles::~AdvisorVehicles() = default;

// The tree is read before the crane models are added and the rents node is set, because EnableNode
// skips a node that has no widget yet. With no crane rented the rents node starts disabled.
void AdvisorVehicles::Initialize() {
    LoadDetailsLayout(DetailsLayout);
    SetDetailsLayout(DetailsLayout);
    ReadCriteriaTree(TreeFile);
    AddOpenCraneModels();
    EnableNode(RentsNode, m_craneRentals != 0);
}

// Runs on every change of layout but connects handlers only the first time a name is seen, which
// m_subscribedLayouts remembers. The price boxes are looked for in the default layout alone.
void AdvisorVehicles::SetDetailsLayout(const std::string& name) {
    Advisor::SetDetailsLayout(name);
    // Once per layout, so that a layout shown again rents once a click.
    if (name.empty() || !m_subscribedLayouts.insert(name).second) return;
    if (HasWidget("_rentButton"))
        AddConnection(GetWidget("_rentButton")
                          ->subscribeEvent(CEGUI::Window::EventMouseButtonUp, [this](const CEGUI::EventArgs& args) {
                              return OnRentButton(static_cast<const CEGUI::MouseEventArgs&>(args));
                          }),
                      false);
    if (name != DetailsLayout) return;
    for (const char* suffix : {NoticeBox, DelayBox}) {
        if (!HasWidget(suffix)) continue;
        auto* box = dynamic_cast<CEGUI::WidgetDropDownListbox*>(GetWidget(suffix));
        if (!box) continue;
        FillPriceBox(*box);
        AddConnection(box->subscribeEvent(CEGUI::WidgetDropDownListbox::EventSelectionChanged,
                                          [this](const CEGUI::EventArgs&) {
                                              UpdatePrice();
                                              return true;
                                          }),
                      false);
    }
    // The boxes start on their first items: their price shows from the start.
    UpdatePrice();
}

// Leaves the shown text untouched until both boxes exist and have a selection.
void AdvisorVehicles::UpdatePrice() {
    if (!HasWidget(NoticeBox) || !HasWidget(DelayBox) || !HasWidget("_textPrice")) return;
    const auto* notice = dynamic_cast<CEGUI::WidgetDropDownListbox*>(GetWidget(NoticeBox));
    const auto* delay = dynamic_cast<CEGUI::WidgetDropDownListbox*>(GetWidget(DelayBox));
    const CEGUI::WidgetDropDownList::Item* n = notice ? notice->GetSelectedItem() : nullptr;
    const CEGUI::WidgetDropDownList::Item* d = delay ? delay->GetSelectedItem() : nullptr;
    if (!n || !d) return;
    // Both values lower the price: a delay of 5 and a notice of 10 give (50 - 5 - 10) * 100 =
    // 3500. A sum above 50 gives a negative price, and 64 bits keep large keys from overflowing.
    const int64_t price = (int64_t(50) - ItemValue(*d) - ItemValue(*n)) * 100;
    // The text is data: the price takes the place of its "%d", never a format of its own.
    GetWidget("_textPrice")
        ->setText(Tarnwick::LocalizedWidgetManager::GetInstance().GetTextWithValue(
            PriceText, "%d", CEGUI::String(std::to_string(price))));
}

// The base reads the tree first, as the node to subscribe to is looked up among the widgets
// afterwards.
void AdvisorVehicles::ReadCriteriaTree(const std::string& fileName) {
    Advisor::ReadCriteriaTree(fileName);
    if (!HasWidget(StandardVehiclesNode)) return;
    AddConnection(GetWidget(StandardVehiclesNode)
                      ->subscribeEvent(CEGUI::NodeItem::EventLeafSelectedStateChanged,
                                       CEGUI::Event::Subscriber(&AdvisorVehicles::OnStandardVehicles, this)),
                  false);
}

// Selecting the node shows the organisation window on VehiclesPage, deselecting it hides the
// window. The opposite direction, the window closed by itself, is handled under
// MSG_ORGANIZATION_WINDOW_CLOSED.
bool AdvisorVehicles::OnStandardVehicles(const CEGUI::EventArgs& args) {
    auto* node = dynamic_cast<CEGUI::NodeItem*>(static_cast<const CEGUI::WindowEventArgs&>(args).window);
    if (!node) return true;
    if (GameUI* ui = GameUI::GetCurrent())
        ui->ShowOrganizationWindow(node->IsSelected(), node->IsSelected() ? VehiclesPage : HiddenPage);
    return true;
}

// Both tests are needed: the first settles that the model is a vehicle at all, the second that it
// is of the crane kind.
bool AdvisorVehicles::IsCraneModel(const VehicleModel& model) {
    return model.GetModelKind() == ModelBase::Vehicle && model.GetKind() == CraneKind;
}

// Returns the first match in list order. A model's element and the cranes rented from it share one
// type name, so a caller that needs the model itself has to check IsRented.
AdvisorElementVehicle* AdvisorVehicles::FindElementOfType(const std::string& typeName) const {
    for (size_t i = 0; i < GetElementCount(); ++i)
        if (auto* vehicle = dynamic_cast<AdvisorElementVehicle*>(GetElementAt(i)))
            if (vehicle->GetTypeName() == typeName) return vehicle;
    return nullptr;
}

// Does nothing when the type already has an element, so start-up, level start and unlocking may
// all ask for the same model.
void AdvisorVehicles::AddCraneModel(const VehicleModel& model) {
    if (FindElementOfType(model.GetName())) return;
    AddElement(new AdvisorElementCrane(model, this, Park()));
    RefreshElementList();
}

// Without a park nothing is added; the call under MSG_LEVEL_STARTED then gets another chance.
void AdvisorVehicles::AddOpenCraneModels() {
    // The models open from the start are opened without a notice.
    if (VehiclePark* park = Park())
        for (const VehicleModel& model : park->GetModels())
            if (IsCraneModel(model) && !model.IsLocked()) AddCraneModel(model);
}

void AdvisorVehicles::EnableNode(const char* suffix, bool enabled) {
    if (HasWidget(suffix)) GetWidget(suffix)->setEnabled(enabled);
}

// Has to name each id that HandleMessage has a case for; ids left to the base are covered by the
// base's own answer.
bool AdvisorVehicles::IsInterestedIn(unsigned id) const {
    return id == MSG_LEVEL_STARTED || id == MSG_CRANE_43 || id == MSG_ORGANIZATION_WINDOW_CLOSED ||
           id == MSG_CONSTRUCTION_STAGE_CHANGED || id == MSG_MODEL_LOCKED || id == MSG_MODEL_UNLOCKED ||
           id == MSG_VEHICLE_RETURNED || Advisor::IsInterestedIn(id);
}

// The cases here do not pass the message on; only ids without a case reach the base.
void AdvisorVehicles::HandleMessage(const Tarnwick::Message& message) {
    switch (message.GetId()) {
    case MSG_LEVEL_STARTED:
        AddOpenCraneModels();
        // Undoes the disabling done at the construction stage change, except that the rents node
        // still depends on the rental count.
        EnableNode(ModelsNode, true);
        EnableNode(StandardVehiclesNode, true);
        EnableNode(RentsNode, m_craneRentals != 0);
        break;
    case MSG_CONSTRUCTION_STAGE_CHANGED:
        if (static_cast<const BlockMessage&>(message).x == 3) {
            Open(false);
            for (const char* node : {ModelsNode, RentsNode, StandardVehiclesNode}) EnableNode(node, false);
        }
        break;
    case MSG_CRANE_43: {
        const auto& changed = static_cast<const MessageTextEvent&>(message);
        auto* crane = dynamic_cast<AdvisorElementCrane*>(GetSelectedElement());
        // Rebuilds the buttons only if the crane on show is the one that changed. Type and number
        // are compared together, and any other crane is left as it is.
        if (crane && crane->IsRented() && crane->GetTypeName() == changed.GetText() &&
            crane->GetVehicleNumber() == uint32_t(changed.GetValue()))
            crane->BuildDeliveryButtons(crane->QueryDeliveries());
        break;
    }
    case MSG_ORGANIZATION_WINDOW_CLOSED:
        if (HasWidget(StandardVehiclesNode))
            if (auto* node = dynamic_cast<CEGUI::NodeItem*>(GetWidget(StandardVehiclesNode)); node && node->IsSelected()) {
                // The window is already hidden: the node only follows it.
                const bool muted = node->isMuted();
                // Muted, the node fires no selection event, so OnStandardVehicles does not ask for
                // the window to be hidden a second time. The earlier muted state is put back, as
                // the node may have been muted already.
                node->setMutedState(true);
                node->SetSelected(false);
                node->setMutedState(muted);
            }
        break;
    case MSG_MODEL_LOCKED:
    case MSG_MODEL_UNLOCKED: {
        const auto* model =
            dynamic_cast<const VehicleModel*>(static_cast<const PointerMessage&>(message).GetValueAs<const ModelBase>());
        // The message can concern any model of a catalogue; the cast and the crane test drop those
        // this advisor does not list.
        if (!model || !IsCraneModel(*model)) break;
        AdvisorElementVehicle* element = FindElementOfType(model->GetName());
        if (message.GetId() == MSG_MODEL_UNLOCKED) {
            AddCraneModel(*model);
        } else if (element) {
            // Selection is cleared first, or m_selectedVehicle would point to an element no longer
            // in the list.
            if (element == GetSelectedElement()) SelectElement(false, nullptr);
            RemoveElement(element);
            RefreshElementList();
        }
        break;
    }
    case MSG_VEHICLE_RETURNED: {
        const auto* returned = dynamic_cast<const VehicleMessage*>(&message);
        const Vehicle* vehicle = returned ? returned->vehicle : nullptr;
        if (!vehicle) break;
        for (size_t i = 0; i < GetElementCount(); ++i) {
            auto* element = dynamic_cast<AdvisorElementVehicle*>(GetElementAt(i));
            // Model elements are passed over by IsRented, and the number counts only together with
            // the type name.
            if (element && element->IsRented() && element->GetVehicleNumber() == vehicle->GetNumber() &&
                element->GetTypeName() == vehicle->GetVehicleModelName()) {
                RemoveGivenBack(element, vehicle->IsCrane());
                // The loop has to stop here, because the removal has changed the list it walks.
                break;
            }
        }
        break;
    }
    default: Advisor::HandleMessage(message);
    }
}

// RentAction answers true when the element stays, and false when the machine was given back and
// its element has to go. It also reports through crane whether a crane was concerned. The handler
// returns true in each case, so the click counts as handled.
bool AdvisorVehicles::OnRentButton(const CEGUI::MouseEventArgs& args) {
    if (args.button != CEGUI::LeftButton || !m_selectedVehicle) return true;
    AdvisorElementVehicle* element = m_selectedVehicle;
    bool crane = false;
    if (element->RentAction(args, crane)) {
        // A machine rented here joins the list at once.
        if (!crane) RefreshElementList();
        return true;
    }
    RemoveGivenBack(element, crane);
    return true;
}

// The shared end of a rental, for the button and for MSG_VEHICLE_RETURNED. The element is
// deselected, then removed, and the first remaining one is selected only after the list is
// refreshed. Giving back the last crane takes the count from 1 to 0 and disables the rents node.
void AdvisorVehicles::RemoveGivenBack(AdvisorElementVehicle* element, bool crane) {
    if (element == GetSelectedElement()) SelectElement(false, nullptr);
    RemoveElement(element);
    if (crane) ChangeCraneRentals(-1);
    RefreshElementList();
    SelectFirstElement();
}

// The index is only a first guess: if it names no crane, a rented one or one of another type, the
// model is searched for by the vehicle's model name. Without a vehicle that search is not possible
// and the guess has to fit.
void AdvisorVehicles::AddRentedCrane(uint16_t vehicleNumber, Vehicle* vehicle, size_t elementIndex) {
    auto* model = dynamic_cast<AdvisorElementCrane*>(GetElementAt(elementIndex));
    // A crane rented by another way than this advisor's element (the site's own crane button) names no index.
    if ((!model || model->IsRented() || (vehicle && model->GetTypeName() != vehicle->GetVehicleModelName())) && vehicle)
        model = dynamic_cast<AdvisorElementCrane*>(FindElementOfType(vehicle->GetVehicleModelName()));
    // Number 0 marks a model's element, also in the saves, so it cannot stand for a rented crane.
    if (!model || model->IsRented() || vehicleNumber == 0) return;
    AddElement(new AdvisorElementCrane(*model, vehicleNumber));
    RefreshElementList();
    ChangeCraneRentals(1);
    // The rental is done, so the highlight for the crane task is switched off. If the park has no
    // crane model, the element's own kind word is used as the task instead.
    ParameterMap criteria(1);
    try {
        if (VehiclePark* park = Park()) criteria.Set("task", park->GetModelByKind(CraneKind).GetTaskName());
    } catch (const VehiclePark::NoVehicleModelFound&) {
        criteria.Set("task", model->GetKindWord());
    }
    ParameterMessage off(MSG_ADVISOR_HIGHLIGHT_OFF, Build::AdvisorVehicles, criteria);
    Tarnwick::Messenger::GetInstance().Post(off);
}

// Counts up or down and keeps the rents node in step; changes made at play time should go through
// here.
void AdvisorVehicles::ChangeCraneRentals(int16_t delta) {
    m_craneRentals = int16_t(m_craneRentals + delta);
    EnableNode(RentsNode, m_craneRentals != 0);
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    // Testing delta as well tells a rise from 0 to 1 apart from a fall from 2 to 1, so giving a
    // crane back does not report the tutorial text as done.
    if (project && project->GetKind() == 1 && m_craneRentals == 1 && delta == 1) {
        BlockMessage done(MSG_TUTORIAL_TEXT_DONE, int16_t(FirstCraneTutorialText), 0, 0, 0);
        Tarnwick::Messenger::GetInstance().Post(done);
    }
}

// Rebuilds the scene from nothing on each call: backdrop, model, camera. An empty name or a mesh
// that cannot be set leaves the backdrop alone and the camera as it was.
void AdvisorVehicles::ShowModel(const std::string& showcaseModel) {
    Tarnwick::Graphics::RTTCamera* showcase = GetShowcase();
    if (!showcase) return;
    ClearShowcase();
    // ClearShowcase has just destroyed the mesh this pointed to. Cleared before the early returns,
    // it keeps Update from turning a deleted mesh.
    m_showcaseModel = nullptr;
    using Tarnwick::Graphics::Point3;
    AddShowcaseMesh(ShowcaseBackdrop, Point3(0, 0, 0), "");
    auto mesh = std::make_unique<Tarnwick::Graphics::Mesh>();
    if (showcaseModel.empty()) return;
    if (!mesh->SetMesh(showcaseModel + ".mesh")) {
        mesh->ReleaseEntity(); // the stand-in it took instead
        return;
    }
    m_showcaseModel = AttachShowcaseMesh(std::move(mesh));
    // The box it sweeps in a whole turn, four quarter turns bringing it back as it was.
    Point3 low(0, 0, 0), high(0, 0, 0);
    // A long model needs room once it is turned: with x from -1 to 1 and z from -4 to 4, the
    // quarter turns widen x to -4 to 4 as well. Starting from zero, the box also takes in the
    // origin.
    for (float turned = 0.0f; turned < 360.0f; turned += 90.0f) {
        m_showcaseModel->Yaw(Toolbox::DegreesToRadians(90.0f));
        const Tarnwick::Graphics::CornerBox box = m_showcaseModel->GetWorldBoundingBox();
        low = Point3(std::min(low.x, box.minimum.x), std::min(low.y, box.minimum.y), std::min(low.z, box.minimum.z));
        high = Point3(std::max(high.x, box.maximum.x), std::max(high.y, box.maximum.y),
                      std::max(high.z, box.maximum.z));
    }
    Tarnwick::Graphics::CameraNode& camera = showcase->GetCameraNode();
    camera.SetFOVy(Toolbox::DegreesToRadians(45.0f));
    const Point3 centre((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
    // Placed at the height of the box's top and one box depth in front of it: with z from -4 to 4
    // that is 4 + 8 = 12.
    camera.SetPosition(Point3(centre.x, high.y, high.z + std::abs(high.z - low.z)));
    camera.LookAt(centre);
}

// Called at each frame start through the connection made in GetShowcase. Scaling by frame time
// makes the speed independent of the frame rate: 25 degrees a second over 0.02 seconds is half a
// degree.
void AdvisorVehicles::Update() {
    if (m_showcaseModel)
        m_showcaseModel->Yaw(Toolbox::DegreesToRadians(m_rotationSpeed) * GetShowcaseFrameTime());
}

// m_selectedVehicle is set only while details are shown, and only for a vehicle element.
// OnRentButton relies on that and ignores clicks when it is null.
void AdvisorVehicles::SelectElement(bool showDetails, AdvisorElement* element) {
    Advisor::SelectElement(showDetails, element);
    m_selectedVehicle = showDetails ? dynamic_cast<AdvisorElementVehicle*>(element) : nullptr;
}

// A task other than the crane's also lights the standard vehicles node, through a separate call
// with CustomNode. The original criteria still go to the base afterwards. While TutorialProject()
// holds, nothing is highlighted.
void AdvisorVehicles::SetHighlighted(const ParameterMap& criteria, bool on) {
    if (TutorialProject()) return;
    const auto task = criteria.GetEntries().find("task");
    if (task != criteria.GetEntries().end()) {
        std::string craneWord;
        try {
            if (VehiclePark* park = Park()) craneWord = park->GetModelByKind(CraneKind).GetTaskName();
        } catch (const VehiclePark::NoVehicleModelFound&) {
        }
        if (task->second != craneWord && HasWidget(StandardVehiclesNode)) {
            ParameterMap custom(1);
            custom.Set("CustomNode", StandardVehiclesNode);
            Advisor::SetHighlighted(custom, on);
        }
    }
    Advisor::SetHighlighted(criteria, on);
}

void AdvisorVehicles::Serialize(Tarnwick::Serializer& s) {
    // The base forgets its selection when it reads.
    if (s.IsReading()) m_selectedVehicle = nullptr;
    Advisor::Serialize(s);
    // Saves before this version end with the base's part, so the rental count is not read and
    // keeps its value.
    if (s.GetVersion() < SaveVersion::AdvisorVehiclesElements) return;
    s.Mark("AdvisorVehicles");
    s.ReadWrite16(m_craneRentals);
    // The count was read directly, past ChangeCraneRentals, so the node has to be set here. No
    // tutorial message goes out on loading.
    if (s.IsReading()) EnableNode(RentsNode, m_craneRentals != 0);
    s.Mark("EndAdvisorVehicles");
}

// Writing and reading must keep the same order: count, then type name, number and the element's
// own part. Reading replaces the whole list.
void AdvisorVehicles::SerializeElements(Tarnwick::Serializer& s) {
    // Older saves hold no element of this advisor: it keeps those the park's models gave it.
    if (s.GetVersion() < SaveVersion::AdvisorVehiclesElements) return;
    s.Mark("FactoriedCollection");
    uint32_t count = uint32_t(GetElementCount());
    s.SerializeInt(count);
    if (!s.IsReading()) {
        for (size_t i = 0; i < GetElementCount(); ++i) {
            auto* element = dynamic_cast<AdvisorElementVehicle*>(GetElementAt(i));
            std::string type = element ? element->GetTypeName() : std::string();
            // 0 for a model's element, the vehicle's number for a rented one; reading chooses the
            // constructor by it.
            uint32_t number = element ? element->GetVehicleNumber() : 0;
            s.ReadWriteString(type);
            s.SerializeInt(number);
            GetElementAt(i)->Serialize(s);
        }
        s.Mark("EndFactoriedCollection");
        return;
    }
    // A type name's length, a number and the element's marks at the least.
    s.RequireCount(count, 8, "vehicle advisor elements");
    // Deselected before the old elements go, so that no selection pointer outlives them.
    SelectElement(false, nullptr);
    while (GetElementCount() > 0) RemoveElement(GetElementAt(GetElementCount() - 1));
    VehiclePark* park = Park();
    for (uint32_t i = 0; i < count; ++i) {
        std::string type;
        uint32_t number = 0;
        s.ReadWriteString(type);
        s.SerializeInt(number);
        const VehicleModel* model = nullptr;
        if (park)
            for (const VehicleModel& candidate : park->GetModels())
                if (candidate.GetName() == type) model = &candidate;
        // The lines below use model without a test, so they count on Refuse not returning. A
        // missing park ends here too, as no model is found then.
        if (!model) s.Refuse("A vehicle advisor's element of the model \"" + type + "\", which the park does not know,");
        const bool crane = model->IsCrane();
        AdvisorElementVehicle* element = nullptr;
        if (number != 0) {
            // A rented vehicle is built from its type's element, which has to stand earlier in the
            // stream: ("A", 0) and then ("A", 7) loads, the reverse is refused.
            AdvisorElementVehicle* of = FindElementOfType(type);
            if (!of) s.Refuse("A rented vehicle of \"" + type + "\" without its model before it");
            if (crane) {
                auto* craneModel = dynamic_cast<AdvisorElementCrane*>(of);
                if (!craneModel) s.Refuse("A rented crane of \"" + type + "\" whose model is no crane");
                element = new AdvisorElementCrane(*craneModel, number);
            } else {
                element = new AdvisorElementVehicle(*of, number);
            }
        } else {
            element = crane ? new AdvisorElementCrane(*model, this, park)
                            : new AdvisorElementVehicle(*model, AdvisorElementVehicle::DefaultDetailsLayout, this, false);
        }
        // Added at once, so that a rented entry further on can find its model through
        // FindElementOfType.
        AddElement(element);
        element->Serialize(s);
    }
    s.Mark("EndFactoriedCollection");
    RefreshElementList();
}

} // namespace Build
