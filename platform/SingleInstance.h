#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

// Keeps a second copy of a program from running beside the first, per user.
//
// A shared segment of RecordSize bytes, mode 0600, named after the given name,
// the user and the user's runtime folder: offset 0 holds the running instance's process id (32 bits,
// little-endian), offset 4 a command line handed over by a later instance
// (NUL-terminated, at most CommandLineSize - 1 characters). The running
// instance holds a lock on the segment, so a segment left by a crashed
// instance is found unlocked and taken over. A later instance writes its
// command line into the segment and wakes the running one through a FIFO in
// the user's runtime folder; nothing is sent that could end the running
// process, and the running instance collects the hand-over on its own thread.
class SingleInstance {
public:
    static constexpr size_t RecordSize = 2052;
    static constexpr size_t CommandLineSize = 2048;

    SingleInstance(const std::string& name, const std::string& commandLine);
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance();

    // True when no other instance of this user holds the segment. Also true
    // when the segment could not be made or trusted: the guard then guards nothing.
    bool IsFirstInstance() const { return m_first; }
    bool HasView() const { return m_view != nullptr; }

    // Running instance: true, with the handed-over command line, when a later
    // instance has started since the last call. Never blocks.
    bool TakeHandOver(std::string& commandLine);

    // The segment's name for shm_open: the name, the user and the user's
    // runtime folder. The runtime folder is $XDG_RUNTIME_DIR, or a private
    // folder under /tmp; empty when neither can be trusted.
    static std::string SegmentName(const std::string& name);
    static std::string RuntimeFolder();

private:
    void BecomeFirst();
    void HandOver(const std::string& commandLine);

    std::string m_segmentName;
    std::string m_wakePath; // empty without a private runtime folder
    bool m_locked = false;
    bool m_first = true;
    int m_segment = -1;
    unsigned char* m_view = nullptr;
    int m_wake = -1; // read end of the wake-up FIFO, running instance only
};

} // namespace Platform
