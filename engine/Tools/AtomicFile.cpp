#include "Tools/AtomicFile.h"
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include "Tools/Stream.h"

namespace fs = std::filesystem;

namespace Tarnwick {

namespace {
std::string ResolveLinks(const std::string& target) {
    std::error_code ec;
    if (!fs::is_symlink(target, ec)) return target;
    fs::path resolved = fs::weakly_canonical(target, ec);
    return ec ? target : resolved.string();
}

// The rename is only durable once the folder that holds the name is synced.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

AtomicFile::AtomicFile(const std::string& target) : m_target(ResolveLinks(target)) {
    const fs::path path(m_target);
    // Hidden, so that listings of saves and profiles never show it.
    m_temporary = (path.parent_path() / ("." + path.filename().string() + ".tmp")).string();
    // One left behind by a killed run is of no use; a link there must not be followed.
    ::unlink(m_temporary.c_str());
}

AtomicFile::~AtomicFile() {
    if (!m_committed) ::unlink(m_temporary.c_str());
}

void AtomicFile::Commit(Stream& stream) {
    const bool synced = stream.Sync();
    const int closed = stream.Close();
    if (!synced || closed != 0) throw Stream::FileError("Unable to write the file " + m_target);
    // The new file keeps the permissions the player gave the old one.
    struct stat old;
    if (::stat(m_target.c_str(), &old) == 0) ::chmod(m_temporary.c_str(), old.st_mode & 07777);
    if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        throw Stream::FileError("Unable to replace the file " + m_target);
    m_committed = true;
    SyncFolder(fs::path(m_target).parent_path());
}

void AtomicFile::Write(const std::string& target, const std::function<void(Stream&)>& write) {
    AtomicFile file(target);
    Stream stream;
    stream.Open(file.GetTemporaryName(), Stream::WriteMode);
    write(stream);
    file.Commit(stream);
}

} // namespace Tarnwick
