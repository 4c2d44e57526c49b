#pragma once

namespace Build {

// The debug tree tool of the in-game interface. A stand-in until it is built.
class DebugTreeTool {
public:
    void Reset() {}
};

} // namespace Build
