/*
 * Presents one sector type in the architect's panel, with its title, quality gauges and the
 * buttons to clone, trace and remove it. Selection fills the widgets and binds the handlers, whose
 * connections the advisor keeps. Steps that would disturb a running click wait for a later frame:
 * tracing closes the panel then, cloning selects the copy, and removal deletes the element.
 * Cloning and renaming announce the type with MSG_SECTOR_CHANGED.
 */
#include "UI/Advisors/AdvisorElementSector.h"
#include <CEGUI/CEGUI.h>
#include <OGRE/OgreFrameListener.h>
#include <algorithm>
#include <cmath>
#include "Construction/Architect.h"
#include "Construction/Choices/ChoiceSet.h"
#include "Construction/Choices/NameRegistry.h"
#include "Construction/Sectors/ISectorInfo.h"
#include "Construction/Sectors/SectorDefinition.h"
#include "Construction/Sectors/SectorInfoRef.h"
#include "Core/Messages/MessageIds.h"
#include "Core/Messages/PointerMessage.h"
#include "Core/Save/SaveVersions.h"
#include "Graphics/Engine.h"
#include "Mechanics/Projects/Project.h"
#include "Mechanics/Projects/ProjectManager.h"
#include "Mechanics/Projects/SectorInfoAlias.h"
#include "Messenger.h"
#include "RadioButtonEx.h"
#include "Serializer.h"
#include "Text/LocalizedWidgetManager.h"
#include "UI/Advisors/AdvisorArchitect.h"

namespace Build {

namespace {

CEGUI::String Localized(const char* id) { return Tarnwick::LocalizedWidgetManager::GetInstance().GetText(std::string(id)); }

void PostChanged(ISectorInfo* type) {
    PointerMessage changed(MSG_SECTOR_CHANGED, type);
    Tarnwick::Messenger::GetInstance().Post(changed);
}

bool LeftButton(const CEGUI::EventArgs& args) {
    // The cast is unchecked, so this fits only events that carry MouseEventArgs, as
    // EventMouseClick does.
    return static_cast<const CEGUI::MouseEventArgs&>(args).button == CEGUI::LeftButton;
}

// The labels of the ecology key factors 3 to 8.
const char* const EcologyTexts[] = {"_2101", "_2102", "_2103", "_2104", "_2105", "_2106"};

} // namespace

AdvisorElementSector::AdvisorElementSector(ISectorInfo* type, const CEGUI::String& title, const std::string& imageName,
                                           class AdvisorArchitect* advisor)
    : AdvisorElementArchitect(Sector, type->GetName(), imageName, DetailsLayout, advisor), m_type(type) {
    SetCriterion("type", "sector");
    SetKeepsShowcase(true);
    Architect* architect = advisor->GetArchitect();
    // The choice set goes by the type's own name. It is named before ComputeScores, which works
    // from the set and does nothing without one.
    if (architect && architect->HasChoiceSet(type->GetName())) SetChoiceSetName(type->GetName());
    ComputeScores();
    SetTitle(title);
}

// Not a plain copy: the architect duplicates the source's type, and the new element is bound to
// the duplicate and its own choice set. The advisor must have an architect and there must be a
// current project. The new set's name is the key to the new type, so m_type stays null until the
// project has been asked for it.
AdvisorElementSector::AdvisorElementSector(const AdvisorElementSector& source)
    : AdvisorElementArchitect(source), m_type(nullptr), m_clone(true) {
    Architect& architect = *GetArchitectAdvisor().GetArchitect();
    const ChoiceSet& set = architect.DuplicateSectorType(*source.m_type);
    const std::string name = NameRegistry::ChoiceSets().GetName(set.GetId());
    m_type = &ProjectManager::GetInstance().RequireCurrentProject().GetSectorInfo(name);
    SetTitle(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(m_type->GetText().GetUtf8())));
    SetChoiceSetName(name);
    ComputeScores();
    SetKeepsShowcase(true);
    // Posted last, so that receivers find the title, the choice set and the scores in place.
    PostChanged(m_type);
}

void AdvisorElementSector::ComputeScores() {
    if (const ChoiceSet* set = GetChoiceSet()) m_type->ComputeKeyFactorScoresOf(*set);
}

bool AdvisorElementSector::IsClonable() const {
    return m_type && m_type->GetDefinition().geometry == SectorGeometries::VariableSize;
}

CEGUI::Window* AdvisorElementSector::TitleField() const {
    return GetArchitectAdvisor().FindDetailsWidget("_detailsTitle");
}

