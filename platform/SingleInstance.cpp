#include "SingleInstance.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {
// A folder of ours that no one else can write to.
bool IsPrivateFolder(const std::string& path) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 022) == 0;
}
} // namespace

std::string SingleInstance::SegmentName(const std::string& name) {
    std::string segment = "/" + name + "-" + std::to_string(geteuid());
    // One instance per user runtime folder: /run/user/<uid> for every session
    // of a user, a folder of its own for a test.
    std::string folder = RuntimeFolder();
    if (!folder.empty()) {
        uint32_t hash = 2166136261u; // FNV-1a
        for (unsigned char c : folder) hash = (hash ^ c) * 16777619u;
        char text[16];
        std::snprintf(text, sizeof text, "-%08x", hash);
        segment += text;
    }
    return segment;
}

std::string SingleInstance::RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/' && IsPrivateFolder(runtime)) return runtime;
    std::string fallback = "/tmp/tervane-" + std::to_string(geteuid());
    if (mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
    return IsPrivateFolder(fallback) ? fallback : std::string();
}

SingleInstance::SingleInstance(const std::string& name, const std::string& commandLine) {
    std::string folder = RuntimeFolder();
    if (!folder.empty()) m_wakePath = folder + "/" + name + ".wake";
    m_segmentName = SegmentName(name);
    m_segment = shm_open(m_segmentName.c_str(), O_RDWR | O_CREAT, 0600);
    if (m_segment < 0) return; // no guard: run as the first instance
    struct stat info;
    if (fstat(m_segment, &info) != 0 || info.st_uid != geteuid() || (info.st_mode & 077) != 0) {
        // Not a segment of ours alone: neither trust it nor write to it.
        close(m_segment);
        m_segment = -1;
        return;
    }
    if (flock(m_segment, LOCK_EX | LOCK_NB) == 0) {
        m_locked = true;
        BecomeFirst();
        return;
    }
    if (errno != EWOULDBLOCK) return;
    m_first = false;
    // A running instance that has not sized its segment yet has no view to write through.
    if (info.st_size != static_cast<off_t>(RecordSize)) return;
    void* view = mmap(nullptr, RecordSize, PROT_READ | PROT_WRITE, MAP_SHARED, m_segment, 0);
    if (view == MAP_FAILED) return;
    m_view = static_cast<unsigned char*>(view);
    HandOver(commandLine);
}

void SingleInstance::BecomeFirst() {
    // New, or left by an instance that ended without releasing it: take it over.
    if (ftruncate(m_segment, RecordSize) != 0) return;
    void* view = mmap(nullptr, RecordSize, PROT_READ | PROT_WRITE, MAP_SHARED, m_segment, 0);
    if (view == MAP_FAILED) return;
    m_view = static_cast<unsigned char*>(view);
    uint32_t pid = static_cast<uint32_t>(getpid());
    for (int i = 0; i < 4; ++i) m_view[i] = static_cast<unsigned char>(pid >> (8 * i));
    m_view[4] = 0;

    const std::string& path = m_wakePath;
    if (path.empty()) return;
    struct stat info;
    if (lstat(path.c_str(), &info) == 0 && !(S_ISFIFO(info.st_mode) && info.st_uid == geteuid())) unlink(path.c_str());
    if (mkfifo(path.c_str(), 0600) != 0 && errno != EEXIST) return;
    // Read and write: the FIFO never reports end of file when writers come and go.
    m_wake = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
}

void SingleInstance::HandOver(const std::string& commandLine) {
    size_t length = std::min(commandLine.size(), CommandLineSize - 1);
    std::memcpy(m_view + 4, commandLine.data(), length);
    m_view[4 + length] = 0;

    const std::string& path = m_wakePath;
    if (path.empty()) return;
    // No reader (a stale FIFO) makes the open fail; the hand-over then just waits in the segment.
    int wake = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (wake < 0) return;
    struct stat info;
    if (fstat(wake, &info) == 0 && S_ISFIFO(info.st_mode) && info.st_uid == geteuid()) {
        const char byte = 1;
        ssize_t written = write(wake, &byte, 1);
        (void)written; // a full FIFO already holds a wake-up
    }
    close(wake);
}

bool SingleInstance::TakeHandOver(std::string& commandLine) {
    if (!m_first || m_wake < 0 || !m_view) return false;
    char buffer[64];
    bool woken = false;
    while (read(m_wake, buffer, sizeof buffer) > 0) woken = true;
    if (!woken) return false;
    const char* text = reinterpret_cast<const char*>(m_view + 4);
    commandLine.assign(text, strnlen(text, CommandLineSize - 1));
    return true;
}

SingleInstance::~SingleInstance() {
    if (m_wake >= 0) {
        // Before the lock goes: the next running instance makes its own FIFO.
        unlink(m_wakePath.c_str());
        close(m_wake);
    }
    if (m_view) munmap(m_view, RecordSize);
    // Removed while still locked; a segment left by a crash is taken over by the next start.
    if (m_locked) shm_unlink(m_segmentName.c_str());
    // Closing releases the lock.
    if (m_segment >= 0) close(m_segment);
}

} // namespace Platform
