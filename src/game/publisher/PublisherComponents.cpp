/*
 * Ties the publisher's component classes, IntroFadeOut included, to the strings by which data
 * files name them. Each string is given apart from its class, so a class can be renamed or moved
 * to another namespace while the data stays valid; changing a string breaks the files that use it.
 */
#include "game/publisher/PublisherComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/publisher/AnalyticsManager.h"
#include "game/publisher/EyeBlink.h"
#include "game/publisher/IntroAnimationController.h"
#include "game/publisher/IntroFadeOut.h"
#include "game/publisher/SDKStarter.h"
#include "game/publisher/SocialSdkManager.h"

void RegisterPublisherComponents() {
    using engine::ComponentRegistry;
    using namespace Karvel::TessinSDK;
    ComponentRegistry::Add<SDKStarter>("SDKStarter");
    ComponentRegistry::Add<Internal::Intro::IntroAnimationController>("IntroAnimationController");
    ComponentRegistry::Add<Internal::Intro::EyeBlink>("EyeBlink");
    ComponentRegistry::Add<Internal::Intro::IntroFadeOut>("IntroFadeOut");
    ComponentRegistry::Add<Internal::Analytics::SocialSdkManager>("SocialSdkManager");
    ComponentRegistry::Add<Internal::Analytics::AnalyticsManager>("AnalyticsManager");
}
