/*
 * Builds the options dialog with GTK 3 and blocks in Run until the handler calls End. Rows are
 * created and measured first, then placed at scaled positions, moved right or down when their
 * contents need room. The handler is called once through OnOpen before the main loop, then from
 * GTK signals during it, and answers through the dialog's other methods. The id maps which those
 * methods search are filled before OnOpen and emptied once the window is destroyed, so outside
 * that span a lookup finds nothing.
 */
#include "OptionsDialog.h"
#include <gtk/gtk.h>
#include <algorithm>
#include <map>
#include <vector>

namespace Platform {

namespace {

// Dialog units to pixels, about what an 8-point font gives.
constexpr double kScaleX = 1.75;
constexpr double kScaleY = 1.9;
// Rounds to the nearest pixel for units of zero or more: 10 units across are 17.5, which gives 18.
int Px(int units, double scale) { return static_cast<int>(units * scale + 0.5); }
// The least room between two controls side by side, in dialog units.
constexpr int Gap = 2;

// The size the widget asks for: its size request, or more when its text needs it.
GtkRequisition NaturalSize(GtkWidget* widget) {
    gtk_widget_show(widget); // hidden widgets ask for nothing
    GtkRequisition minimum, natural;
    gtk_widget_get_preferred_size(widget, &minimum, &natural);
    return natural;
}

class GtkOptionsDialog : public IOptionsDialog {
public:
    int Run(const OptionsDialogLayout& layout, Handler& handler) override {
        if (!gtk_init_check(nullptr, nullptr)) return -1;
        m_handler = &handler;
        // Stays -1 unless End sets another result, so a failed start reports -1 too.
        m_result = -1;
        m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        if (!m_window) return -1;
        gtk_window_set_title(GTK_WINDOW(m_window), layout.title.c_str());
        gtk_window_set_modal(GTK_WINDOW(m_window), TRUE);
        gtk_window_set_resizable(GTK_WINDOW(m_window), FALSE);
        gtk_window_set_position(GTK_WINDOW(m_window), GTK_WIN_POS_CENTER);
        // Like the original dialog, closing the frame does nothing: one of the
        // buttons ends it.
        g_signal_connect(m_window, "delete-event",
                         G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) -> gboolean { return TRUE; }), nullptr);

        GtkWidget* fixed = gtk_fixed_new();
        gtk_container_add(GTK_CONTAINER(m_window), fixed);

        // A missing banner is skipped without notice. The rows take no account of its height:
        // their positions come from the layout alone.
        if (!layout.bannerFile.empty() && g_file_test(layout.bannerFile.c_str(), G_FILE_TEST_IS_REGULAR)) {
            GtkWidget* banner = gtk_image_new_from_file(layout.bannerFile.c_str());
            gtk_fixed_put(GTK_FIXED(fixed), banner, 0, 0);
        }
        // The controls stand where the layout puts them as long as their texts
        // and lists fit: a longer text (the French ones) moves what follows it
        // to the right, a taller list the rows below it down, and the dialog
        // grows to hold them.
        const int gap = Px(Gap, kScaleX);
        // The layout's own size is the lower bound; the steps below only ever raise it.
        int width = Px(layout.width, kScaleX), height = Px(layout.height, kScaleY);
        int listX = Px(140, kScaleX);
        std::vector<GtkWidget*> labels, lists;
        for (const auto& row : layout.rows) {
            GtkWidget* label = gtk_label_new(row.label.c_str());
            gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
            gtk_widget_set_size_request(label, Px(130, kScaleX), Px(10, kScaleY));
            // One column serves all lists, so the widest label decides it, and no list can be
            // placed before every label is measured. A label asks for at least 228 pixels, which
            // gives 18 + 228 + 4 = 250; one of 300 moves the lists to 322.
            listX = std::max(listX, Px(10, kScaleX) + NaturalSize(label).width + gap);
            labels.push_back(label);
            GtkWidget* combo = gtk_combo_box_text_new();
            gtk_widget_set_size_request(combo, Px(150, kScaleX), -1);
            lists.push_back(combo);
            m_lists[row.listId] = combo;
            m_listIds[combo] = row.listId;
            g_signal_connect(combo, "changed", G_CALLBACK(&GtkOptionsDialog::OnChanged), this);
        }
        int shift = 0, bottom = 0;
        for (size_t i = 0; i < layout.rows.size(); ++i) {
            const GtkRequisition list = NaturalSize(lists[i]), label = NaturalSize(labels[i]);
            int y = Px(layout.rows[i].labelY, kScaleY) - 4 + shift;
            // A row that would touch the one above moves down, and shift carries the move on to
            // the later rows. With bottom at 100 and a gap of 4, a row due at 90 goes to 104 and
            // shift grows by 14.
            if (i > 0 && y < bottom + gap) {
                shift += bottom + gap - y;
                y = bottom + gap;
            }
            gtk_fixed_put(GTK_FIXED(fixed), lists[i], listX, y);
            gtk_fixed_put(GTK_FIXED(fixed), labels[i], Px(10, kScaleX),
                          y + std::max(0, (list.height - label.height) / 2));
            bottom = y + std::max(list.height, label.height);
            width = std::max(width, listX + std::max(Px(150, kScaleX), list.width) + Px(10, kScaleX));
        }
        GtkWidget* defaultButton = nullptr;
        // The buttons follow the rows' total shift and also keep clear of the last row, which may
        // itself have grown taller.
        const int buttonY = std::max(Px(layout.buttonY, kScaleY) + shift, bottom + gap);
        int buttonEnd = 0;
        for (const auto& b : layout.buttons) {
            GtkWidget* button = gtk_button_new_with_label(b.text.c_str());
            gtk_widget_set_size_request(button, Px(b.width, kScaleX), Px(15, kScaleY));
            const GtkRequisition size = NaturalSize(button);
            // buttonEnd is 0 only before the first button, which therefore needs no gap. This
            // relies on the layout listing the buttons from left to right.
            const int x = std::max(Px(b.x, kScaleX), buttonEnd ? buttonEnd + gap : 0);
            buttonEnd = x + size.width;
            gtk_fixed_put(GTK_FIXED(fixed), button, x, buttonY);
            height = std::max(height, buttonY + size.height + Px(5, kScaleY));
            g_object_set_data(G_OBJECT(button), "tervane-id", GINT_TO_POINTER(b.id));
            g_signal_connect(button, "clicked", G_CALLBACK(&GtkOptionsDialog::OnClicked), this);
            m_buttons[b.id] = button;
            if (b.isDefault) defaultButton = button;
        }
        width = std::max(width, buttonEnd + Px(10, kScaleX));
        gtk_window_set_default_size(GTK_WINDOW(m_window), width, height);
        // A window that cannot be resized follows what its content asks for, so this request is
        // what holds the computed size.
        gtk_widget_set_size_request(fixed, width, height);
        if (defaultButton) {
            // GTK accepts a widget as the window's default only once it can be one, so this must
            // come first.
            gtk_widget_set_can_default(defaultButton, TRUE);
            gtk_window_set_default(GTK_WINDOW(m_window), defaultButton);
        }

