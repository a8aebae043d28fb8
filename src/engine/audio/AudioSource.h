#pragma once

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

/// Plays a clip from its object: a gun's shot on a projectile, an explosion
/// on an effect, the music on a scene object. A spatial source is heard
/// louder the nearer it starts to the listener, and on that side; the voice
/// keeps the place where it started. A one-shot plays out after its object
/// is gone; a loop stops with it.
class AudioSource final : public Component {
public:
    AudioClipRef clip;
    float volume = 1;        ///< 0..1
    float pitch = 1;         ///< playback speed; 2 is an octave up
    float pitchSpread = 0;   ///< each start varies the pitch by up to this fraction either way
    bool loop = false;
    bool playOnAwake = true;  ///< starts when its object is created
    bool spatial = true;     ///< false for music and the interface: always heard in full, centred
    bool music = false;      ///< heard at the music volume, else at the effects volume
    float minDistance = 12;  ///< metres within which it is heard in full
    float maxDistance = 150; ///< metres beyond which it is not heard

    static void Describe(Fields<AudioSource>& f);

    void Play();
    void Stop();
    bool isPlaying() const;
    /// Plays another clip once over whatever the source plays, with its
    /// settings, its volume and pitch scaled by these.
    void PlayOneShot(const AudioClip& other, float volumeScale = 1, float pitchScale = 1);

    void OnCreate() override;
    void OnDestroy() override;

private:
    VoiceSettings SettingsAt(float volumeScale) const;
    VoiceId voice_;
};

}  // namespace engine
