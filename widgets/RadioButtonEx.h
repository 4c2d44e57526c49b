#pragma once
#include "ButtonEx.h"
#include "TLProperty.h"

namespace CEGUI {

namespace RadioButtonExProperties {

// "GroupID": the group id as integer text.
class GroupID : public TLProperty {
public:
    GroupID();
};

// "ManualUnselection": whether clicking a selected button deselects it.
class ManualUnselection : public TLProperty {
public:
    ManualUnselection();
};

} // namespace RadioButtonExProperties

// An extended button in a numbered group: selecting it deselects the selected
// buttons of the same type and group under the same parent.
class RadioButtonEx : public ButtonEx {
public:
    static const String EventNamespace;          // "RadioButtonEx"
    static const String EventSelectStateChanged; // "SelectStateChanged"

    RadioButtonEx(const String& type, const String& name);
    ~RadioButtonEx() override;

    void initialiseComponents() override;

    void setSelected(bool selected);
    bool isSelected() const { return d_selected; }
    // Changing the group checks no selection.
    void setGroupID(int group) { d_groupID = group; }
    int getGroupID() const { return d_groupID; }
    void setManualUnselectionEnabled(bool enabled) { d_manualUnselection = enabled; }
    bool isManualUnselectionEnabled() const { return d_manualUnselection; }
    void SetPushed(bool pushed);

protected:
    virtual void onSelectStateChanged(WindowEventArgs& e);
    void onMouseButtonUp(MouseEventArgs& e) override;
    // A selected button draws pushed, whatever its state.
    void populateRenderCache() override;

private:
    void addRadioButtonProperties();
    void addRadioButtonEvents();
    void deselectOtherButtonsInGroup();

    bool d_selected;
    bool d_manualUnselection;
    int d_groupID;

    static RadioButtonExProperties::GroupID d_groupIDProperty;
    static RadioButtonExProperties::ManualUnselection d_manualUnselectionProperty;
};

} // namespace CEGUI