bool AdvisorElementSector::OnSelected(const CEGUI::EventArgs& args) {
    const bool handled = ShowDetails(args);
    class AdvisorArchitect& advisor = GetArchitectAdvisor();
    // Binds a handler to a widget's event, gives the connection to the advisor and returns the
    // widget for further setting up.
    auto subscribe = [&](const char* suffix, const CEGUI::String& event, bool (AdvisorElementSector::*handler)(const CEGUI::EventArgs&)) {
        CEGUI::Window* window = advisor.GetWidget(suffix);
        advisor.AddConnection(window->subscribeEvent(event, CEGUI::Event::Subscriber(handler, this)), true);
        return window;
    };
    if (advisor.HasWidget("_cloneButton")) {
        CEGUI::Window* clone = subscribe("_cloneButton", CEGUI::Window::EventMouseClick, &AdvisorElementSector::OnCloneClicked);
        clone->setText(Localized("_559"));
        clone->setVisible(IsClonable());
    }
    if (advisor.HasWidget("_traceButton")) {
        CEGUI::Window* trace = subscribe("_traceButton", CEGUI::Window::EventMouseClick, &AdvisorElementSector::StartSectorTrace);
        trace->setText(Localized("_557"));
        // The type's own way to trace: it folds no window to ask for it.
        trace->setEnabled(true);
    }
    // The type's own title field stands for the window's title while the type is shown.
    if (CEGUI::Window* title = TitleField()) {
        // The field comes from FindDetailsWidget and the other title from GetWidget, so one suffix
        // may lead to two windows. The second is hidden only if it is not the field itself.
        if (advisor.HasWidget("_detailsTitle") && advisor.GetWidget("_detailsTitle") != title)
            advisor.GetWidget("_detailsTitle")->setVisible(false);
        // Muted, because setting the text would otherwise raise EventTextChanged, and a handler
        // still connected would take it for the player's edit and post a change.
        title->setMutedState(true);
        title->setText(GetTitle());
        title->setMutedState(false);
        if (auto* edit = dynamic_cast<CEGUI::Editbox*>(title)) edit->setReadOnly(!IsTitleEditable());
        advisor.AddConnection(title->subscribeEvent(CEGUI::Window::EventTextChanged,
                                                    CEGUI::Event::Subscriber(&AdvisorElementSector::OnTitleEdited, this)),
                              true);
    }
    if (advisor.HasWidget("_removeButton")) {
        CEGUI::Window* remove = subscribe("_removeButton", CEGUI::Window::EventMouseClick, &AdvisorElementSector::OnRemoveClicked);
        remove->setText(Localized("_560"));
        const ChoiceSet* set = GetChoiceSet();
        // A removable type with a locked choice set keeps its button visible but disabled; one
        // that cannot be removed hides it.
        remove->setEnabled(IsRemovable() && !(set && set->IsLocked()));
        remove->setVisible(IsRemovable());
    }
    return handled;
}

void AdvisorElementSector::OnDeselected() {
    AdvisorElementArchitect::OnDeselected();
    class AdvisorArchitect& advisor = GetArchitectAdvisor();
    // Brings back the title that OnSelected may have hidden in favour of the type's own field.
    if (advisor.HasWidget("_detailsTitle")) advisor.GetWidget("_detailsTitle")->setVisible(true);
}

void AdvisorElementSector::BuildChoiceRows() {
    AdvisorElementArchitect::BuildChoiceRows();
    // The scores depend on the choices, so the gauges are worked out anew whenever the rows are
    // rebuilt.
    ShowQualityGauges();
}

std::vector<AdvisorElementArchitect::ShowcasePiece> AdvisorElementSector::GetShowcasePieces() const {
    const ChoiceSet* set = GetChoiceSet();
    if (!set) return {};
    std::vector<ShowcasePiece> pieces = OptionPieces(*set, "Finishings");
    pieces.push_back({"Finishings_Wall_Inside.mesh", 0.0f, GetFinishingMaterial(WallSheathing)});
    pieces.push_back({"Finishings_Wall_Floor.mesh", 0.0f, GetFinishingMaterial(FloorSheathing)});
    return pieces;
}

// ---- quality gauges

void AdvisorElementSector::ShowQualityGauges() {
    ComputeScores();
    ShowGauge(LifeGauge, LifeText, "_2099", 0);
    ShowGauge(UsageGauge, UsageText, "_2100", 1);
    const Project* project = ProjectManager::GetInstance().GetCurrentProject();
    // Without a project the factor is -1, which falls outside 3 to 8 and leaves the third gauge as
    // it is. A factor of 5 picks index 2, "_2103".
    const int32_t ecology = project ? project->GetEcologyKeyFactor() : -1;
    if (ecology >= 3 && ecology <= 8) ShowGauge(EcologyGauge, EcologyText, EcologyTexts[ecology - 3], ecology);
}

void AdvisorElementSector::ShowGauge(const char* gauge, const char* label, const char* textId, int keyFactor) {
    class AdvisorArchitect& advisor = GetArchitectAdvisor();
    if (advisor.HasWidget(label)) advisor.GetWidget(label)->setText(Localized(textId));
    if (!advisor.HasWidget(gauge)) return;
    CEGUI::Window* window = advisor.GetWidget(gauge);
    const CEGUI::String image = window->getProperty("Image");
    // ImageManager's get throws for an unknown name, so the image is checked first.
    if (image.empty() || !CEGUI::ImageManager::getSingleton().isDefined(image)) return;
    const CEGUI::Sizef point = CEGUI::ImageManager::getSingleton().get(image).getRenderedSize();
    // The gauge grows by whole images: a score of 3.7 becomes 3, which makes an image 16 pixels
    // wide a gauge of 48. A negative score gives no width.
    const float points = std::floor(m_type->GetKeyFactorScore(keyFactor));
    window->setSize(CEGUI::USize(CEGUI::UDim(0, std::max(0.0f, points) * point.d_width), CEGUI::UDim(0, point.d_height)));
}

