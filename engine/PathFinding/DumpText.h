#pragma once
#include <boost/format.hpp>
#include <cstdint>
#include <string>
#include "PathFinding/GridBox.h"
#include "Tools/Stream.h"

namespace Tarnwick {
namespace PathFinding {
namespace DumpText {

// Debug dumps go out one text at a time through the log's line writer.
inline void Write(Stream& log, const std::string& text) {
    if (log.IsOpen() && log.IsWriting()) log.WriteLine(text);
}

inline std::string Address(const void* p) { return (boost::format("%x") % reinterpret_cast<uintptr_t>(p)).str(); }

inline std::string Rectangle(const GridBox& b) {
    return (boost::format("Rectangle [%d,%d,%d].[%d,%d,%d]") % b.minX % b.minY % b.minZ % b.maxX % b.maxY % b.maxZ)
        .str();
}

// "+---- [portal] Portal<what> [A] <-> [B] "
inline std::string PortalHeader(const void* portal, const char* what, const void* a, const void* b) {
    return "+---- [" + Address(portal) + "] Portal" + what + " [" + Address(a) + "] <-> [" + Address(b) + "] ";
}

} // namespace DumpText
} // namespace PathFinding
} // namespace Tarnwick
