/*
 * Converts float stereo to 16-bit samples through one small buffer, so memory use does not grow
 * with the recording. Create writes a header for zero frames to hold its place, Write puts samples
 * after it and counts them in frames_, and Finish writes the header again from that count. Write
 * reports no errors; they stay in the stream state and in full_ until Finish reads both.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr int kChannels = 2;
constexpr int kBytesPerFrame = kChannels * 2;
// The RIFF size field is 32 bits wide and counts the data plus 36 header bytes, so the data must
// stay 36 bytes below the field's maximum.
constexpr long kMaxDataBytes = 0xFFFFFFFFL - 36;

void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}  // namespace

std::unique_ptr<WavWriter> WavWriter::Create(const std::filesystem::path& file, int sampleRate, std::string* error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot create " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    auto writer = std::unique_ptr<WavWriter>(new WavWriter(std::move(out), file, sampleRate));
    writer->WriteHeader();
    return writer;
}

WavWriter::WavWriter(std::ofstream out, std::filesystem::path file, int sampleRate)
    : out_(std::move(out)), file_(std::move(file)), sampleRate_(sampleRate) {}

WavWriter::~WavWriter() { Finish(nullptr); }

void WavWriter::WriteHeader() {
    const auto dataBytes = static_cast<uint32_t>(frames_ * kBytesPerFrame);
    // The header is 44 bytes on both calls, so the second overwrites the first and leaves the
    // samples after it alone.
    out_.seekp(0);
    out_.write("RIFF", 4);
    PutLittleEndian(out_, 36 + dataBytes, 4);
    out_.write("WAVEfmt ", 8);
    PutLittleEndian(out_, 16, 4);  // the size of the format chunk
    PutLittleEndian(out_, 1, 2);   // PCM
    PutLittleEndian(out_, kChannels, 2);
    PutLittleEndian(out_, static_cast<uint32_t>(sampleRate_), 4);
    PutLittleEndian(out_, static_cast<uint32_t>(sampleRate_ * kBytesPerFrame), 4);
    PutLittleEndian(out_, kBytesPerFrame, 2);
    PutLittleEndian(out_, 16, 2);  // bits per sample
    out_.write("data", 4);
    PutLittleEndian(out_, dataBytes, 4);
}

void WavWriter::Write(const float* stereo, int frames) {
    if (finished_) return;
    // A block that would pass the limit is dropped whole and frames_ stays as it was, so the
    // header still matches the samples written.
    if ((frames_ + frames) * kBytesPerFrame > kMaxDataBytes) {
        full_ = true;
        return;
    }
    const int chunk = static_cast<int>(buffer_.size()) / kChannels;
    for (int done = 0; done < frames; done += chunk) {
        const int n = std::min(chunk, frames - done);
        for (int i = 0; i < n * kChannels; ++i) {
            float s = std::clamp(stereo[done * kChannels + i], -1.0f, 1.0f);
            buffer_[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(s * 32767));
        }
        // Samples are stored little-endian, as the machines the game runs on hold them.
        out_.write(reinterpret_cast<const char*>(buffer_.data()), static_cast<std::streamsize>(n * kBytesPerFrame));
    }
    frames_ += frames;
}

bool WavWriter::Finish(std::string* error) {
    if (finished_) return ok_;
    finished_ = true;
    WriteHeader();
    out_.close();
    // A stream keeps its failure state, so this catches an earlier failed write as well as a
    // failed flush in close().
    if (!out_) {
        if (error) *error = "cannot write " + file_.string();
        ok_ = false;
    } else if (full_) {
        if (error) *error = file_.string() + " reached the 4 GB a WAV file can hold; the rest was not written";
        ok_ = false;
    }
    return ok_;
}

}  // namespace engine
