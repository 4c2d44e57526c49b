/*
 * Lets the player view and change one choice set of the architect through an advisor element.
 * SetChoiceSetName builds the sheathing rows ahead of time; selecting the element then places them
 * among the ordinary choice rows and, for elements that keep a showcase, fills the 3D preview with
 * meshes named after the current values. Changes in the sheathing drop-downs go back to the option
 * or to the architect's table of materials, and the preview is refilled. The Foundation kind also
 * starts the tracing of the outline and resets an unconfirmed excavation when a choice changes.
 * The set is looked up by name at each use, so code here has to expect null from GetChoiceSet.
 */
#include "UI/Advisors/AdvisorElementArchitect.h"
#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Ogre/Renderer.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgrePass.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureUnitState.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include "Construction/Architect.h"
#include "Construction/Building/BuildingManager.h"
#include "Construction/Building/ExcavationArea.h"
#include "Construction/Choices/ChoiceSet.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Choices/Option.h"
#include "Core/ParseVector3.h"
#include "Core/Save/SaveVersions.h"
#include "Core/Scene/GameScene.h"
#include "Graphics/Engine.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Graphics/Point3.h"
#include "Graphics/RTTCamera.h"
#include "Serializer.h"
#include "Settings.h"
#include "Text/LocalizedWidgetManager.h"
#include "Tools/Error.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Toolbox.h"
#include "UI/Advisors/AdvisorArchitect.h"
#include "WidgetDropDownListbox.h"

