#pragma once

namespace engine {

/// Told what the user answered when the platform asked for tracking consent
/// (a phone platform asks; the desktop build never does).
class TrackingConsentListener {
public:
    virtual ~TrackingConsentListener() = default;
    virtual void ConsentNotDetermined() = 0;
    virtual void ConsentRestricted() = 0;
    virtual void ConsentDenied() = 0;
    virtual void ConsentAuthorized() = 0;
};

}  // namespace engine
