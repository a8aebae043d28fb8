/*
 * Writes stereo float frames with WavWriter and reads the file back with WavFile, so the header
 * and the converted samples are checked as they lie on disk.
 */
#include <gtest/gtest.h>

#include "WavFile.h"
#include "engine/audio/WavWriter.h"

using namespace engine;

namespace {

TEST(WavWriter, WritesAValidFileOfTheFramesGiven) {
    auto dir = std::filesystem::temp_directory_path() / "wav-writer-test";
    std::filesystem::create_directories(dir);
    std::string error;
    auto wav = WavWriter::Create(dir / "out.wav", 48000, &error);
    ASSERT_TRUE(wav) << error;
    std::vector<float> frames(2 * 3000);
    // Samples are interleaved: even indices are left, odd ones right.
    for (size_t i = 0; i < frames.size(); ++i) frames[i] = i % 2 ? -2.0f : 0.5f;  // right ear past full scale
    wav->Write(frames.data(), 3000);
    // Counts are in frames, and both calls must add up to the 4000 in the header.
    wav->Write(frames.data(), 1000);
    ASSERT_TRUE(wav->Finish(&error)) << error;

    WavFile file = WavFile::Read(dir / "out.wav");
    ASSERT_TRUE(file.valid) << file.fault;
    EXPECT_EQ(file.channels, 2);
    EXPECT_EQ(file.sampleRate, 48000);
    EXPECT_EQ(file.bitsPerSample, 16);
    EXPECT_EQ(file.frames(), 4000);
    // Fits a scale of 32767: 0.5 gives 16383.5, rounded to 16384, and -2 is held at -1.
    EXPECT_EQ(file.samples[0], 16384);
    EXPECT_EQ(file.samples[1], -32767);  // clamped, not wrapped round
    std::filesystem::remove_all(dir);
}

TEST(WavWriter, AFileThatCannotBeMadeSaysWhy) {
    std::string error;
    EXPECT_FALSE(WavWriter::Create("/no/such/folder/out.wav", 48000, &error));
    EXPECT_NE(error.find("cannot create /no/such/folder/out.wav"), std::string::npos) << error;
}

}  // namespace