namespace Build {

namespace {

CEGUI::String Localized(const std::string& id) {
    return id.empty() ? CEGUI::String() : Tarnwick::LocalizedWidgetManager::GetInstance().GetText(id);
}

const std::string& LayoutOfKind(AdvisorElementArchitect::Kind kind) {
    // Static, since the function hands out references that must outlive the call.
    static const std::string build = AdvisorElementArchitect::BuildChoiceLayout,
                             structure = AdvisorElementArchitect::StructureLayout;
    return kind == AdvisorElementArchitect::Exterior || kind == AdvisorElementArchitect::BuildingConstruction
               ? structure
               : build;
}

const std::string& CurrentValueName(const ChoiceSet& set, int32_t option) {
    return set.GetOption(option).GetCurrentValue().GetName();
}

// The cast is unchecked: pass only windows created as drop-down list boxes.
CEGUI::WidgetDropDownListbox* DropDown(CEGUI::Window* window) {
    return static_cast<CEGUI::WidgetDropDownListbox*>(window);
}

} // namespace

AdvisorElementArchitect::AdvisorElementArchitect(Kind kind, const std::string& name, const std::string& imageName,
                                                 class AdvisorArchitect* advisor)
    : AdvisorElementArchitect(kind, name, imageName, LayoutOfKind(kind), advisor) {}

AdvisorElementArchitect::AdvisorElementArchitect(Kind kind, const std::string& name, const std::string& imageName,
                                                 const std::string& detailsLayout, class AdvisorArchitect* advisor)
    : AdvisorElement(name, imageName, detailsLayout, advisor), m_architectAdvisor(advisor), m_kind(kind) {}

// The choice set's name, its rows and the milestone flag are not copied. The copy shows no choices
// until SetChoiceSetName is called on it.
AdvisorElementArchitect::AdvisorElementArchitect(const AdvisorElementArchitect& other)
    : AdvisorElement(other), m_architectAdvisor(other.m_architectAdvisor), m_kind(other.m_kind),
      m_keepsShowcase(other.m_keepsShowcase) {}

AdvisorElementArchitect::~AdvisorElementArchitect() {
    // The base destructor knows nothing of these rows, so they are given back here, provided the
    // GUI still exists.
    if (CEGUI::WindowManager::getSingletonPtr()) DestroySheathingRows();
}

ChoiceSet* AdvisorElementArchitect::GetChoiceSet() const {
    Architect* architect = m_architectAdvisor ? m_architectAdvisor->GetArchitect() : nullptr;
    // A missing advisor or architect, an unset name and a name the architect does not know all end
    // in null. A result that is not null therefore also proves that the advisor and the architect
    // are there, which other methods rely on.
    if (m_choiceSet.empty() || !architect || !architect->HasChoiceSet(m_choiceSet)) return nullptr;
    return &architect->GetChoiceSetByName(m_choiceSet);
}

void AdvisorElementArchitect::SetChoiceSetName(const std::string& name) {
    // The old rows refer to options of the old set, so they go before the name changes. If the new
    // name leads to no set, the element is left without rows.
    DestroySheathingRows();
    m_choiceSet = name;
    BuildSheathingRows();
}

std::string AdvisorElementArchitect::GetFinishingMaterial(int32_t sheathingKind) const {
    const ChoiceSet* set = GetChoiceSet();
    // The range test guards the index below. An empty result stands for "none recorded" as well as
    // for a kind outside the range.
    if (!set || sheathingKind < 0 || sheathingKind >= NoSheathing) return {};
    const auto& materials = m_architectAdvisor->GetArchitect()->GetSheathingMaterials();
    const auto found = materials.find(set->GetId());
    return found == materials.end() ? std::string() : found->second[size_t(sheathingKind)];
}

// ---- details

bool AdvisorElementArchitect::OnSelected(const CEGUI::EventArgs& args) {
    // The flag makes this happen once per element, and it is saved so that loading a game does not
    // repeat it.
    if (m_kind == BuildingConstruction && !m_milestoneReached) {
        BuildingConstruction::BuildingManager::GetInstance().ReachMilestone(1);
        m_milestoneReached = true;
    }
    const bool handled = ShowDetails(args);
    class AdvisorArchitect& advisor = GetArchitectAdvisor();
    if (m_kind == Foundation && advisor.HasWidget(TraceButton)) {
        CEGUI::Window* trace = advisor.GetWidget(TraceButton);
        trace->setText(Localized("_557"));
        // The state is decided at selection; OnChoiceChanged brings it up to date while the
        // element stays selected.
        trace->setEnabled(IsRetractable());
        advisor.AddConnection(
            trace->subscribeEvent(CEGUI::Window::EventMouseClick,
                                  CEGUI::Event::Subscriber(&AdvisorElementArchitect::StartFoundationTrace, this)),
            true);
    }
    return handled;
}

bool AdvisorElementArchitect::ShowDetails(const CEGUI::EventArgs& args) {
    // Writes the title, then the rows follow for each kind. The rest applies to elements that keep
    // a showcase, and only if the layout has both the image and the slider.
    AdvisorElement::OnSelected(args);
    BuildChoiceRows();
    class AdvisorArchitect& advisor = GetArchitectAdvisor();
    if (!m_keepsShowcase || !advisor.HasWidget(ShowcaseImage) || !advisor.HasWidget(ShowcaseSlider)) return true;
    CEGUI::Window* image = advisor.GetWidget(ShowcaseImage);
    auto* slider = dynamic_cast<CEGUI::Slider*>(advisor.GetWidget(ShowcaseSlider));
    // The starting point for OnShowcaseSliderMoved, which turns the showcase by differences.
    // Without it the first move would be measured from an old position.
    if (slider) m_sliderValue = slider->getCurrentValue();
    const std::string picture = advisor.GetShowcaseImage();
    if (!picture.empty()) image->setProperty("Image", picture);
    FillShowcase();
    advisor.AddConnection(image->subscribeEvent(CEGUI::Window::EventSized,
                                                CEGUI::Event::Subscriber(&AdvisorElementArchitect::FitShowcaseImage,
                                                                         this)),
                          true);
    if (slider)
        advisor.AddConnection(
            slider->subscribeEvent(CEGUI::Slider::EventValueChanged,
                                   CEGUI::Event::Subscriber(&AdvisorElementArchitect::OnShowcaseSliderMoved, this)),
            true);
    // Subscribing reports later size changes only, so the present size is fitted by a direct call
    // with the same kind of arguments.
    CEGUI::ElementEventArgs sized(image);
    FitShowcaseImage(sized);
    return true;
}

void AdvisorElementArchitect::OnDeselected() {
    // The rows are detached, not destroyed: they keep their contents and ShowSheathingRow puts
    // them back at the next selection.
    for (CEGUI::Window* window : m_sheathingWidgets)
        if (window->getParent()) window->getParent()->removeChild(window);
    // The button is the advisor's, not this element's, so it is left enabled whatever state this
    // foundation gave it.
    if (m_kind == Foundation && GetArchitectAdvisor().HasWidget(TraceButton))
        GetArchitectAdvisor().GetWidget(TraceButton)->setEnabled(true);
}

// ---- tracing the foundation

bool AdvisorElementArchitect::IsRetractable() const {
    if (m_kind != Foundation) return false;
    // Locked once the traced outline is confirmed: the dig is then under way.
    const ChoiceSet* set = GetChoiceSet();
    // Without a choice set there is nothing to trace either.
    return set && !set->IsLocked();
}

void AdvisorElementArchitect::OnRetractChanged(bool retracted, int notify) {
    // A notify of 0 marks a fold made by TraceFoundation itself and must not start another trace.
    // The selection handler passes 1, so selecting the foundation while the advisor is folded
    // begins tracing.
    if (m_kind == Foundation && retracted && notify != 0 && IsRetractable()) TraceFoundation();
}

bool AdvisorElementArchitect::StartFoundationTrace(const CEGUI::EventArgs& args) {
    // Checked again at the click, because the set may have been locked since the button was
    // enabled. Other mouse buttons are swallowed without effect.
    if (static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton && IsRetractable())
        TraceFoundation();
    return true;
}

void AdvisorElementArchitect::TraceFoundation() {
    class AdvisorArchitect& advisor = GetArchitectAdvisor();
    // Reached from the trace button with the advisor open, or from OnRetractChanged with it
    // already folded; in the second case this post is all that happens.
    advisor.PostFoundationTrace();
    // Folded without a notice: the notice would trace a second time.
    if (!advisor.IsRetracted()) advisor.SetRetracted(true, 0);
}

void AdvisorElementArchitect::OnChoiceChanged() {
    if (m_kind != Foundation) return;
    class AdvisorArchitect& advisor = GetArchitectAdvisor();
    if (advisor.HasWidget(TraceButton)) advisor.GetWidget(TraceButton)->setEnabled(IsRetractable());
    const ChoiceSet* set = GetChoiceSet();
    // HasInstance is asked first so that a mere change of choice does not go on to GetInstance
    // when there is no manager.
    if (!set || !BuildingConstruction::BuildingManager::HasInstance()) return;
    BuildingConstruction::BuildingManager& manager = BuildingConstruction::BuildingManager::GetInstance();
    const auto area = manager.GetExcavationArea();
    // A confirmed outline is being dug: its choices are locked and it is left alone.
    if (!area || area->IsValidated() || area->GetFootprint().IsEmpty()) return;
    // The depth option's values are named by their number, so "3" becomes 3; a name that does not
    // start with a number would give 0.
    manager.ResetExcavation(CurrentValueName(*set, NameRegistry::TypeOption),
                            int16_t(std::atoi(CurrentValueName(*set, NameRegistry::DepthOption).c_str())));
}

bool AdvisorElementArchitect::FitShowcaseImage(const CEGUI::EventArgs& args) {
    // Sizing events carry the element, not a window's arguments.
    auto* image = static_cast<CEGUI::Window*>(static_cast<const CEGUI::ElementEventArgs&>(args).element);
    const CEGUI::Sizef size = image->getPixelSize();
    const float w = size.d_width, h = size.d_height, side = std::min(w, h);
    if (w == h) return true; // square already: resizing again would only call back
    const CEGUI::UVector2 position = image->getPosition();
    // Centres the square in the old area. An image of 300 by 200 gets a side of 200 and moves
    // right by 50 and down by 0; one of 200 by 300 moves down by 50 instead. The shift is added to
    // the pixel offset, leaving the relative part of the position alone.
    image->setPosition(position + CEGUI::UVector2(CEGUI::UDim(0, std::max(0.0f, (w - h) * 0.5f)),
                                                  CEGUI::UDim(0, std::max(0.0f, (h - w) * 0.5f))));
    // This raises the sized event again and so calls this method once more; the test for equal
    // sides above ends it.
    image->setSize(CEGUI::USize(CEGUI::UDim(0, side), CEGUI::UDim(0, side)));
    return true;
}

bool AdvisorElementArchitect::OnShowcaseSliderMoved(const CEGUI::EventArgs& args) {
    const auto* slider = static_cast<const CEGUI::Slider*>(static_cast<const CEGUI::WindowEventArgs&>(args).window);
    const float value = slider->getCurrentValue();
    // Turns by the change, not to the value: moving the slider from 30 to 45 turns 15 degrees, and
    // moving it back undoes that. m_sliderValue must be updated after each move or the turns would
    // add up wrongly.
    GetArchitectAdvisor().TurnShowcase(Toolbox::DegreesToRadians(value - m_sliderValue));
    m_sliderValue = value;
    return true;
}

// ---- build choices

void AdvisorElementArchitect::BuildChoiceRows() {
    ChoiceSet* set = GetChoiceSet();
    if (!set) return;
    // Rows of the element shown before are cleared first. New ones then follow the order of the
    // set's options, sheathing and ordinary rows mixed.
    m_architectAdvisor->ClearBuildChoiceRows();
    m_architectAdvisor->SetCurrentChoiceSet(set->GetId());
    for (const Option& option : set->GetOptions()) {
        // Ordinary options get a fresh row from the advisor. Sheathing options already have theirs
        // from BuildSheathingRows, so those are just placed.
        if (option.GetSheathingKind() > GroundFloorSheathing)
            m_architectAdvisor->AddBuildChoiceRow(option, set->IsLocked());
        else
            ShowSheathingRow(option.GetId(), set->IsLocked());
    }
}

// ---- the showcase

std::vector<AdvisorElementArchitect::ShowcasePiece> AdvisorElementArchitect::OptionPieces(const ChoiceSet& set,
                                                                                        const std::string& prefix) {
    std::vector<ShowcasePiece> pieces;
    // Each option adds one mesh: prefix "Roof", option "Shape" and value "Flat" give
    // "Roof_Shape_Flat.mesh". The names of options and values are thus tied to the mesh files.
    for (const Option& option : set.GetOptions())
        pieces.push_back({prefix + "_" + NameRegistry::Options().GetName(option.GetId()) + "_" +
                              option.GetCurrentValue().GetName() + ".mesh",
                          0.0f, ""});
    return pieces;
}

std::vector<AdvisorElementArchitect::ShowcasePiece>
AdvisorElementArchitect::ExcavationPieces(const ExcavationChoices& c) {
    // Stacks one ground piece per level, level 1 on top. Take maxDepth 4, depth 2, groundWater 3,
    // hardRock 4, type "talus", linkage "piles" and no wells: the ground is "Exca_Sloped01_Dry",
    // "Exca_Sloped02_Bottom_Dry", "Exca_Phreatic" and "Exca_Rock", with pile top, middle and
    // bottom at levels 2, 3 and 4.
    std::vector<ShowcasePiece> pieces;
    const bool piles = c.linkage == "piles";
    for (int i = 1; i <= c.maxDepth; ++i) {
        // Levels count downwards, so a level is dug when the chosen depth reaches it, and the
        // bottom is the last dug one.
        const bool dug = c.depth >= i, bottom = c.depth == i;
        std::string slope;
        if (dug) {
            char sloped[32];
            // Sloped walls have a mesh for each level, numbered with two digits as in "Sloped03";
            // vertical walls share one name for all levels.
            std::snprintf(sloped, sizeof sloped, "%s%02d", "Sloped", i);
            slope = c.type == "talus" ? std::string(sloped) + "_" : std::string("Vertical_");
        }
        // The first test that fits decides, so the order matters. A dug level at or below the
        // ground water is "Drained" even if wells are chosen, and "DryWell" is left for the dug
        // levels above it. The lowest level, unless drained or covered by wells, is rock even when
        // hardRock lies deeper.
        const char* ground = dug && i >= c.groundWater        ? "Drained"
                             : dug && c.pullDown == "wells"    ? "DryWell"
                             : i >= c.hardRock || i >= c.maxDepth ? "Rock"
                             : i >= c.groundWater              ? "Phreatic"
                                                               : "Dry";
        // Levels lie 30 units apart around the middle of the stack. The halving drops the
        // remainder, so maxDepth 4 and 5 both begin at 30, followed by 0, -30 and so on.
        const float y = float((c.maxDepth >> 1) - i) * 30.0f;
        pieces.push_back({"Exca_" + slope + (bottom ? "Bottom_" : "") + ground + ".mesh", y, ""});
        // Piles run from the floor of the dig down to the hard rock, and levels below the rock get
        // none. If the dig ends exactly on the rock, the first test wins and there is a top piece
        // alone.
        if (piles && i >= c.depth) {
            if (i == c.depth)
                pieces.push_back({"Exca_Piles_Top.mesh", y, ""});
            else if (i < c.hardRock)
                pieces.push_back({"Exca_Piles_Middle.mesh", y, ""});
            else if (i == c.hardRock)
                pieces.push_back({"Exca_Piles_Bottom.mesh", y, ""});
        }
    }
    return pieces;
}

std::vector<AdvisorElementArchitect::ShowcasePiece> AdvisorElementArchitect::GetShowcasePieces() const {
    const ChoiceSet* set = GetChoiceSet();
    if (!set) return {};
    if (m_kind == Foundation) {
        ExcavationChoices choices;
        choices.type = CurrentValueName(*set, NameRegistry::TypeOption);
        choices.pullDown = CurrentValueName(*set, NameRegistry::GroundWaterPullDownOption);
        choices.linkage = CurrentValueName(*set, NameRegistry::GroundLinkageOption);
        choices.depth = std::atoi(CurrentValueName(*set, NameRegistry::DepthOption).c_str());
        const GameScene& scene = GameScene::GetInstance();
        // Only the low byte counts as the depth: 0x0105 would give 5.
        choices.maxDepth = scene.GetMaxFloorDepth() & 0xFF;
        choices.hardRock = scene.GetHardRockDepth();
        choices.groundWater = scene.GetGroundWaterDepth();
        return ExcavationPieces(choices);
    }
    // The choice set's own name serves as the prefix of its meshes.
    std::vector<ShowcasePiece> pieces = OptionPieces(*set, m_choiceSet);
    if (m_kind == Exterior) {
        // The walls are shown whatever the options say; the recorded finishing material dresses
        // them, and it is an empty string where none is recorded.
        pieces.push_back({"Exterior_Wall_GroundFloor.mesh", 0.0f, GetFinishingMaterial(GroundFloorSheathing)});
        pieces.push_back({"Exterior_Wall_OnFloor.mesh", 0.0f, GetFinishingMaterial(OnFloorSheathing)});
    }
    return pieces;
}

std::string AdvisorElementArchitect::GetShowcaseCamera() const {
    // The names become part of settings keys: SetShowcaseCamera puts its prefix before them and
    // "_POSITION" or "_TARGET" after them. A new name needs both settings.
    switch (m_kind) {
    case Foundation: return "FOUNDATION_CAMERA";
    case Exterior: return "EXTERIOR_CAMERA";
    default: return "STANDARD_CAMERA";
    }
}

void AdvisorElementArchitect::FillShowcase() {
    class AdvisorArchitect& advisor = GetArchitectAdvisor();
    if (!advisor.GetShowcase()) return;
    // The pieces are rebuilt from scratch each time; without clearing, those of the former choice
    // would stay among the new ones.
    advisor.ClearShowcase();
    for (const ShowcasePiece& piece : GetShowcasePieces())
        advisor.AddShowcaseMesh(piece.mesh, Tarnwick::Graphics::Point3(0, piece.y, 0), piece.material);
    SetShowcaseCamera(GetShowcaseCamera());
}

void AdvisorElementArchitect::SetShowcaseCamera(const std::string& name) {
    Tarnwick::Graphics::RTTCamera* showcase = GetArchitectAdvisor().GetShowcase();
    if (!showcase) return;
    const std::string key = std::string(Advisor::ShowcaseSettings) + name;
    Tarnwick::Vector3D<float> position, target;
    try {
        // Both settings are read before the camera is touched, so a missing target cannot leave it
        // moved but looking the wrong way.
        position = ParseVector3(Tarnwick::Settings::GetInstance().GetValue(key + "_POSITION"));
        target = ParseVector3(Tarnwick::Settings::GetInstance().GetValue(key + "_TARGET"));
    } catch (const Tarnwick::Settings::UnknownKey&) {
        // Thrown through the GUI's event it would end the game: the camera stays where it is.
        Tarnwick::ExceptionLog::GetInstance().LogWarning("No showcase camera setting " + key, __FILE__,
                                                         TARNWICK_STAMP, __LINE__);
        return;
    }
    Tarnwick::Graphics::CameraNode& camera = showcase->GetCameraNode();
    camera.SetPosition(Tarnwick::Graphics::Point3(position.x, position.y, position.z));
    camera.LookAt(Tarnwick::Graphics::Point3(target.x, target.y, target.z));
}

// ---- sheathing rows

int32_t AdvisorElementArchitect::GetSheathingOption(const CEGUI::Window* window) const {
    const auto found = m_sheathingOption.find(window);
    // -1 tells the event handlers that the window belongs to no sheathing row.
    return found == m_sheathingOption.end() ? -1 : found->second;
}

void AdvisorElementArchitect::BuildSheathingRows() {
    const ChoiceSet* set = GetChoiceSet();
    if (!set) return;
    // Options without sheathing are left out; BuildChoiceRows makes their rows at each selection.
    for (const Option& option : set->GetOptions())
        if (option.GetSheathingKind() < NoSheathing) AddSheathingRow(*set, option);
}

void AdvisorElementArchitect::AddSheathingRow(const ChoiceSet& set, const Option& option) {
    class AdvisorArchitect& advisor = GetArchitectAdvisor();
    // With a set "Walls" and an option "Base" the widgets are "_Walls_Base_title",
    // "_Walls_Base_container" and so on. The ending "_materialSelection" matters beyond this
    // method: ShowSheathingRow tells the two drop-downs apart by it.
    const std::string row = "_" + NameRegistry::ChoiceSets().GetName(set.GetId()) + "_" +
                            NameRegistry::Options().GetName(option.GetId());
    CEGUI::Window* title = advisor.CreateWidget("TambleLook/TextItem", row + "_title");
    title->setText(Localized(option.GetText()));
    CEGUI::Window* container = advisor.CreateWidget("DefaultWindow", row + "_container");
    CEGUI::Window* material = advisor.CreateWidget("TambleLook/WidgetDropDownListbox", row + "_materialSelection");
    material->setSize(CEGUI::USize(CEGUI::UDim(0.35f, 0), CEGUI::UDim(1, 0)));
    material->setPosition(CEGUI::UVector2(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0)));
    CEGUI::Window* type = advisor.CreateWidget("TambleLook/WidgetDropDownListbox", row + "_typeSelection");
    type->setPosition(CEGUI::UVector2(CEGUI::UDim(0.35f, 0), CEGUI::UDim(0, 0)));
    type->setSize(CEGUI::USize(CEGUI::UDim(0.65f, 0), CEGUI::UDim(1, 0)));
    // Widgets that are given back are kept for reuse, so the lists are emptied instead of being
    // taken as new.
    DropDown(material)->Clear();
    DropDown(type)->Clear();
    // These two children are how ShowSheathingRow recognises the container; a third one would stop
    // it from locking the row.
    container->addChild(material);
    container->addChild(type);

