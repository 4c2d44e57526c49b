/*
 * Starts and stops a private Xvfb server and the game as child processes, and drives and measures
 * the game from outside through command-line tools. A test builds a folder with MakeGameFolder and
 * starts a GameProcess on it with the display's name, and the same name then selects the server
 * for the xdotool and screenshot helpers. The pid members carry the state: a child is reaped once,
 * after which its pid is no longer used. The pictures and the WAV file are judged last, by pixel
 * counts and by the loudest sample.
 */
#include "GameProcess.h"
#include "Core/Shell/SingleInstanceGuard.h"
#include "SingleInstance.h"
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace GameTests {

namespace {
// Only what the command writes to stdout comes back, so callers that need stderr redirect it. The
// exit status is dropped, and a pipe that can't be opened gives an empty string.
std::string Capture(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
    return output;
}
// The assignment holds for a single shell command, so a line that chains two with && needs the
// prefix twice.
std::string Env(const std::string& display) { return "DISPLAY=" + display + " "; }
} // namespace

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

void PrivateDisplay::Start() {
    if (m_pid > 0) return;
    m_name.clear();
    int fds[2];
    if (pipe(fds) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
        close(fds[0]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::string fd = std::to_string(fds[1]);
        // The pipe's write end stays open across exec, and its number is passed as text so that
        // the server can report on it.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // Without closing the parent's own write end, read would never see end of file if the server
    // died before reporting, and would block.
    close(fds[1]);
    if (m_pid < 0) return;
    std::string number;
    char c;
    // -displayfd writes the display number and a newline once the server is up.
    for (int waited = 0; waited < 200; ++waited) {
        ssize_t n = read(fds[0], &c, 1);
        if (n == 1) {
            if (c == '\n') break;
            number += c;
        } else if (n == 0) {
            break;
        }
    }
    close(fds[0]);
    if (!number.empty()) m_name = ":" + number;
}

void PrivateDisplay::Stop(int signal) {
    if (m_pid > 0) {
        kill(m_pid, signal);
        int status;
        // Reaping makes the stop synchronous: the server is gone on return. The reset pid then
        // lets Start run again and makes a second Stop do nothing.
        waitpid(m_pid, &status, 0);
    }
    m_pid = -1;
}

PrivateDisplay& InProcessDisplay() {
    static PrivateDisplay* display = nullptr;
    if (!display) {
        display = new PrivateDisplay();
        // Exit handlers and static destructors run in reverse order of registration, so statics
        // constructed after this first call are destroyed while the server is still up.
        std::atexit([] { delete display; });
    }
    return *display;
}

fs::path SettingsFixture() { return fs::path(SOURCE_ROOT) / "Source/tests/window/fixtures/Settings.xml"; }

fs::path MakeGameFolder(const std::string& name, const FolderOptions& options) {
    const fs::path source = SOURCE_ROOT;
    fs::path folder = fs::current_path() / name;
    // Tests of one process share folder names: each starts on a fresh folder.
    fs::remove_all(folder);
    fs::create_directories(folder / "Data");
    if (options.plugins) fs::create_symlink(source / "plugins.cfg", folder / "plugins.cfg");
    for (const auto& entry : fs::directory_iterator(source / "Data")) {
        const std::string leaf = entry.path().filename().string();
        // The saves are the test's own: the game makes its folder.
        if (leaf == "Configuration" || leaf == "Interface" || leaf == "Savegame") continue;
        fs::create_directory_symlink(entry.path(), folder / "Data" / leaf);
    }
    fs::copy(source / "Data/Configuration", folder / "Data/Configuration", fs::copy_options::recursive);
    // The tutorials' start saves come with the game.
    fs::create_directories(folder / "Data/Savegame");
    for (const auto& entry : fs::directory_iterator(source / "Data/Savegame"))
        if (entry.path().extension() == ".tut")
            fs::copy_file(entry.path(), folder / "Data/Savegame" / entry.path().filename());
    // The recursive copy has already brought the checkout's Settings.xml, so without
    // overwrite_existing this copy would throw.
    fs::copy_file(SettingsFixture(), folder / "Data/Configuration/Settings.xml", fs::copy_options::overwrite_existing);
    // Interface entries one by one, so that a test can replace one of them.
    fs::create_directories(folder / "Data/Interface");
    for (const auto& entry : fs::directory_iterator(source / "Data/Interface"))
        fs::create_symlink(entry.path(), folder / "Data/Interface" / entry.path().filename());
    for (const std::string& locale : options.locales)
        if (fs::exists(source / locale)) fs::create_directory_symlink(source / locale, folder / locale);
    for (const auto& [path, contents] : options.overrides) {
        fs::path target = folder / path;
        // The target may be a link into the repository. Opening it for writing would follow the
        // link and change the checkout's file, so the link goes first. Overrides must therefore
        // name entries that are copied or linked singly, such as Data/Interface/MainMenu.layout,
        // not files below a linked directory.
        fs::remove(target);
        fs::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << contents;
    }
    // The game's runtime folder (single-instance hand-over) and its sound output.
    fs::create_directory(folder / "run");
    fs::permissions(folder / "run", fs::perms::owner_all);
    // The samples are 16-bit because PeakOfWav reads them so, and dithering is off because its
    // noise would keep a silent game from measuring exactly 0.
    std::ofstream(folder / "alsoft.conf")
        << "[general]\ndrivers=wave\nsample-type=int16\nchannels=stereo\ndither=false\n[wave]\nfile="
        << (folder / "sound.wav").string() << "\n";
    return folder;
}

GameProcess::GameProcess(const fs::path& folder, const std::string& display, const std::vector<std::string>& args)
    : m_folder(folder), m_stderrFile((folder / ("stderr-" + std::to_string(std::rand()) + ".txt")).string()) {
    // The parent returns at once with the pid. The child never leaves this constructor: it ends in
    // execv or _exit, which skips the exit handlers inherited from the test process.
    m_pid = fork();
    if (m_pid != 0) return;
    // The folder has to be absolute, as MakeGameFolder returns it, because the paths built from it
    // below are used after this change of directory.
    if (chdir(folder.c_str()) != 0) _exit(126);
    int err = open(m_stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) dup2(err, 2);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("TERVANE_HEADLESS_DIALOGS", "1", 1);
    setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
    setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    std::vector<char*> argv;
    std::string program = GAME_PROGRAM;
    argv.push_back(program.data());
    // execv wants writable character pointers. The copies are complete before their addresses are
    // taken and live until the exec.
    std::vector<std::string> copies = args;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

GameProcess::~GameProcess() {
    // A game already reaped by WaitForExit is left alone, since the system may have given its pid
    // to another process.
    if (m_pid > 0 && !m_exited) {
        kill(m_pid, SIGKILL);
        int status;
        waitpid(m_pid, &status, 0);
        // A killed game leaves its single-instance segment behind.
        std::string saved = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        // The segment's name is asked for under the same runtime folder the child was given, then
        // the test process gets its own value back.
        setenv("XDG_RUNTIME_DIR", (m_folder / "run").c_str(), 1);
        shm_unlink(Platform::SingleInstance::SegmentName(Build::SingleInstanceGuard::Name).c_str());
        if (saved.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    }
}

bool GameProcess::WaitForExit(double seconds) {
    if (m_exited) return true;
    return WaitUntil(
        [this] {
            int status = 0;
            // WNOHANG returns 0 while the game runs, which keeps WaitUntil polling. The successful
            // call reaps the child, so m_exited must stop later calls from waiting on it again.
            pid_t done = waitpid(m_pid, &status, WNOHANG);
            if (done != m_pid) return false;
            m_exited = true;
            m_normal = WIFEXITED(status);
            // An exit with status 3 is kept as 3, an end by SIGKILL as -9.
            m_status = m_normal ? WEXITSTATUS(status) : -WTERMSIG(status);
            return true;
        },
        seconds);
}

std::string GameProcess::Stderr() const { return ReadFile(m_stderrFile); }

std::vector<std::string> FindWindows(const std::string& display, const std::string& title) {
    // xdotool reads the name as a regular expression. The anchors demand the whole title, and
    // special characters in it act as a pattern.
    std::istringstream out(Capture(Env(display) + "xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null"));
    std::vector<std::string> ids;
    for (std::string id; out >> id;) ids.push_back(id);
    return ids;
}

bool WaitForWindow(const std::string& display, const std::string& title, double seconds) {
    return WaitUntil([&] { return !FindWindows(display, title).empty(); }, seconds);
}

void MoveMouse(const std::string& display, int x, int y) {
    std::system((Env(display) + "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y)).c_str());
}

void Click(const std::string& display, int x, int y) {
    // Moves first and lets a few frames see the pointer over the button.
    MoveMouse(display, x, y - 2);
    Sleep(0.3);
    MoveMouse(display, x, y);
    Sleep(0.3);
    // Press and release are separate commands 0.2 s apart, so the button is held for a while. A
    // whole click takes at least 1.1 s.
    std::system((Env(display) + "xdotool mousedown 1").c_str());
    Sleep(0.2);
    std::system((Env(display) + "xdotool mouseup 1").c_str());
    Sleep(0.3);
}

void PressKeys(const std::string& display, const std::string& title, const std::string& keys) {
    std::vector<std::string> windows = FindWindows(display, title);
    // Without such a window nothing is sent and nothing is reported; the caller notices only by
    // the missing effect.
    if (windows.empty()) return;
    std::system((Env(display) + "xdotool windowfocus --sync " + windows.front() + " && " + Env(display) +
                 "xdotool key --delay 100 " + keys)
                    .c_str());
    Sleep(0.3);
}

void HoldKey(const std::string& display, const std::string& title, const std::string& key, double seconds) {
    std::vector<std::string> windows = FindWindows(display, title);
    if (windows.empty()) return;
    std::system((Env(display) + "xdotool windowfocus --sync " + windows.front() + " keydown " + key).c_str());
    Sleep(seconds);
    std::system((Env(display) + "xdotool keyup " + key).c_str());
    Sleep(0.3);
}

void Screenshot(const std::string& display, const fs::path& file) {
    std::system((Env(display) + "import -window root '" + file.string() + "'").c_str());
}

void Crop(const fs::path& in, int x, int y, int w, int h, const fs::path& out) {
    const std::string geometry =
        std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" + std::to_string(y);
    // A 200 by 30 piece at (5, 10) is asked for as 200x30+5+10. The +repage drops the offset,
    // leaving a plain image of the piece's size.
    std::system(("convert '" + in.string() + "' -crop " + geometry + " +repage '" + out.string() + "'").c_str());
}

long DifferingPixels(const fs::path& a, const fs::path& b, int fuzzPercent) {
    // ImageMagick prints the count on stderr; exit status 1 only says they differ.
    std::string out = Capture("compare -metric AE -fuzz " + std::to_string(fuzzPercent) + "% '" + a.string() + "' '" +
                              b.string() + "' null: 2>&1");
    // Parsing stops at the first character that is not part of a number, and output that starts
    // with none counts as 0.
    return std::atol(out.c_str());
}

// Counts by difference: a copy painted wholly in the colour is compared with the picture, and what
// does not differ is near. With 786432 pixels, of which 686432 differ, the result is 100000. The
// painted copy stays beside the picture, level_solid.png for level.png.
long PixelsNear(const fs::path& file, const std::string& colour, int fuzzPercent) {
    fs::path solid = file;
    solid.replace_filename(file.stem().string() + "_solid.png");
    std::system(
        ("convert '" + file.string() + "' -fill '" + colour + "' -colorize 100 '" + solid.string() + "'").c_str());
    const long total = std::atol(Capture("identify -format '%[fx:w*h]' '" + file.string() + "' 2>/dev/null").c_str());
    return total - DifferingPixels(file, solid, fuzzPercent);
}

long ColourCount(const fs::path& file) {
    return std::atol(Capture("identify -format %k '" + file.string() + "' 2>/dev/null").c_str());
}

int PeakOfWav(const fs::path& file) {
    std::string bytes = ReadFile(file);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0) return -1;
    // Walk the chunks to "data"; the writer may leave its size unset while running.
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (bytes.compare(at, 4, "data") == 0) {
            at += 8;
            int peak = 0;
            // The chunk's size is ignored and samples are read to the end of the file. Silence
            // gives 0, distinct from the -1 for a file without data.
            for (; at + 2 <= bytes.size(); at += 2) {
                int16_t sample;
                std::memcpy(&sample, bytes.data() + at, 2);
                peak = std::max(peak, std::abs(int(sample)));
            }
            return peak;
        }
        // Skips the chunk's 8-byte header and its contents: a 16-byte chunk at 12 leads to 36.
        at += 8 + size;
    }
    return -1;
}

} // namespace GameTests
