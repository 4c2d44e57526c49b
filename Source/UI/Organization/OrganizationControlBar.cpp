/*
 * Turns clicks on the organisation window's buttons into its Filters, then has the window apply
 * them. Each mouse handler works out which button was hit and passes it to a Click method, which
 * updates selections and filters together and ends in Finish. ShowPage and RestoreButtons reach
 * the same methods through Click, without a mouse. A plain click selects one button and clears its
 * rivals, while ctrl switches a single button on or off. Crew buttons are made and destroyed as
 * crews come and go, and a save keeps their numbers and selection.
 */
#include "UI/Organization/OrganizationControlBar.h"
#include <CEGUI/CEGUI.h>
#include <array>
#include <set>
#include "Core/Messages/CrewMessage.h"
#include "Core/Messages/MessageIds.h"
#include "Graphics/GUIWidgetHandler.h"
#include "Mechanics/Workforce/Crew.h"
#include "Mechanics/Workforce/CrewManagement.h"
#include "Messenger.h"
#include "RadioButtonEx.h"
#include "Serializer.h"
#include "Text/LocalizedWidgetManager.h"

namespace Build {

namespace {

CEGUI::Window* Find(const char* suffix) {
    return Tarnwick::GUIWidgetHandler::GetInstance().GetWidget(std::string(OrganizationWindow::ControlBar::Prefix) +
                                                               suffix);
}

// Gives null both for a missing widget and for one of another type; the helpers below accept null,
// so a layout may lack a button.
CEGUI::RadioButtonEx* FindButton(const char* suffix) { return dynamic_cast<CEGUI::RadioButtonEx*>(Find(suffix)); }

void AddImage(CEGUI::RadioButtonEx* button, const std::string& image) {
    // An image missing from the Advisors set is skipped, and the button stays without one.
    if (!button || image.empty() || !CEGUI::ImageManager::getSingleton().isDefined("Advisors/" + image)) return;
    button->AddImage("Advisors", image, 0, 0, 1.0f, CEGUI::MultiImage::ImageAlignment(9),
                     CEGUI::ColourRect(CEGUI::Colour(0u)));
}

bool Selected(const CEGUI::RadioButtonEx* button) { return button && button->isSelected(); }

void Select(CEGUI::RadioButtonEx* button, bool selected) {
    if (button) button->setSelected(selected);
}

// Valid only for mouse events. The handlers that use it are connected to EventMouseClick alone,
// whose arguments are MouseEventArgs.
const CEGUI::MouseEventArgs& Mouse(const CEGUI::EventArgs& args) {
    return static_cast<const CEGUI::MouseEventArgs&>(args);
}

bool WithCtrl(const CEGUI::EventArgs& args) { return (Mouse(args).sysKeys & CEGUI::Control) != 0; }

bool IsLeft(const CEGUI::EventArgs& args) { return Mouse(args).button == CEGUI::LeftButton; }

// These three tables and m_filters share one index, the filter type from 0 to 3, so their order
// must change together.
const char* const FilterTexts[] = {"_2118", "_2119", "_2120", "_2121"};
const char* const FilterNames[] = {"_workerFilterButton", "_vehicleFilterButton", "_bonusFilterButton",
                                   "_orderFilterButton"};
const char* const FilterImages[] = {"ButtonWorkersNormal", "ButtonMachinesNormal", "ButtonObjectsNormal",
                                    "ButtonOrderNormal"};

} // namespace

OrganizationWindow::ControlBar::ControlBar(OrganizationWindow& window) : m_window(window) {
    m_panel = Find("_organizationControlPanel");
    m_catalog = FindButton("_catalogButton");
    m_filterPanel = Find("_displayFilterButtonsPanel");
    for (int32_t type = 0; type < 4; ++type) m_filters[type] = FindButton(FilterNames[type]);
    m_dataPanel = Find("_dataButtonsPanel");
    m_advisors = FindButton("_advisorsButton");
    m_career = FindButton("_careerButton");
    m_crews = FindButton("_crewsButton");
    m_crewPanel = Find("_crewButtonsPanel");
    m_info = Find("_organizationInfo");
    const auto setUp = [this](CEGUI::RadioButtonEx* button, int group, const char* image,
                              bool (ControlBar::*handler)(const CEGUI::EventArgs&)) {
        if (!button) return;
        // Buttons of one radio group exclude each other, so every button gets a group of its own,
        // the filters WorkerFilterGroup + 0 to 3. That lets ctrl keep several selected; the Click
        // methods do the excluding instead.
        button->setGroupID(group);
        AddImage(button, image);
        button->setManualUnselectionEnabled(true);
        // The subscriber holds a bare pointer to this bar, so the connection is kept for
        // DisconnectAll in the destructor.
        AddConnection(button->subscribeEvent(CEGUI::Window::EventMouseClick, CEGUI::Event::Subscriber(handler, this)));
    };
    setUp(m_catalog, CatalogGroup, "IconCVs", &ControlBar::OnCatalogClicked);
    for (int32_t type = 0; type < 4; ++type)
        setUp(m_filters[type], WorkerFilterGroup + type, FilterImages[type], &ControlBar::OnFilterClicked);
    setUp(m_advisors, AdvisorsGroup, "Advisors", &ControlBar::OnDataButtonClicked);
    setUp(m_career, CareerGroup, "OrganizationWindowCareerButton", &ControlBar::OnDataButtonClicked);
    setUp(m_crews, CrewsGroup, "OrganizationWindowAllCrewsButton", &ControlBar::OnDataButtonClicked);
    // Sets only the look of the buttons; selecting by code is no mouse click, so no handler runs
    // and the window's Filters stay as they are.
    Select(m_filters[Workers], true);
    for (int32_t type = Vehicles; type <= Orders; ++type) Select(m_filters[type], false);
    Tarnwick::Messenger::GetInstance().Subscribe(this);
}

OrganizationWindow::ControlBar::~ControlBar() {
    // Disconnected first, so that no event reaches the bar while its buttons are being destroyed.
    DisconnectAll();
    Tarnwick::Messenger& messenger = Tarnwick::Messenger::GetInstance();
    if (messenger.IsSubscribed(this)) messenger.Unsubscribe(this);
    // The window manager may already be gone at shutdown, and then the buttons must not be
    // touched. Otherwise each one leaves its parent before it is destroyed, so the panel keeps no
    // pointer to it.
    if (CEGUI::WindowManager::getSingletonPtr())
        for (auto& [crew, button] : m_crewButtons) {
            if (CEGUI::Window* parent = button->getParent()) parent->removeChild(button);
            Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(button, true);
        }
    m_crewButtons.clear();
}

float OrganizationWindow::ControlBar::GetPriority(unsigned) const { return 0.0f; }

bool OrganizationWindow::ControlBar::IsInterestedIn(unsigned id) const {
    return id == MSG_CREW_CREATED || id == MSG_CREW_DELETED;
}

void OrganizationWindow::ControlBar::HandleMessage(const Tarnwick::Message& message) {
    // The cast relies on IsInterestedIn letting through only the two crew messages. Crew 0 never
    // gets a button.
    const uint8_t crew = static_cast<const CrewMessage&>(message).crew;
    if (message.GetId() == MSG_CREW_CREATED && crew != 0) AddCrewButton(crew);
    if (message.GetId() == MSG_CREW_DELETED) RemoveCrewButton(crew);
}

CEGUI::RadioButtonEx* OrganizationWindow::ControlBar::GetCrewButton(uint8_t crew) const {
    const auto found = m_crewButtons.find(crew);
    return found == m_crewButtons.end() ? nullptr : found->second;
}

void OrganizationWindow::ControlBar::SetInfo(const char* textId) {
    if (m_info) m_info->setText(Tarnwick::LocalizedWidgetManager::GetInstance().GetTextForName(textId));
}

// Common end of the clicks: button visibility is worked out from the new selections, then the
// window applies the filters. Selections and filters must both be up to date before this is
// called.
void OrganizationWindow::ControlBar::Finish() {
    UpdateFilterButtons();
    m_window.ApplyFilters();
}

bool OrganizationWindow::ControlBar::OnCatalogClicked(const CEGUI::EventArgs& args) {
    ClickCatalog(IsLeft(args));
    return true;
}

void OrganizationWindow::ControlBar::ClickCatalog(bool left) {
    if (!left) return;
    // Takes the button's state as the click left it, so callers without a mouse must select the
    // button first, as Click does.
    m_window.GetFilters().catalog = Selected(m_catalog);
    Finish();
}

bool OrganizationWindow::ControlBar::OnFilterClicked(const CEGUI::EventArgs& args) {
    const CEGUI::Window* button = static_cast<const CEGUI::WindowEventArgs&>(args).window;
    for (int32_t type = 0; type < 4; ++type)
        if (m_filters[type] == button) ClickFilter(type, WithCtrl(args), IsLeft(args));
    return true;
}

void OrganizationWindow::ControlBar::ClickFilter(int32_t type, bool ctrl, bool left) {
    if (!left || type < 0 || type > 3) return;
    // The set holds the types that are hidden, so an empty set shows all four. A plain click on
    // type 1 makes it {0, 2, 3}; a ctrl click that then selects type 2 leaves {0, 3}.
    std::set<int32_t>& hidden = m_window.GetFilters().hiddenTypes;
    if (ctrl) {
        // With ctrl the button has already changed its own state, and the filter only follows it.
        // A plain click must select it again, since clicking a selected button may have switched
        // it off.
        if (Selected(m_filters[type]))
            hidden.erase(type);
        else
            hidden.insert(type);
        SetInfo("_2122");
    } else {
        Select(m_filters[type], true);
        hidden.erase(type);
        for (int32_t other = 0; other < 4; ++other) {
            if (other == type) continue;
            Select(m_filters[other], false);
            hidden.insert(other);
        }
        SetInfo(FilterTexts[type]);
    }
    Finish();
}

bool OrganizationWindow::ControlBar::OnDataButtonClicked(const CEGUI::EventArgs& args) {
    auto* button = dynamic_cast<CEGUI::RadioButtonEx*>(static_cast<const CEGUI::WindowEventArgs&>(args).window);
    ClickDataButton(button, WithCtrl(args), IsLeft(args));
    return true;
}

void OrganizationWindow::ControlBar::ClickDataButton(CEGUI::RadioButtonEx* button, bool ctrl, bool left) {
    if (!left || !button) return;
    Filters& filters = m_window.GetFilters();
    // Pairs each button with a pointer to its flag in the window's Filters, so writing through the
    // pointer changes the filters directly.
    const std::pair<CEGUI::RadioButtonEx*, bool*> buttons[] = {
        {m_advisors, &filters.advisors}, {m_career, &filters.career}, {m_crews, &filters.allCrews}};
    for (const auto& [candidate, flag] : buttons) {
        // With advisors on, a ctrl click on career leaves both on, while a plain click on career
        // turns advisors off.
        if (candidate == button) {
            if (ctrl) {
                *flag = Selected(button);
            } else {
                Select(button, true);
                *flag = true;
            }
        } else if (!ctrl) {
            Select(candidate, false);
            *flag = false;
        }
    }
    // Data buttons and single crews exclude each other, with or without ctrl. The crews are
    // cleared before Finish, because the filter buttons' visibility depends on them.
    SetAllCrewButtons(false, false);
    Finish();
    if (button == m_advisors) SetInfo("_2117");
    if (button == m_crews) SetInfo("_2122");
}

bool OrganizationWindow::ControlBar::OnCrewButtonClicked(const CEGUI::EventArgs& args) {
    const CEGUI::Window* button = static_cast<const CEGUI::WindowEventArgs&>(args).window;
    for (const auto& [crew, candidate] : m_crewButtons)
        if (candidate == button) {
            ClickCrewButton(crew, WithCtrl(args), IsLeft(args));
            break;
        }
    return true;
}

void OrganizationWindow::ControlBar::ClickCrewButton(uint8_t crew, bool ctrl, bool left) {
    CEGUI::RadioButtonEx* button = GetCrewButton(crew);
    if (!left || !button) return;
    Filters& filters = m_window.GetFilters();
    // With crew 2 shown, a ctrl click on crew 3 shows both, and a plain click shows crew 3 alone.
    if (ctrl) {
        filters.crewShown[crew] = Selected(button);
        // Switching a crew off leaves the data buttons alone; only showing a crew clears them
        // below.
        if (!Selected(button)) return Finish();
    } else {
        Select(button, true);
        filters.crewShown[crew] = true;
        SetInfo("_2123");
        for (auto& [other, otherButton] : m_crewButtons) {
            if (other == crew) continue;
            Select(otherButton, false);
            filters.crewShown[other] = false;
        }
    }
    // The pairs are copies, but their pointers still lead to the window's own flags, so the
    // filters really change.
    for (auto [candidate, flag] : {std::pair{m_advisors, &filters.advisors}, std::pair{m_crews, &filters.allCrews},
                                   std::pair{m_career, &filters.career}}) {
        Select(candidate, false);
        *flag = false;
    }
    Finish();
}

void OrganizationWindow::ControlBar::UpdateFilterButtons() {
    if (m_career) m_career->setVisible(true);
    if (m_crews) m_crews->setVisible(true);
    bool someCrew = false;
    for (const auto& [crew, button] : m_crewButtons) someCrew = someCrew || button->isSelected();
    // The type filters only make sense for crew columns, so they show when all crews or at least
    // one crew is selected. The orders filter stays hidden in every case.
    const bool filters = Selected(m_crews) || someCrew;
    for (int32_t type = Workers; type <= Bonuses; ++type)
        if (m_filters[type]) m_filters[type]->setVisible(filters);
    if (m_filters[Orders]) m_filters[Orders]->setVisible(false);
    // Selected filter buttons count here even while they are invisible. With advisors alone and
    // none of these three filters selected, the catalogue button disappears.
    const bool catalog = Selected(m_filters[Workers]) || Selected(m_filters[Vehicles]) ||
                         Selected(m_filters[Bonuses]) || Selected(m_crews) || Selected(m_career) || someCrew;
    if (m_catalog) m_catalog->setVisible(catalog);
}

void OrganizationWindow::ControlBar::AddCrewButton(uint8_t crew) {
    // Makes repeated calls harmless: crew 0 and a crew that already has a button are ignored.
    if (crew == 0 || GetCrewButton(crew)) return;
    Tarnwick::GUIWidgetHandler& widgets = Tarnwick::GUIWidgetHandler::GetInstance();
    auto* button = dynamic_cast<CEGUI::RadioButtonEx*>(
        widgets.CreateWidget("TambleLook/RadioButton", CrewButtonPrefix + std::to_string(crew)));
    if (!button) return;
    // Offsetting the group by the crew number keeps the crews from excluding each other, so ctrl
    // can select several.
    button->setGroupID(CrewButtonGroup + crew);
    if (CrewManagement* crews = m_window.GetServices().crews)
        if (Crew* model = crews->FindCrew(crew)) AddImage(button, model->GetIconName());
    // Crew buttons copy the career button's size, and PlaceCrewButtons spaces them by that same
    // button's width.
    if (m_career) button->setSize(m_career->getSize());
    button->setManualUnselectionEnabled(true);
    button->setSelected(false);
    AddConnection(button->subscribeEvent(CEGUI::Window::EventMouseClick,
                                         CEGUI::Event::Subscriber(&ControlBar::OnCrewButtonClicked, this)));
    // Entered in the map before placing, since PlaceCrewButtons goes through the map and would
    // otherwise miss the new button.
    m_crewButtons[crew] = button;
    if (m_crewPanel) m_crewPanel->addChild(button);
    PlaceCrewButtons();
}

void OrganizationWindow::ControlBar::RemoveCrewButton(uint8_t crew) {
    CEGUI::RadioButtonEx* button = GetCrewButton(crew);
    if (!button) return;
    if (CEGUI::Window* parent = button->getParent()) parent->removeChild(button);
    Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(button, true);
    m_crewButtons.erase(crew);
    // Closes the gap the removed button left in the row.
    PlaceCrewButtons();
}

void OrganizationWindow::ControlBar::PlaceCrewButtons() {
    const float width = m_career ? m_career->getPixelSize().d_width : 0.0f;
    // Positions are in pixels and the first three slots stay free. With a career button 40 wide,
    // crew buttons stand at 135, 180, 225 and so on, 5 pixels apart.
    int slot = 3;
    for (auto& [crew, button] : m_crewButtons)
        button->setPosition(CEGUI::UVector2(CEGUI::UDim(0, float(slot++) * (width + 5.0f)), CEGUI::UDim(0, 0)));
}

void OrganizationWindow::ControlBar::SetAllCrewButtons(bool selected, bool fire) {
    for (auto& [crew, button] : m_crewButtons) {
        if (fire) {
            button->setSelected(selected);
        } else {
            // Muting holds back the button's events during the change, so nobody listening takes
            // it for a user's choice. The crewShown flag is written either way.
            button->setMutedState(true);
            button->setSelected(selected);
            button->setMutedState(false);
        }
        m_window.GetFilters().crewShown[crew] = selected;
    }
}

void OrganizationWindow::ControlBar::ResizePanels() {
    if (!m_panel || !m_dataPanel || !m_crewPanel) return;
    const float width = m_panel->getPixelSize().d_width;
    // The data panel must be sized first, because the crew panel's width is taken from it. With a
    // panel of 800, a data offset of 100 and a crew offset of 50, they become 695 and 640 wide.
    m_dataPanel->setWidth(CEGUI::UDim(0, width - m_dataPanel->getPosition().d_x.d_offset - 5.0f));
    m_crewPanel->setWidth(CEGUI::UDim(
        0, m_dataPanel->getPixelSize().d_width - m_crewPanel->getPosition().d_x.d_offset - 5.0f));
}

void OrganizationWindow::ControlBar::Click(CEGUI::RadioButtonEx* button) {
    if (!button) return;
    // Selected before the call because ClickCatalog reads the button's state. Filters and data
    // buttons are clicked without ctrl, so each of them clears its rivals.
    Select(button, true);
    if (button == m_catalog) return ClickCatalog();
    for (int32_t type = 0; type < 4; ++type)
        if (button == m_filters[type]) return ClickFilter(type, false);
    ClickDataButton(button, false);
}

void OrganizationWindow::ControlBar::ShowPage(int32_t page) {
    // Per page: catalog, advisors, career, crews, then the four filters; true clicks, false unselects.
    static const std::map<int32_t, std::array<bool, 8>> pages = {
        {0, {true, false, true, false, false, false, false, false}},
        {1, {true, false, false, true, true, false, false, false}},
        {4, {true, true, false, false, false, false, false, false}},
        {6, {true, false, false, true, false, true, false, false}},
    };
    const auto found = pages.find(page);
    // A page not in the table leaves the buttons and filters as they are.
    if (found == pages.end()) return;
    CEGUI::RadioButtonEx* buttons[] = {m_catalog, m_advisors, m_career, m_crews,
                                       m_filters[0], m_filters[1], m_filters[2], m_filters[3]};
    // Each row clicks exactly one data button, and that plain click already clears the flags of
    // the other two. Page 1 clicks catalogue, crews and then the first filter, which leaves only
    // type 0 visible.
    for (size_t i = 0; i < 8; ++i) {
        if (found->second[i])
            Click(buttons[i]);
        else
            Select(buttons[i], false);
    }
    SetAllCrewButtons(false, false);
}

void OrganizationWindow::ControlBar::RestoreButtons() {
    Filters& filters = m_window.GetFilters();
    // Copies: the handlers change the filters as they run.
    const bool flags[] = {filters.catalog, filters.advisors, filters.career, filters.allCrews};
    CEGUI::RadioButtonEx* buttons[] = {m_catalog, m_advisors, m_career, m_crews};
    for (size_t i = 0; i < 4; ++i) {
        if (flags[i])
            Click(buttons[i]);
        else
            Select(buttons[i], false);
    }
    for (int32_t type = 0; type < 4; ++type) {
        if (filters.hiddenTypes.count(type) == 0)
            Click(m_filters[type]);
        else
            Select(m_filters[type], false);
    }
    // Needed when no button was clicked above, since only the clicks apply the filters by
    // themselves.
    m_window.ApplyFilters();
}

void OrganizationWindow::ControlBar::Serialize(Tarnwick::Serializer& s) {
    uint32_t count = uint32_t(m_crewButtons.size());
    s.SerializeInt(count);
    if (!s.IsReading()) {
        for (auto& [crew, button] : m_crewButtons) {
            // Copied into locals because the serializer takes its values by reference and a map
            // key is const.
            uint8_t number = crew;
            bool selected = button->isSelected();
            s.SerializeByte(number);
            s.SerializeByte(selected);
        }
        return;
    }
    // Each entry takes two bytes, the crew number and the selection. The count is checked before
    // the present buttons are destroyed.
    s.RequireCount(count, 2, "crew buttons");
    // Loading replaces the buttons: the old ones are destroyed and the map emptied first, or
    // AddCrewButton would skip every crew that still has one.
    for (auto& [crew, button] : m_crewButtons) {
        if (CEGUI::Window* parent = button->getParent()) parent->removeChild(button);
        Tarnwick::GUIWidgetHandler::GetInstance().DestroyWidget(button, true);
    }
    m_crewButtons.clear();
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t crew = 0;
        bool selected = false;
        // Both bytes are read before the crew number is judged, so an entry that gets no button,
        // such as crew 0, still leaves the next one readable from its start.
        s.SerializeByte(crew);
        s.SerializeByte(selected);
        AddCrewButton(crew);
        if (CEGUI::RadioButtonEx* button = GetCrewButton(crew)) button->setSelected(selected);
    }
}

} // namespace Build