    const Value& current = option.GetCurrentValue();
    for (const Value& value : option.GetValues()) {
        DropDown(type)->AddItem(value.GetName(), Localized(value.GetText()), Localized(value.GetTooltip()), "", "");
        // The item just added is the last, hence the count less one.
        if (value.GetId() == current.GetId()) DropDown(type)->SetSelectedItem(DropDown(type)->GetItemCount() - 1);
    }
    // Subscribed after the types are filled in, so choosing the current one above does not count
    // as a change by the player.
    m_sheathingConnections.push_back(type->subscribeEvent(
        CEGUI::WidgetDropDownListbox::EventSelectionChanged,
        CEGUI::Event::Subscriber(&AdvisorElementArchitect::OnSheathingTypeChanged, this)));
    m_sheathingConnections.push_back(material->subscribeEvent(
        CEGUI::WidgetDropDownListbox::EventSelectionChanged,
        CEGUI::Event::Subscriber(&AdvisorElementArchitect::OnMaterialChanged, this)));
    // The title and the container alone are listed, since the drop-downs hang in the container and
    // move with it. The title comes first and is therefore placed first.
    m_sheathingWidgets.push_back(title);
    m_sheathingWidgets.push_back(container);
    // All four windows are entered, because the handlers start from a drop-down while
    // ShowSheathingRow starts from the title or container.
    for (CEGUI::Window* window : {title, container, material, type}) m_sheathingOption[window] = option.GetId();
    // Each drop-down points to its partner; OnSheathingTypeChanged finds the material list to
    // refill this way.
    material->setUserData(type);
    type->setUserData(material);
    // Filled last, with the subscription already in place; FillMaterials mutes the list, so
    // OnMaterialChanged is not called.
    FillMaterials(material, current.GetName(), GetFinishingMaterial(option.GetSheathingKind()));
}

