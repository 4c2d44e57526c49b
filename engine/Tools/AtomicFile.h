#pragma once
#include <functional>
#include <string>

namespace Tarnwick {

class Stream;

// Writes a file of the player's (settings, saves, profiles, key bindings) so
// that a crash, a kill or a full disk at any moment leaves either the old file
// or the whole new one, never a cut one: the stream writes a temporary file
// beside the target, which is flushed, synced and then renamed over it.
class AtomicFile {
public:
    // A link is followed: the file it names is the one replaced.
    explicit AtomicFile(const std::string& target);
    // Without Commit the temporary file goes and the target stays as it was.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // The name to open the writing stream on.
    const std::string& GetTemporaryName() const { return m_temporary; }
    const std::string& GetTarget() const { return m_target; }
    // Flushes, syncs and closes the stream (its own Close), then puts the
    // temporary file in the target's place. Throws Stream::FileError.
    void Commit(Stream& stream);

    // Opens a stream on the temporary file, lets `write` fill it and commits.
    static void Write(const std::string& target, const std::function<void(Stream&)>& write);

private:
    std::string m_target;
    std::string m_temporary;
    bool m_committed = false;
};

} // namespace Tarnwick
