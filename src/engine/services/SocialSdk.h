#pragma once

#include <functional>

#include "engine/core/Engine.h"

namespace engine {

/// The social platform's SDK as the game uses it: whether it is
/// initialised, its initialisation with a completion and a hide callback, and
/// the report of an app activation. A phone build puts the platform's own SDK
/// behind this; the desktop build has none and uses OfflineSocialSdk.
class SocialSdk : public EngineSystem {
public:
    using InitComplete = std::function<void()>;
    /// Called when the platform covers the game (false) or shows it again (true).
    using HideHandler = std::function<void(bool isGameShown)>;

    /// The SDK of the running engine, or null when it has none.
    static SocialSdk* current();

    virtual bool IsInitialized() const = 0;
    virtual void Init(InitComplete onInitComplete, HideHandler onHide) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace engine