        // Set before OnOpen so that an End called from there is noticed.
        m_running = true;
        handler.OnOpen(*this);
        gtk_widget_show_all(m_window);
        // If OnOpen has already called End, entering the main loop would leave nothing to quit it.
        if (m_running) gtk_main();
        gtk_widget_destroy(m_window);
        m_window = nullptr;
        // Destroying the window destroyed the controls as well, so these pointers must not outlive
        // it.
        m_lists.clear();
        m_listIds.clear();
        m_buttons.clear();
        while (gtk_events_pending()) gtk_main_iteration();
        return m_result;
    }

    void SetListItems(int listId, const std::vector<std::string>& items, int selected) override {
        auto it = m_lists.find(listId);
        if (it == m_lists.end()) return;
        // Clearing the list and choosing an item both emit "changed"; the flag keeps OnChanged
        // from reporting them as the player's choice.
        m_filling = true;
        GtkComboBoxText* combo = GTK_COMBO_BOX_TEXT(it->second);
        gtk_combo_box_text_remove_all(combo);
        for (const auto& item : items) gtk_combo_box_text_append_text(combo, item.c_str());
        gtk_combo_box_set_active(GTK_COMBO_BOX(combo), selected);
        m_filling = false;
    }

    std::string GetSelectedText(int listId) override {
        auto it = m_lists.find(listId);
        if (it == m_lists.end()) return {};
        gchar* text = gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(it->second));
        // GTK returns null when no item is selected, which becomes an empty string here; g_free
        // accepts null.
        std::string result = text ? text : "";
        g_free(text);
        return result;
    }

    void FocusButton(int buttonId) override {
        auto it = m_buttons.find(buttonId);
        if (it != m_buttons.end()) gtk_widget_grab_focus(it->second);
    }

    void End(int result) override {
        m_result = result;
        // Only the first End of a run quits the loop; a later one just replaces the result. The
        // main level is 0 when no loop has been entered, as can be the case in OnOpen, and there
        // is then nothing to quit.
        if (m_running) {
            m_running = false;
            if (gtk_main_level() > 0) gtk_main_quit();
        }
    }

private:
    static void OnChanged(GtkComboBox* combo, gpointer self) {
        auto* dialog = static_cast<GtkOptionsDialog*>(self);
        if (dialog->m_filling || !dialog->m_running) return;
        auto it = dialog->m_listIds.find(GTK_WIDGET(combo));
        if (it != dialog->m_listIds.end()) dialog->m_handler->OnSelectionChanged(*dialog, it->second);
    }
    static void OnClicked(GtkButton* button, gpointer self) {
        auto* dialog = static_cast<GtkOptionsDialog*>(self);
        // Clicks that arrive after End are dropped, so the handler hears nothing more once it has
        // ended the dialog.
        if (!dialog->m_running) return;
        int id = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "tervane-id"));
        dialog->m_handler->OnButton(*dialog, id);
    }

    // Borrowed from Run's caller; it must stay alive until Run returns.
    Handler* m_handler = nullptr;
    GtkWidget* m_window = nullptr;
    std::map<int, GtkWidget*> m_lists;
    // The reverse of m_lists, so that OnChanged can get from the widget to its list id.
    std::map<GtkWidget*, int> m_listIds;
    std::map<int, GtkWidget*> m_buttons;
    bool m_filling = false;
    bool m_running = false;
    int m_result = -1;
};

} // namespace

std::unique_ptr<IOptionsDialog> CreateGtkOptionsDialog() { return std::make_unique<GtkOptionsDialog>(); }

} // namespace Platform
