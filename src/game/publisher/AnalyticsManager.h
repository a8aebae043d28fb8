#pragma once

#include "engine/core/Component.h"
#include "engine/services/TrackingConsentListener.h"

namespace Karvel::TessinSDK::Internal::Analytics {

/// Starts the analytics client when the settings ask for it: gives it its
/// scene object and initialises it, which writes out the events that waited
/// for it. On the iPhone only the user's answer to the tracking-consent
/// question initialises it, whatever the answer.
class AnalyticsManager final : public engine::Component, public engine::TrackingConsentListener {
public:
    void OnStart() override;

    void ConsentNotDetermined() override { InitializeClient(); }
    void ConsentRestricted() override { InitializeClient(); }
    void ConsentDenied() override { InitializeClient(); }
    void ConsentAuthorized() override { InitializeClient(); }

private:
    static void InitializeClient();
};

}  // namespace Karvel::TessinSDK::Internal::Analytics
