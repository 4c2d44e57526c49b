#pragma once
#include <cstdint>
#include "ButtonEx.h"
#include "WidgetDropDownList.h"

namespace CEGUI {

// A combo box on the drop-down list: a framed field showing the selected
// item, a drop-down button at its right and the list that opens below it.
// The selection is an index of the list, or none.
class WidgetDropDownListbox : public Window, public TLLook {
public:
    static const String EventSelectionChanged; // "SelectedWidgetChanged", fired when the player chooses an item
    static const int NoSelection;              // -1

    WidgetDropDownListbox(const String& type, const String& name);
    ~WidgetDropDownListbox() override;

    void initialiseComponents() override;

    // The first item of an empty list box becomes the selection.
    void AddItem(const String& key, const String& text, const String& tooltip, const String& imageset,
                 const String& image);
    void Clear();
    size_t GetItemCount() const;
    void SetVisibilityLimits(unsigned maximum, unsigned minimum);
    // Fires no event; std::out_of_range beyond the items.
    void SetSelectedItem(size_t index);
    // Null with no selection.
    const WidgetDropDownList::Item* GetSelectedItem() const;
    int getSelectedIndex() const { return d_selected; }
    ButtonEx* getButton() const { return d_button; }
    WidgetDropDownList* getDropList() const { return d_list; }

    bool OnClick(const EventArgs& e);
    bool ShowDropList(const EventArgs& e);
    bool HideDropList(const EventArgs& e);
    bool OnListClicked(const EventArgs& e);

    void drawLook() override;

protected:
    virtual TLFrame InitialiseFrame() = 0;
    virtual ButtonEx* CreateDropDownButton() = 0;
    virtual WidgetDropDownList* CreateDropDownList() = 0;
    void onSized(ElementEventArgs& e) override;

    TLFrame d_frame;
    // The field's fill and its colour, the look's.
    const Image* d_fieldFill;
    Colour d_fieldColour = Colour(1, 1, 1);

private:
    ButtonEx* d_button;
    WidgetDropDownList* d_list;
    int d_selected;
};

} // namespace CEGUI
