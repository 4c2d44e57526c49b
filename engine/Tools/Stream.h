#pragma once
#include <cstdint>
#include <cstdio>
#include <exception>
#include <list>
#include <string>
#include <vector>

namespace Tarnwick {

// A file stream that either reads or writes; every typed transfer reads into its
// argument or writes from it, so one serialise function serves both directions.
// Values are raw little-endian bytes with no tags and no padding.
class Stream {
public:
    class StreamError : public std::exception {
    public:
        explicit StreamError(const std::string& text, int code = -1) : m_code(code), m_text(text) {}
        int GetCode() const { return m_code; }
        const std::string& GetText() const { return m_text; }
        const char* what() const noexcept override { return m_text.c_str(); }

    private:
        int m_code;
        std::string m_text;
    };
    class FileError : public StreamError {
    public:
        using StreamError::StreamError;
    };

    struct FileTime {
        uint16_t year, month, dayOfWeek, day, hour, minute, second, millisecond;
    };

    // The modes of Open.
    enum OpenMode { ReadMode = 0, WriteMode = 1, AppendMode = 2 };

    Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // mode 0 reads ("rb"), 1 writes ("wb"), 2 appends ("ab"); other modes do nothing.
    virtual void Open(const std::string& name, int mode);
    virtual int Close();
    // origin 0 current, 1 start, 2 end; returns the new position
    virtual long Seek(int origin, long offset);
    virtual long Tell();
    virtual long GetSize();
    virtual bool HasMoreData();
    virtual uint32_t ReadWriteWideString(std::wstring& text);
    virtual uint32_t ReadWriteString(std::string& text);
    virtual void ReadWrite64(uint64_t& value);
    virtual void ReadWrite32(float& value);
    virtual void ReadWrite32(int32_t& value);
    virtual void ReadWrite32(uint32_t& value);
    virtual void ReadWrite16(int16_t& value);
    virtual void ReadWrite16(uint16_t& value);
    virtual void ReadWrite8(int8_t& value);
    virtual void ReadWrite8(uint8_t& value);
    virtual size_t ReadWrite(void* buffer, size_t length);
    virtual bool IsReading() const;
    virtual bool IsWriting() const;
    virtual void MarkClosed();
    virtual void CloseFile();
    virtual void CopyFrom(Stream& other);
    virtual ~Stream();
    virtual void ReadWrite16(wchar_t& value);
    virtual uint8_t ReadWriteShortWideString(std::wstring& text);
    virtual size_t WriteLine(const std::string& text);
    virtual void Flush();

    void ReadWrite8(bool& value);
    void ReadWrite8(char& value) { ReadWrite8(reinterpret_cast<int8_t&>(value)); }
    bool IsOpen() const { return m_open != 0; }
    // Hands what was written to the disk (flushed, then synced); false when
    // any write failed or the stream is not open.
    bool Sync();
    // Bytes left to read; used to check counts and lengths read from the file
    // before anything is allocated for them.
    uint64_t Remaining();
    // Throws FileError naming what was being read when fewer than `bytes` remain.
    void RequireRemaining(uint64_t bytes, const char* what);

    // File helpers.
    static void AddSearchDirectory(const std::string& folder);
    static void AddAlternativeExtension(const std::string& extension);
    static void ClearSearchPaths(); // for tests
    // The search folders and alternative extensions as they stand, for a test
    // to put back when it ends.
    struct SearchPaths {
        std::vector<std::string> directories, extensions;
    };
    static SearchPaths GetSearchPaths();
    static void SetSearchPaths(const SearchPaths& paths);
    static bool FileExists(const std::string& name);
    static std::string FindFile(const std::string& name);
    static bool RemoveFile(const std::string& name);
    static void CreateDirectories(const std::string& path);
    static std::list<std::string> ListFiles(const std::string& folder, const std::string& pattern);
    static FileTime GetFileTime(const std::string& name);
    static bool CopyFile(const std::string& source, const std::string& target);
    static std::string GetExtension(const std::string& name);
    // A name that stays in the folder it is put in: not empty, no separator,
    // not "." or "..", no NUL.
    static bool IsPlainFileName(const std::string& name);

protected:
    uint8_t m_mode; // 1 reading, 0 writing
    uint8_t m_open;
    std::FILE* m_file;
    long m_readSize; // size of a file opened for reading, -1 otherwise
};

} // namespace Tarnwick
