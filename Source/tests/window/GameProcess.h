#pragma once
#include "TestFiles.h"
#include <filesystem>
#include <csignal>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

// Runs the real game program for window tests: on an X server of its own, in
// a working folder of its own that links to the repository's data, with
// dialogs headless and sound going to a WAV file.
namespace GameTests {

// A private Xvfb server, stopped by its pid.
class PrivateDisplay {
public:
    PrivateDisplay() { Start(); }
    ~PrivateDisplay() { Stop(SIGTERM); }
    const std::string& Name() const { return m_name; } // ":N", empty when it did not start
    void Start();
    // Ends the server with the signal, as a crash or a closed session would.
    void Stop(int signal);

private:
    pid_t m_pid = -1;
    std::string m_name;
};

// The one server of the tests that run the game in their own process, made on
// first use: it outlives the engine's singletons, which let the display go at exit.
PrivateDisplay& InProcessDisplay();

// A game working folder: plugins.cfg and Data/* linked from the repository,
// Data/Configuration copied but for the settings, which are the tests' own
// (the game writes them back at exit, also in the checkout), and the locale
// folders asked for.
struct FolderOptions {
    std::set<std::string> locales = {"1033", "1036"};
    // Files written into the folder instead of the repository's: relative path -> contents.
    std::vector<std::pair<std::string, std::string>> overrides;
    bool plugins = true;
};
std::filesystem::path MakeGameFolder(const std::string& name, const FolderOptions& options = {});
// The settings every game folder starts with.
std::filesystem::path SettingsFixture();

class GameProcess {
public:
    GameProcess(const std::filesystem::path& folder, const std::string& display, const std::vector<std::string>& args);
    ~GameProcess(); // kills a game still running
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Waits for the exit; false on time-out. The exit status and what the
    // program wrote to stderr are kept.
    bool WaitForExit(double seconds);
    // The exit status, or minus the signal that ended the program.
    int ExitStatus() const { return m_status; }
    bool ExitedNormally() const { return m_exited && m_normal; }
    std::string Stderr() const;
    pid_t Pid() const { return m_pid; }

private:
    std::filesystem::path m_folder;
    pid_t m_pid = -1;
    int m_status = -1;
    bool m_exited = false;
    bool m_normal = false;
    std::string m_stderrFile;
};

// X helpers on a display (xdotool, ImageMagick).
std::vector<std::string> FindWindows(const std::string& display, const std::string& title);
// Waits until a window of that title is visible; false on time-out.
bool WaitForWindow(const std::string& display, const std::string& title, double seconds);
void MoveMouse(const std::string& display, int x, int y);
void Click(const std::string& display, int x, int y);
// Focuses the window of that title and types the keys (xdotool key names: "Print", "Escape").
void PressKeys(const std::string& display, const std::string& title, const std::string& keys);
// Holds the key down for that long, then lets it go.
void HoldKey(const std::string& display, const std::string& title, const std::string& key, double seconds);
void Screenshot(const std::string& display, const std::filesystem::path& file);
// The part of an image at (x, y) of size w x h, written to `out`.
void Crop(const std::filesystem::path& in, int x, int y, int w, int h, const std::filesystem::path& out);
// Number of pixels that differ by more than the fuzz.
long DifferingPixels(const std::filesystem::path& a, const std::filesystem::path& b, int fuzzPercent = 0);
// Number of pixels within the fuzz of a colour ("#rrggbb").
long PixelsNear(const std::filesystem::path& file, const std::string& colour, int fuzzPercent);
// Number of distinct colours.
long ColourCount(const std::filesystem::path& file);
// Largest absolute 16-bit sample of a PCM WAV file; -1 when there is none.
int PeakOfWav(const std::filesystem::path& file);
using TestFiles::ReadFile;
void Sleep(double seconds);
// Polls the condition every 100 ms until it holds or the time is up.
template <typename F>
bool WaitUntil(F&& condition, double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
        if (condition()) return true;
        Sleep(0.1);
    }
    return condition();
}

} // namespace GameTests
