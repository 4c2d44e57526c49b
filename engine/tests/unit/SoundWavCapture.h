/*
 * Points OpenAL Soft at its wave-file output through a config file and two environment variables,
 * then parses the recorded WAV to measure it. Levels, Sounding and Seconds each read the file
 * afresh through Read and give an empty or zero result when it cannot be parsed.
 */
#pragma once
// Sends OpenAL Soft's output to a WAV file in the working folder and measures
// it once the device is closed.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

class SoundWavCapture {
public:
    // Must be made before the process opens its first OpenAL device.
    SoundWavCapture() {
        namespace fs = std::filesystem;
        m_file = (fs::current_path() / "sound-out.wav").string();
        const std::string config = (fs::current_path() / "alsoft.conf").string();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the variable names it.
        std::ofstream(config) << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=44100\n"
                              << "[wave]\nfile=" << m_file << "\n";
        setenv("ALSOFT_CONF", config.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }

    // RMS level of each window of the output, 0 to 1.
    std::vector<double> Levels(double windowSeconds) const {
        std::vector<double> levels;
        std::vector<int16_t> pcm;
        int rate = 0, channels = 0;
        if (!Read(pcm, rate, channels)) return levels;
        // At 44100 Hz mono a 0.02 s window is 882 samples. A remainder shorter than a window is
        // dropped, and the window must span at least one sample for the loop to advance.
        const size_t window = static_cast<size_t>(windowSeconds * rate) * static_cast<size_t>(channels);
        for (size_t start = 0; start + window <= pcm.size(); start += window) {
            double sum = 0;
            for (size_t i = start; i < start + window; ++i) sum += double(pcm[i]) * pcm[i];
            // Dividing by 32768 maps 16-bit full scale to 1: a constant 16384 gives 0.5.
            levels.push_back(std::sqrt(sum / double(window)) / 32768.0);
        }
        return levels;
    }

    // Spans (start, length) in seconds where the level stays above the threshold.
    std::vector<std::pair<double, double>> Sounding(double windowSeconds = 0.02, double threshold = 0.01) const {
        std::vector<std::pair<double, double>> spans;
        const auto levels = Levels(windowSeconds);
        size_t i = 0;
        while (i < levels.size()) {
            if (levels[i] <= threshold) {
                ++i;
                continue;
            }
            // Levels 0, 0.2, 0.3, 0 at 0.02 s give one span: start 0.02, length 0.04.
            size_t start = i;
            while (i < levels.size() && levels[i] > threshold) ++i;
            spans.emplace_back(start * windowSeconds, (i - start) * windowSeconds);
        }
        return spans;
    }

    double Seconds() const {
        std::vector<int16_t> pcm;
        int rate = 0, channels = 0;
        return Read(pcm, rate, channels) ? double(pcm.size()) / channels / rate : 0.0;
    }

    const std::string& File() const { return m_file; }

private:
    bool Read(std::vector<int16_t>& pcm, int& rate, int& channels) const {
        std::ifstream in(m_file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return false;
        size_t at = 12;
        int bits = 0;
        while (at + 8 <= bytes.size()) {
            uint32_t size;
            std::memcpy(&size, &bytes[at + 4], 4);
            const char* id = &bytes[at];
            // The fields read reach offset 23, hence the 24-byte check. The copies take the file's
            // little-endian values as they are, which needs a little-endian host.
            if (std::memcmp(id, "fmt ", 4) == 0 && at + 24 <= bytes.size()) {
                uint16_t c, b;
                uint32_t r;
                std::memcpy(&c, &bytes[at + 10], 2);
                std::memcpy(&r, &bytes[at + 12], 4);
                std::memcpy(&b, &bytes[at + 22], 2);
                channels = c;
                rate = int(r);
                bits = b;
            } else if (std::memcmp(id, "data", 4) == 0) {
                // The size may be stale while the writer runs: take what is there.
                const size_t count = (bytes.size() - at - 8) / 2;
                pcm.resize(count);
                std::memcpy(pcm.data(), &bytes[at + 8], count * 2);
                // The format chunk must have come before the data; otherwise bits is still 0 and
                // the result is false.
                return bits == 16 && channels > 0 && rate > 0;
            }
            // RIFF chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
            at += 8 + size + (size & 1);
        }
        return false;
    }

    std::string m_file;
};
