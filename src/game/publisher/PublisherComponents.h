#pragma once

/// Makes the publisher's components nameable in data files: "SDKStarter",
/// "IntroAnimationController", "EyeBlink", "SocialSdkManager", "AnalyticsManager".
void RegisterPublisherComponents();
