/*
 * Moves binary data between memory and a C file through one set of calls whose direction Open
 * fixes in m_mode, so a serialise function can serve for loading and saving. The typed and string
 * transfers funnel into ReadWrite(void*, size_t), which does nothing on a stream that is not open.
 * Strings are stored as a count followed by their data, and when reading the count is checked
 * against the bytes left before storage is made for it. The static helpers below work on paths
 * instead, sharing process-wide lists of search folders and alternative extensions.
 */
#include "Tools/Stream.h"
#include "Tools/AtomicFile.h"
#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace Tarnwick {

// ReadWrite32(float&) moves exactly 4 bytes, and ToUnits needs a wchar_t wide enough for code
// points above 0xFFFF.
static_assert(sizeof(float) == 4 && sizeof(wchar_t) == 4, "platform assumptions");

namespace {
// Built on first use, so a call made during static initialisation elsewhere still finds a
// constructed list.
std::vector<std::string>& SearchDirectories() {
    static std::vector<std::string> v;
    return v;
}
std::vector<std::string>& AlternativeExtensions() {
    static std::vector<std::string> v;
    return v;
}
const char* ShortRead = "Unable to read the correct amount of item";
} // namespace

Stream::Stream() : m_mode(0), m_open(0), m_file(nullptr), m_readSize(-1) {}

// Closes the file only while m_open is set; after MarkClosed the FILE is left to whoever else
// holds it. A failed close goes unnoticed here, so call Close where its result matters.
Stream::~Stream() {
    if (m_open && m_file) std::fclose(m_file);
}

// An unknown mode returns with the stream unchanged, and a failed fopen throws before any member
// is set.
void Stream::Open(const std::string& name, int mode) {
    const char* how = nullptr;
    switch (mode) {
    case ReadMode: how = "rb"; break;
    case WriteMode: how = "wb"; break;
    case AppendMode: how = "ab"; break;
    default: return;
    }
    std::FILE* f = std::fopen(name.c_str(), how);
    if (!f) throw FileError("Unable to open file " + name);
    m_file = f;
    m_open = 1;
    // The flag runs opposite to OpenMode: ReadMode (0) gives m_mode 1, while WriteMode and
    // AppendMode both give 0.
    m_mode = mode == ReadMode ? 1 : 0;
    m_readSize = -1;
    if (mode == ReadMode) {
        // The size is taken once so that Remaining needs no seek to the end for every check. If
        // fstat fails it stays -1 and Remaining falls back to GetSize.
        struct stat st;
        if (fstat(fileno(f), &st) == 0) m_readSize = static_cast<long>(st.st_size);
    }
}

// Returns what fclose returned, where nonzero means that buffered data may not have reached the
// file. With nothing open it returns 0, so a second call is harmless.
int Stream::Close() {
    int result = 0;
    if (m_open) {
        result = std::fclose(m_file);
        m_file = nullptr;
    }
    m_open = 0;
    return result;
}

long Stream::Seek(int origin, long offset) {
    if (!m_open) throw FileError("Uninitialized stream");
    int whence = origin == 1 ? SEEK_SET : origin == 2 ? SEEK_END : SEEK_CUR;
    if (std::fseek(m_file, offset, whence) != 0) throw FileError("Unable to seek in file");
    // fseek reports just success or failure, so the new position has to be asked for separately.
    long pos = std::ftell(m_file);
    if (pos == -1) throw FileError("Unable to seek in file");
    return pos;
}

long Stream::Tell() {
    long pos = m_file ? std::ftell(m_file) : -1;
    if (pos == -1) throw FileError("Unable to tell position");
    return pos;
}

// Measures by seeking to the end and back, which leaves the position as it was.
long Stream::GetSize() {
    long here = Tell();
    std::fseek(m_file, 0, SEEK_END);
    long size = Tell();
    std::fseek(m_file, here, SEEK_SET);
    return size;
}

bool Stream::HasMoreData() { return GetSize() != Tell(); }

// A stream that is not reading has no limit and gives UINT64_MAX. A position at or past the end
// gives 0, since the unsigned difference would otherwise wrap to a huge number.
uint64_t Stream::Remaining() {
    if (!m_open || !m_mode) return UINT64_MAX;
    long size = m_readSize >= 0 ? m_readSize : GetSize();
    long pos = Tell();
    return pos >= size ? 0 : static_cast<uint64_t>(size - pos);
}