// ---- the buttons

bool AdvisorElementSector::StartSectorTrace(const CEGUI::EventArgs& args) {
    if (LeftButton(args)) Trace();
    return true;
}

void AdvisorElementSector::OnRetractChanged(bool retracted, int notify) {
    // Trace folds the panel itself with a notify of 0; ignoring 0 keeps that folding from counting
    // as another request to trace.
    if (retracted && notify != 0) Trace();
}

void AdvisorElementSector::Trace() {
    PointerMessage sector(MSG_MODE_SECTOR, m_type);
    Tarnwick::Messenger::GetInstance().Post(sector);
    class AdvisorArchitect& advisor = GetArchitectAdvisor();
    if (!advisor.IsRetracted()) advisor.SetRetracted(true, 0);
    // Closing the panel deselects this element, whose button's click may be
    // running: the panel closes at the next frame.
    m_closing = Tarnwick::Graphics::Engine::GetInstance().FrameStartedSignal.connect([this](const Ogre::FrameEvent&) {
        // Disconnects first so that it runs once; left connected, it would close the panel again
        // at every frame.
        m_closing.disconnect();
        GetArchitectAdvisor().Open(false);
    });
}

bool AdvisorElementSector::OnCloneClicked(const CEGUI::EventArgs& args) {
    if (!LeftButton(args) || !IsClonable()) return true;
    class AdvisorArchitect& advisor = GetArchitectAdvisor();
    auto* clone = new AdvisorElementSector(*this);
    // From here the copy belongs to the advisor's list, and RemoveElement is what deletes it.
    advisor.AddElement(clone);
    advisor.RefreshElementList();
    // Selecting the copy shows its details, and its name is typed at once.
    advisor.AtNextFrame([&advisor, clone] {
        // The copy may have been removed before this runs, so its pointer is only compared until
        // it is found in the list.
        for (size_t i = 0; i < advisor.GetElementCount(); ++i)
            if (advisor.GetElementAt(i) == clone) {
                if (auto* button = dynamic_cast<CEGUI::RadioButtonEx*>(clone->GetWindow())) button->setSelected(true);
                if (CEGUI::Window* title = clone->TitleField()) title->activate();
            }
    });
    return true;
}

bool AdvisorElementSector::OnTitleEdited(const CEGUI::EventArgs&) {
    CEGUI::Window* title = TitleField();
    if (!title || !IsTitleEditable()) return true;
    SetTitle(title->getText());
    // Only an alias has a display name to store; for another kind of type just the element's title
    // changes.
    if (auto* alias = dynamic_cast<SectorInfoAlias*>(m_type)) alias->SetDisplayName(title->getText().c_str());
    PostChanged(m_type);
    return true;
}

bool AdvisorElementSector::OnRemoveClicked(const CEGUI::EventArgs& args) {
    const ChoiceSet* set = GetChoiceSet();
    if (!LeftButton(args) || !IsRemovable() || (set && set->IsLocked())) return true;
    class AdvisorArchitect& advisor = GetArchitectAdvisor();
    // Deleting the element inside its own click handler would leave that handler running on a dead
    // object, so the work waits for the next frame. The search makes a second queued removal
    // harmless: it no longer finds the element.
    advisor.AtNextFrame([&advisor, this] {
        for (size_t i = 0; i < advisor.GetElementCount(); ++i)
            if (advisor.GetElementAt(i) == this) {
                // The element is deselected while its type still exists, then the type goes, and
                // the element last. After RemoveElement no member may be touched, only the
                // captured advisor, and the return leaves a loop whose list has changed.
                advisor.SelectElement(false, nullptr);
                advisor.GetArchitect()->RemoveSectorType(*m_type);
                m_type = nullptr;
                advisor.RemoveElement(this); // deletes this element
                advisor.RefreshElementList();
                return;
            }
    });
    return true;
}

// ---- the saved form

void AdvisorElementSector::Serialize(Tarnwick::Serializer& s) {
    AdvisorElementArchitect::Serialize(s);
    // Saves from before this version hold neither the clone flag nor the type reference, so
    // reading stops here for them.
    if (s.GetVersion() < SaveVersion::ArchitectElementShowcase) return;
    s.SerializeByte(m_clone);
    // The element is already bound to its type when it is read, so the saved reference only
    // confirms it. Reading into a local keeps a mismatch from replacing m_type before the save is
    // refused.
    ISectorInfo* type = m_type;
    SerializeSectorInfoRef(s, type);
    if (s.IsReading() && type != m_type) s.Refuse("a room type's element that names another type");
}

} // namespace Build