void AdvisorElementArchitect::FillMaterials(CEGUI::Window* dropDown, const std::string& sheathingType,
                                            const std::string& selected) {
    Architect* architect = m_architectAdvisor->GetArchitect();
    // Items are appended to whatever the list holds, so a caller that refills it has to clear it
    // first.
    if (!architect) return;
    const SheathingType& type = architect->GetSheathingType(sheathingType);
    CEGUI::OgreRenderer* renderer = Tarnwick::Graphics::Engine::GetInstance().GetGUIRenderer();
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    auto* list = DropDown(dropDown);
    // While muted the list raises no events, so restoring the selection is not recorded as a new
    // choice of material. Every path after this must reach the unmuting at the end, which is why
    // GUI errors are caught inside the loop.
    list->setMutedState(true);
    for (const std::string& name : type.materials) {
        // Type and material together name the imageset, so the same material under two types gets
        // two separate thumbnails.
        const std::string imageset = SheathingImagesetPrefix + type.name + name;
        // A thumbnail of the material's first texture, made once.
        if (renderer && !images.isDefined(imageset + "/" + name)) {
            std::string texture;
            // The pointer is empty for an unknown material; the texture name then stays empty too
            // and no image is made.
            Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name);
            if (material && material->getNumTechniques() > 0)
                for (Ogre::Pass* pass : material->getTechnique(0)->getPasses())
                    if (pass->getNumTextureUnitStates() > 0) {
                        texture = pass->getTextureUnitState(0)->getTextureName();
                        // Leaves at the first pass with a texture unit, even if its texture name
                        // is empty.
                        break;
                    }
            try {
                if (!texture.empty()) {
                    // The texture is created before the image, so if it fails no image is defined
                    // and the item below falls back to text.
                    CEGUI::Texture& guiTexture = renderer->createTexture(imageset, texture, "General");
                    auto& image = static_cast<CEGUI::BasicImage&>(images.create("BasicImage", imageset + "/" + name));
                    image.setTexture(&guiTexture);
                    // Shows the top left square of the texture, ThumbnailSize pixels a side and
                    // unscaled, not the whole picture shrunk.
                    image.setArea(CEGUI::Rectf(0, 0, ThumbnailSize, ThumbnailSize));
                    image.setOffset(CEGUI::Vector2f(0, 0));
                    image.setAutoScaled(CEGUI::ASM_Disabled);
                }
            } catch (const CEGUI::Exception&) {
                // No picture of it: the item shows the material's name.
            }
        }
        // The key is the material's name in both cases, and the key is what OnMaterialChanged
        // records. Items with a picture have no text.
        if (images.isDefined(imageset + "/" + name))
            list->AddItem(name, "", "", imageset, name);
        else
            list->AddItem(name, name, "", "", "");
        // If the wanted material is not among those of this type, no item is selected here.
        if (name == selected) list->SetSelectedItem(list->GetItemCount() - 1);
    }
    list->setMutedState(false);
}