// Does nothing unless reading, so code shared by both directions can call it unconditionally. With
// 10 bytes left, an announced 1000 throws before the caller allocates anything.
void Stream::RequireRemaining(uint64_t bytes, const char* what) {
    if (!m_open || !m_mode) return;
    uint64_t left = Remaining();
    if (bytes > left)
        throw FileError(std::string(ShortRead) + " (" + what + ": " + std::to_string(bytes) + " bytes announced, " +
                        std::to_string(left) + " left)");
}

// A closed stream returns the full length with the buffer untouched. On an open one a short
// transfer throws, so callers need not compare the result with the length.
size_t Stream::ReadWrite(void* buffer, size_t length) {
    if (!m_open) return length;
    if (m_mode) {
        if (std::fread(buffer, 1, length, m_file) != length) throw FileError(ShortRead);
    } else {
        if (std::fwrite(buffer, 1, length, m_file) != length)
            throw FileError("Unable to write the correct amount of item");
    }
    return length;
}

void Stream::ReadWrite64(uint64_t& v) { ReadWrite(&v, 8); }
void Stream::ReadWrite32(float& v) { ReadWrite(&v, 4); }
void Stream::ReadWrite32(int32_t& v) { ReadWrite(&v, 4); }
void Stream::ReadWrite32(uint32_t& v) { ReadWrite(&v, 4); }
void Stream::ReadWrite16(int16_t& v) { ReadWrite(&v, 2); }
void Stream::ReadWrite16(uint16_t& v) { ReadWrite(&v, 2); }
void Stream::ReadWrite8(int8_t& v) { ReadWrite(&v, 1); }
void Stream::ReadWrite8(uint8_t& v) { ReadWrite(&v, 1); }
// Goes through a byte because storing an arbitrary value in a bool is undefined. The file gets 0
// or 1, and any nonzero byte reads as true.
void Stream::ReadWrite8(bool& v) {
    uint8_t b = v ? 1 : 0;
    ReadWrite(&b, 1);
    v = b != 0;
}
// One character travels as one 16-bit unit, which suits code points up to 0xFFFF; the wide string
// calls split larger ones into pairs.
void Stream::ReadWrite16(wchar_t& v) {
    uint16_t unit = static_cast<uint16_t>(v);
    ReadWrite(&unit, 2);
    v = static_cast<wchar_t>(unit);
}

// Stores a 32-bit byte count and then the bytes, without a terminator. The result leaves out the
// prefix: "abc" takes 7 bytes in the file and returns 3.
uint32_t Stream::ReadWriteString(std::string& text) {
    uint32_t n = static_cast<uint32_t>(text.size());
    ReadWrite32(n);
    if (m_mode) {
        RequireRemaining(n, "string");
        text.assign(n, '\0');
        if (n) ReadWrite(&text[0], n);
    } else if (n) {
        ReadWrite(&text[0], n);
    }
    return n;
}

namespace {
// wchar_t holds code points here; the stream holds UTF-16 units.
std::vector<uint16_t> ToUnits(const std::wstring& text) {
    std::vector<uint16_t> units;
    units.reserve(text.size());
    for (wchar_t wc : text) {
        uint32_t c = static_cast<uint32_t>(wc);
        // Code points above 0xFFFF become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose
        // upper ten bits give 0xD83D and lower ten 0xDE00. Other values pass as one unit.
        if (c > 0xFFFF && c <= 0x10FFFF) {
            c -= 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 | (c >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 | (c & 0x3FF)));
        } else {
            units.push_back(static_cast<uint16_t>(c));
        }
    }
    return units;
}
std::wstring FromUnits(const std::vector<uint16_t>& units) {
    std::wstring text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t u = units[i];
        // Joins a high surrogate only with a low one right after it: 0xD83D, 0xDE00 gives 0x1F600,
        // and the extra increment skips the second unit. An unpaired surrogate is kept as a
        // character of its own.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        text.push_back(static_cast<wchar_t>(u));
    }
    return text;
}
} // namespace

