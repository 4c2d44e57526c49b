#pragma once
#include <CEGUI/Event.h>
#include <CEGUI/EventArgs.h>
#include <cstdint>
#include <string>
#include <vector>

namespace CEGUI {
class RadioButtonEx;
class Window;
} // namespace CEGUI

namespace Build {

class AdvisorElementBuildingSiteWorkFacility;

// One product of a plant in the building-site advisor: its material, its
// picture and title, and five radio buttons for the share of the plant's
// production it takes (0% to 100%). The share is the buttons' state. It owns
// its root window, given back to the widget handler, kept, when it goes.
class OutputElement {
public:
    static constexpr const char* Layout = "buildingSiteLayouts/workFacilityOutput.layout";
    static constexpr int ShareSteps = 5;

    OutputElement(AdvisorElementBuildingSiteWorkFacility* owner, int32_t materialType);
    ~OutputElement();
    OutputElement(const OutputElement&) = delete;
    OutputElement& operator=(const OutputElement&) = delete;

    // A quarter of the index of the first selected button.
    float GetShare() const;
    // Selects the button of the share's quarters, toward zero.
    void SetShare(float share);
    int32_t GetMaterialType() const { return m_material; }
    const std::string& GetName() const { return m_name; }
    CEGUI::Window* GetRootWindow() const { return m_root; }
    CEGUI::RadioButtonEx* GetShareButton(int index) const { return m_buttons[size_t(index)]; }

private:
    void CreateWidgets();
    bool OnShareClicked(const CEGUI::EventArgs& args);

    std::vector<CEGUI::Event::Connection> m_connections;
    AdvisorElementBuildingSiteWorkFacility* m_owner;
    std::string m_name;
    int32_t m_material;
    CEGUI::Window* m_root = nullptr;
    std::vector<CEGUI::RadioButtonEx*> m_buttons;
};

} // namespace Build