void AdvisorElementArchitect::ShowSheathingRow(int32_t option, bool locked) {
    class AdvisorArchitect& advisor = GetArchitectAdvisor();
    for (CEGUI::Window* window : m_sheathingWidgets) {
        // Title and container carry the same option, so both pass and the whole row is placed.
        if (GetSheathingOption(window) != option) continue;
        if (window->getChildCount() == 2) {
            for (size_t i = 0; i < 2; ++i) {
                auto* list = DropDown(window->getChildAtIdx(i));
                // Set on every showing, since the set may have been locked or unlocked since the
                // row was last seen.
                list->setEnabled(!locked);
                advisor.SetLockSymbol(list->getButton(), locked);
            }
            // Locked: each drop-down keeps only its selected item.
            for (size_t i = 0; locked && i < 2; ++i) {
                auto* list = DropDown(window->getChildAtIdx(i));
                const CEGUI::WidgetDropDownList::Item* item = list->GetSelectedItem();
                // A list with one item or none is already as short as it gets; without a selection
                // there is nothing to keep.
                if (list->GetItemCount() <= 1 || !item) continue;
                // A copy, because the pointer leads into the list that is about to be cleared.
                const CEGUI::WidgetDropDownList::Item kept = *item;
                const bool material = list->getName().find("_materialSelection") != CEGUI::String::npos;
                // Muted so that clearing and selecting again do not reach the change handlers,
                // which would write to a locked set.
                list->setMutedState(true);
                list->Clear();
                if (material && kept.image) {
                    // AddItem wants imageset and image apart, while the image knows its joined
                    // name: "Set/Oak" is split at the slash into "Set" and "Oak".
                    const CEGUI::String full = kept.image->getName();
                    const size_t slash = full.find('/');
                    list->AddItem(kept.key, kept.text, kept.tooltip, full.substr(0, slash), full.substr(slash + 1));
                } else {
                    list->AddItem(kept.key, kept.text, kept.tooltip, "", "");
                }
                list->SetSelectedItem(0);
                list->setMutedState(false);
            }
        }
        advisor.AddToBuildChoicesLayout(window);
    }
}

