#include "engine/services/AnalyticsClient.h"

#include "engine/core/GameObject.h"

namespace engine {

void AnalyticsClient::OnCreate() {
    // Only a root object can be kept; a nested one lives with its root.
    if (!transform().parent()) DontDestroyOnLoad(&gameObject());
}

}  // namespace engine
