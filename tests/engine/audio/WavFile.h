/*
 * Parses a WAV file byte by byte, apart from the writer it is used to check. Read goes through the
 * header in order, stops at the first mismatch with the reason in fault, and sets valid only at
 * the end. It accepts just the plain layout with a 44-byte header.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

/// What a WAV file says of itself, read the way a player would read it.
struct WavFile {
    bool valid = false;
    std::string fault;
    int channels = 0, sampleRate = 0, bitsPerSample = 0;
    std::vector<int16_t> samples;

    // Zero channels, as in a file refused early, gives 0 and not a division by zero.
    long frames() const { return channels ? static_cast<long>(samples.size()) / channels : 0; }

    static WavFile Read(const std::filesystem::path& file) {
        WavFile w;
        std::ifstream in(file, std::ios::binary);
        std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Little-endian whatever the host. The index is not checked here, so the size test below
        // must come first.
        auto u32 = [&](size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24; };
        auto u16 = [&](size_t at) { return uint16_t(b[at] | b[at + 1] << 8); };
        auto tag = [&](size_t at, const char* t) { return std::string(b.begin() + long(at), b.begin() + long(at) + 4) == t; };
        if (b.size() < 44 || !tag(0, "RIFF") || !tag(8, "WAVE") || !tag(12, "fmt ") || !tag(36, "data")) {
            w.fault = "not a RIFF/WAVE file with a fmt and a data chunk";
            return w;
        }
        // The RIFF size leaves out its own tag and size field, 8 bytes in all.
        if (u32(4) != b.size() - 8) {
            w.fault = "the RIFF size does not match the file";
            return w;
        }
        if (u16(20) != 1 || u32(16) != 16) {
            w.fault = "not plain PCM";
            return w;
        }
        w.channels = u16(22);
        w.sampleRate = static_cast<int>(u32(24));
        w.bitsPerSample = u16(34);
        // Two bytes per sample: 48000 Hz in stereo needs a byte rate of 192000 and a block size of
        // 4.
        if (u32(28) != uint32_t(w.sampleRate * w.channels * 2) || u16(32) != w.channels * 2) {
            w.fault = "byte rate or block size do not fit";
            return w;
        }
        const uint32_t data = u32(40);
        if (data != b.size() - 44) {
            w.fault = "the data size does not match the file";
            return w;
        }
        w.samples.resize(data / 2);
        for (size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = static_cast<int16_t>(u16(44 + 2 * i));
        w.valid = true;
        return w;
    }
};
