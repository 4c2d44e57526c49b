#pragma once
#include <cstdint>

namespace Tarnwick {
class Serializer;
}

namespace Build {

// The tool window of the tracing modes, for a tool set given by two ints. A
// stand-in until the trace tools are built: it shows nothing and saves nothing.
class TraceToolsWindow {
public:
    void Show(int32_t mode, int32_t flag) {
        (void)mode;
        (void)flag;
    }
    void Hide() {}
    void Serialize(Tarnwick::Serializer& serializer) { (void)serializer; }
};

} // namespace Build