// The count is in UTF-16 units but the result is in bytes: the single character 0x1F600 is stored
// with count 2 and returns 4.
uint32_t Stream::ReadWriteWideString(std::wstring& text) {
    std::vector<uint16_t> units;
    uint32_t n = 0;
    if (!m_mode) {
        units = ToUnits(text);
        n = static_cast<uint32_t>(units.size());
    }
    ReadWrite32(n);
    if (m_mode) {
        // Multiplied in 64 bits, because a count of 0x80000000 doubled in 32 bits would wrap to 0
        // and pass the check.
        RequireRemaining(uint64_t(n) * 2, "wide string");
        units.resize(n);
        if (n) ReadWrite(units.data(), size_t(n) * 2);
        text = FromUnits(units);
    } else if (n) {
        ReadWrite(units.data(), size_t(n) * 2);
    }
    return n * 2;
}

// Here the count byte holds bytes, not units. Writing shortens a long text in the file but leaves
// the argument alone. Reading a count of 7 takes three units, skips one byte and returns 7.
uint8_t Stream::ReadWriteShortWideString(std::wstring& text) {
    std::vector<uint16_t> units;
    uint8_t count = 0;
    if (!m_mode) {
        units = ToUnits(text);
        // The count byte holds twice the units: keep whole units, at most 127.
        if (units.size() > 127) units.resize(127);
        count = static_cast<uint8_t>(units.size() * 2);
    }
    ReadWrite8(count);
    if (m_mode) {
        RequireRemaining(count, "short wide string");
        units.resize(count / 2);
        if (count) ReadWrite(units.data(), count / 2 * 2);
        if (count & 1) { // odd count from a foreign file: skip the stray byte
            uint8_t stray;
            ReadWrite8(stray);
        }
        text = FromUnits(units);
    } else if (count) {
        ReadWrite(units.data(), count);
    }
    return count;
}

bool Stream::IsReading() const { return m_mode != 0; }
bool Stream::IsWriting() const { return m_mode == 0; }
// Gives up the FILE without closing it. After CopyFrom two streams hold the same FILE, and one of
// them must be marked closed or both would close it.
void Stream::MarkClosed() { m_open = 0; }

// Like Close, but the result of fclose is dropped.
void Stream::CloseFile() {
    if (m_open) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_open = 0;
}

// Shares the handle, and with it the file position. A file this stream held before is not closed
// here.
void Stream::CopyFrom(Stream& other) {
    m_open = other.m_open;
    m_mode = other.m_mode;
    m_file = other.m_file;
    m_readSize = other.m_readSize;
}

// Needs a file open for writing, as m_file is used unchecked. Output stops at the first NUL in the
// text, and the result does not count the line break.
size_t Stream::WriteLine(const std::string& text) {
    std::fprintf(m_file, "%s\n", text.c_str());
    return text.size();
}

void Stream::Flush() {
    if (m_open) std::fflush(m_file);
}

bool Stream::Sync() {
    if (!m_open || !m_file) return false;
    // The flush must come first, since fsync covers just what has left the C library's buffer. The
    // error flag is sticky, so it also reveals earlier failed writes, such as those of WriteLine.
    if (std::fflush(m_file) != 0 || std::ferror(m_file)) return false;
    return ::fsync(fileno(m_file)) == 0;
}

// ---- file helpers

void Stream::AddSearchDirectory(const std::string& folder) { SearchDirectories().push_back(folder); }
// Give the extension without its dot; FileExists puts one in.
void Stream::AddAlternativeExtension(const std::string& extension) { AlternativeExtensions().push_back(extension); }
void Stream::ClearSearchPaths() {
    SearchDirectories().clear();
    AlternativeExtensions().clear();
}

Stream::SearchPaths Stream::GetSearchPaths() { return {SearchDirectories(), AlternativeExtensions()}; }

void Stream::SetSearchPaths(const SearchPaths& paths) {
    SearchDirectories() = paths.directories;
    AlternativeExtensions() = paths.extensions;
}

// Also true when the name exists only with a registered extension: with "txt" registered, "notes"
// is found if notes.txt is there. Folders count too, and file system errors read as absent.
bool Stream::FileExists(const std::string& name) {
    std::error_code ec;
    if (!name.empty() && fs::exists(name, ec)) return true;
    for (const auto& ext : AlternativeExtensions())
        if (fs::exists(name + "." + ext, ec)) return true;
    return false;
}

