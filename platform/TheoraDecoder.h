#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

// Decodes an Ogg file with a Theora video stream and, when present, a Vorbis
// sound stream: frames in order as BGRA pixels with their display time, and
// the sound as 16-bit samples, as far as the file has been read.
class TheoraDecoder {
public:
    // Gives up to the asked number of bytes; 0 at the end.
    using Reader = std::function<size_t(char* buffer, size_t size)>;

    TheoraDecoder();
    ~TheoraDecoder();
    TheoraDecoder(const TheoraDecoder&) = delete;
    TheoraDecoder& operator=(const TheoraDecoder&) = delete;

    // Reads the headers; false when the data holds no Theora stream.
    bool Open(Reader reader);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    double GetFrameRate() const { return m_frameRate; }
    bool HasSound() const { return m_soundChannels > 0; }
    int GetSoundRate() const { return m_soundRate; }
    int GetSoundChannels() const { return m_soundChannels; }

    // Decodes the next frame into the pixels; false when there is none left.
    bool NextFrame();
    // Display time of the last decoded frame, seconds from the start.
    double GetFrameTime() const { return m_frameTime; }
    const std::vector<uint8_t>& GetPixels() const { return m_pixels; }
    bool IsFinished() const { return m_finished; }

    // Hands over the sound decoded so far (interleaved when stereo).
    void TakeSound(std::vector<int16_t>& samples);
    // Reads on until the sound waiting to be taken lasts the given time, or the
    // data ends; the pictures read on the way wait for NextFrame.
    void ReadSoundAhead(double seconds);

private:
    struct State;
    bool ReadPage();
    void DrainSound();
    void Convert();

    std::unique_ptr<State> m_state;
    Reader m_reader;
    int m_width = 0, m_height = 0;
    double m_frameRate = 0;
    int m_soundRate = 0, m_soundChannels = 0;
    double m_frameTime = 0;
    bool m_finished = false;
    std::vector<uint8_t> m_pixels;
    std::vector<int16_t> m_sound;
};

} // namespace Platform
