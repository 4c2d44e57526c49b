#pragma once
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include "LogReader.h"
#include "Serializer.h"
#include "TestFiles.h"
#include "Tools/ExceptionLog.h"
#include "Tools/Toolbox.h"

// Byte helpers for tests of the save stream. Test processes run in a working
// folder of their own, so files are written there.
namespace Tarnwick {
namespace Fakes {

using Bytes = TestFiles::Bytes;

using TestFiles::ReadBytes;
using TestFiles::WriteBytes;

inline Bytes Le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }
inline Bytes Hash(const std::string& mark) { return Le32(Toolbox::HashString(mark)); }

inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The serializer a stream is written and read with is named, never deduced
// from the body: a derived one (the game's) is given as `Write<S>`.
template <typename S>
struct SerializerOf {
    using Type = S;
};

// Writes a stream: version, marks flag, then whatever `body` writes.
template <typename S = Serializer>
inline Bytes Write(const std::function<void(typename SerializerOf<S>::Type&)>& body, bool marks = true,
                   uint32_t version = 99, const std::string& file = "written.sav") {
    S s;
    s.Open(file, Stream::WriteMode, version);
    s.SerializeMarksFlag(marks);
    body(s);
    s.Close();
    return ReadBytes(file);
}

// Reads a stream given as bytes; `body` runs between the header and Close.
template <typename S = Serializer>
inline void Read(const Bytes& bytes, const std::function<void(typename SerializerOf<S>::Type&)>& body,
                 const std::string& file = "read.sav") {
    WriteBytes(file, bytes);
    S s;
    uint32_t version = 0;
    s.Open(file, Stream::ReadMode, version);
    bool marks = false;
    s.SerializeMarksFlag(marks);
    body(s);
    s.Close();
}

using ::ReadLog;

} // namespace Fakes
} // namespace Tarnwick
