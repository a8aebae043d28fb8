#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace engine {

/// Writes stereo frames to a 16-bit PCM WAV file as they come; the header's
/// sizes are filled in when it is finished.
class WavWriter {
public:
    /// A new file (replacing any), or null with the reason.
    static std::unique_ptr<WavWriter> Create(const std::filesystem::path& file, int sampleRate, std::string* error);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    /// Appends interleaved float frames in -1..1.
    void Write(const float* stereo, int frames);
    /// Completes the header; false with the reason when any write failed.
    /// Later calls give the same answer without the reason.
    bool Finish(std::string* error);

    long frames() const { return frames_; }

private:
    WavWriter(std::ofstream out, std::filesystem::path file, int sampleRate);
    void WriteHeader();

    std::ofstream out_;
    std::filesystem::path file_;
    int sampleRate_;
    long frames_ = 0;
    bool finished_ = false;
    bool ok_ = true;
    bool full_ = false;  // the format's 4 GB limit was reached
    std::array<int16_t, 2048> buffer_{};
};

}  // namespace engine
