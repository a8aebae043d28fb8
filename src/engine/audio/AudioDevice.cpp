/*
 * Gets the platform's opening function, linked directly under Emscripten and looked up by name in
 * the platform module elsewhere, and hands the device it returns to an owning pointer.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/core/ProgramModule.h"

#ifdef __EMSCRIPTEN__
// The page links the platform in.
extern "C" engine::AudioDevice::OpenFunction RunnerOpenAudioDevice;
#endif

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::Open(int sampleRate, std::string* error) {
#ifdef __EMSCRIPTEN__
    OpenFunction* open = &RunnerOpenAudioDevice;
#else
    auto* open = PLATFORM_MODULE.Find<OpenFunction>("RunnerOpenAudioDevice", error);
#endif
    return std::unique_ptr<AudioDevice>(open ? open(sampleRate, error) : nullptr);
}

}  // namespace engine