void AdvisorElementArchitect::DestroySheathingRows() {
    // Handlers are cut first so that nothing fires while the widgets go. The lookup table is
    // emptied as well, for its keys are the addresses of these windows.
    for (auto& connection : m_sheathingConnections) connection->disconnect();
    m_sheathingConnections.clear();
    for (CEGUI::Window* window : m_sheathingWidgets) Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(window, true);
    m_sheathingWidgets.clear();
    m_sheathingOption.clear();
}

bool AdvisorElementArchitect::OnSheathingTypeChanged(const CEGUI::EventArgs& args) {
    CEGUI::Window* type = static_cast<const CEGUI::WindowEventArgs&>(args).window;
    auto* material = static_cast<CEGUI::Window*>(type->getUserData());
    ChoiceSet* set = GetChoiceSet();
    const CEGUI::WidgetDropDownList::Item* item = DropDown(type)->GetSelectedItem();
    const int32_t optionId = GetSheathingOption(type);
    // Every missing piece ends the event quietly; the option id is tested for -1 before the set is
    // asked about it.
    if (!set || !material || !item || optionId < 0 || !set->HasOption(optionId)) return true;
    Option& option = set->GetOption(optionId);
    const std::string chosen = item->key.c_str();
    NameRegistry& values = NameRegistry::Values();
    // Picking the present value again stops here, so the material list is not rebuilt for nothing.
    if (!values.Has(chosen) || values.GetId(chosen, false) == option.GetCurrentValue().GetId()) return true;
    option.SelectValue(option.GetValue(values.GetId(chosen, false)), true);
    // Each type offers its own materials. The recorded one stays selected if the new type has it
    // too.
    DropDown(material)->Clear();
    FillMaterials(material, chosen, GetFinishingMaterial(option.GetSheathingKind()));
    // FillMaterials worked muted, so the material handler is called by hand. It records the
    // selection, if there is one, and refills the showcase.
    CEGUI::WindowEventArgs changed(material);
    OnMaterialChanged(changed);
    return true;
}