// The name as given wins, then the folders in the order they were added. When nothing matches the
// name comes back unchanged, so a later open fails with the name the caller knows.
std::string Stream::FindFile(const std::string& name) {
    if (FileExists(name)) return name;
    for (const auto& folder : SearchDirectories()) {
        std::string candidate = folder + "/" + name;
        if (FileExists(candidate)) return candidate;
    }
    return name;
}

// The name goes through the search folders, so the file removed may lie in one of them.
bool Stream::RemoveFile(const std::string& name) {
    std::error_code ec;
    return fs::remove(FindFile(name), ec);
}

void Stream::CreateDirectories(const std::string& path) {
    std::string prefix;
    size_t start = 0;
    if (!path.empty() && path[0] == '/') prefix = "/";
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (!part.empty()) {
            // Adds one part at a time: "/a//b" creates "/a" and then "/a/b", the empty part being
            // skipped. Errors are dropped because existing folders are expected, so a real failure
            // shows up when the path is used.
            prefix += (prefix.empty() || prefix == "/") ? part : "/" + part;
            std::error_code ec;
            fs::create_directory(prefix, ec);
        }
        start = end + 1;
    }
}

// Looks at one level and returns matches with the folder in front; subfolders that match are
// included. A folder that cannot be opened gives an empty list.
std::list<std::string> Stream::ListFiles(const std::string& folder, const std::string& pattern) {
    std::string dir = FindFile(folder);
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (entry == "." || entry == "..") continue;
        if (fnmatch(pattern.c_str(), entry.c_str(), 0) == 0) names.push_back(entry);
    }
    std::sort(names.begin(), names.end()); // a stable order, whatever the file system gives
    std::list<std::string> result;
    for (const auto& n : names) result.push_back(dir + "/" + n);
    return result;
}

Stream::FileTime Stream::GetFileTime(const std::string& name) {
    struct stat st;
    std::string path = FindFile(name);
    if (::stat(path.c_str(), &st) != 0) throw FileError("File " + name + " not found");
    std::tm tm{};
    // The time is UTC. The tm fields count years from 1900 and months from 0, so 100 and 0 become
    // 2000 and 1.
    gmtime_r(&st.st_mtime, &tm);
    FileTime t;
    t.year = static_cast<uint16_t>(tm.tm_year + 1900);
    t.month = static_cast<uint16_t>(tm.tm_mon + 1);
    t.dayOfWeek = static_cast<uint16_t>(tm.tm_wday);
    t.day = static_cast<uint16_t>(tm.tm_mday);
    t.hour = static_cast<uint16_t>(tm.tm_hour);
    t.minute = static_cast<uint16_t>(tm.tm_min);
    t.second = static_cast<uint16_t>(tm.tm_sec);
    t.millisecond = static_cast<uint16_t>(st.st_mtim.tv_nsec / 1000000);
    return t;
}

// The target is touched only once the whole source is read, and then
// replaced whole (AtomicFile): a missing or unreadable source leaves it as it was.
bool Stream::CopyFile(const std::string& source, const std::string& target) {
    std::FILE* in = std::fopen(source.c_str(), "rb");
    if (!in) return false;
    std::vector<char> data;
    bool ok = true;
    try {
        char chunk[65536];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) data.insert(data.end(), chunk, chunk + n);
        // fread returns 0 both at the end and on an error; ferror tells them apart, so a partly
        // read source is not copied.
        ok = !std::ferror(in);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    std::fclose(in);
    if (!ok) return false;
    try {
        AtomicFile::Write(target, [&](Stream& out) {
            if (!data.empty()) out.ReadWrite(data.data(), data.size());
        });
    } catch (const StreamError&) {
        return false;
    }
    return true;
}

// Both kinds of slash are refused, and NUL as well because C file calls stop reading a name there.
bool Stream::IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string Stream::GetExtension(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return "";
    std::string ext = name.substr(dot + 1);
    // Just three-character extensions count: "a.txt" gives "txt", while "a.h" and "a.jpeg" give an
    // empty string.
    return ext.size() == 3 ? ext : "";
}

} // namespace Tarnwick
