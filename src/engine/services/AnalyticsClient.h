#pragma once

#include "engine/core/Component.h"

namespace engine {

/// The analytics client's presence in the scene: the object it lives on
/// stays through scene loads, as the client does.
class AnalyticsClient final : public Component {
public:
    /// The name of the object that carries the client.
    static constexpr const char* OBJECT_NAME = "Analytics";

    void OnCreate() override;
};

}  // namespace engine
