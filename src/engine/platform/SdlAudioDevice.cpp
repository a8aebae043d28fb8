#include "engine/platform/SdlAudioDevice.h"

#include <SDL.h>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace engine {

namespace {
constexpr int kBytesPerFrame = 2 * sizeof(float);

/// Standard error goes nowhere while it lives: the sound drivers under SDL
/// print every output they probe and fail to open there, and the game says
/// in one line of its own whether it has sound.
class QuietStandardError {
public:
    QuietStandardError() {
#ifndef __EMSCRIPTEN__
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) close(nowhere);
#endif
    }
    ~QuietStandardError() {
#ifndef __EMSCRIPTEN__
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
#endif
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    [[maybe_unused]] int saved_ = -1;  // unused where there is no standard error to quiet
};
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int sampleRate, std::string* error) {
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    // No callback: the main thread queues the frames it mixed.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (id == 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(id, sampleRate));
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Queue(const float* stereo, int frames) {
    const auto maxQueued = static_cast<Uint32>(kMaxLatency * static_cast<float>(sampleRate_)) * kBytesPerFrame;
    if (SDL_GetQueuedAudioSize(id_) > maxQueued) SDL_ClearQueuedAudio(id_);
    SDL_QueueAudio(id_, stereo, static_cast<Uint32>(frames * kBytesPerFrame));
}

}  // namespace engine