bool AdvisorElementArchitect::OnMaterialChanged(const CEGUI::EventArgs& args) {
    CEGUI::Window* material = static_cast<const CEGUI::WindowEventArgs&>(args).window;
    ChoiceSet* set = GetChoiceSet();
    const int32_t optionId = GetSheathingOption(material);
    if (!set || optionId < 0 || !set->HasOption(optionId)) return true;
    // Materials are kept by choice set and sheathing kind, the same place GetFinishingMaterial
    // reads from.
    const int32_t kind = set->GetOption(optionId).GetSheathingKind();
    // A type without materials leaves the one recorded.
    if (const CEGUI::WidgetDropDownList::Item* item = DropDown(material)->GetSelectedItem())
        if (kind >= 0 && kind < NoSheathing)
            m_architectAdvisor->GetArchitect()->GetSheathingMaterials()[set->GetId()][size_t(kind)] = item->key.c_str();
    // Done even when no material was recorded: a change of type also ends here, and it alters
    // which mesh is shown.
    FillShowcase();
    return true;
}

// ---- the saved form

void AdvisorElementArchitect::Serialize(Tarnwick::Serializer& s) {
    AdvisorElement::Serialize(s);
    s.Mark("AdvisorElementArchitect");
    // Read into a local, so that on loading the name passes through SetChoiceSetName, which still
    // has to remove the rows of the old set.
    std::string set = m_choiceSet;
    s.ReadWriteString(set);
    // Older saves have neither value; reading one leaves both fields as they are.
    if (s.GetVersion() >= SaveVersion::ArchitectElementShowcase) {
        s.SerializeByte(m_keepsShowcase);
        s.SerializeInt(m_sliderValue);
    }
    // Rows appear only if the architect already has this choice set at this point of the loading.
    if (s.IsReading()) SetChoiceSetName(set);
    s.Mark("EndAdvisorElementArchitect");
    // The kind is not part of the data written here, so an element must be constructed with the
    // right kind before it is read, or this block would be skipped or wrongly expected.
    if (m_kind == BuildingConstruction && s.GetVersion() >= SaveVersion::ArchitectElementShowcase) {
        s.Mark("AdvisorElementBuildingConstruction");
        s.SerializeByte(m_milestoneReached);
        s.Mark("EndAdvisorElementBuildingConstruction");
    }
}

} // namespace Build
