#pragma once

namespace Platform {

// What a movie clip tells its handler.
enum TheoraMessage {
    TheoraClipCreated = 0,
    TheoraClipStarted = 1,
    TheoraClipPaused = 2,
    TheoraClipEnded = 3, // the last frame has had its time
};

// Receives a clip's messages; the answer is not used.
class TheoraMovieMessage {
public:
    virtual ~TheoraMovieMessage() = default;
    virtual int messageEvent(TheoraMessage message) = 0;
};

} // namespace Platform
