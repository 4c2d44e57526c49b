/*
 * Sends each message to the log sink, then either prints it to stderr or runs a modal GTK box
 * until it is closed. The headless flag and the sink are process-wide and unguarded, so set them
 * before other threads show messages.
 */
#include "MessageBox.h"
#include <cstdio>
#include <cstdlib>
#include <gtk/gtk.h>

namespace Platform {

namespace {
bool g_headless = false;
MessageBox::LogSink g_sink;

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}
} // namespace

void MessageBox::SetHeadless(bool headless) { g_headless = headless; }

bool MessageBox::IsHeadless() {
    const char* env = std::getenv("TERVANE_HEADLESS_DIALOGS");
    // The variable counts as set unless it is empty or starts with '0': "1" turns headless mode
    // on, "0" does not.
    return g_headless || (env && *env && *env != '0') || !HasDisplay();
}

void MessageBox::SetLogSink(LogSink sink) { g_sink = std::move(sink); }

std::string MessageBox::Compose(const std::string& title, const std::string& text) { return title + ": " + text; }

void MessageBox::Show(const std::string& title, const std::string& text, Kind kind) {
    std::string line = Compose(title, text);
    if (g_sink) g_sink(line);
    // GTK is not touched in headless mode; a display that is named but cannot be opened also falls
    // back to stderr.
    if (IsHeadless() || !gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        return;
    }
    GtkMessageType type = kind == Kind::Error     ? GTK_MESSAGE_ERROR
                          : kind == Kind::Warning ? GTK_MESSAGE_WARNING
                                                  : GTK_MESSAGE_INFO;
    // The text goes through "%s" so that a percent sign in it is not read as a format.
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, type, GTK_BUTTONS_OK, "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    while (gtk_events_pending()) gtk_main_iteration();
}

} // namespace Platform
