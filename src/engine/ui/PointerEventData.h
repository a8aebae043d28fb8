#pragma once

#include "engine/core/Vector2.h"

namespace engine::ui {

/// What a pointer handler is told about the press or release.
struct PointerEventData {
    Vector2 position;  ///< screen pixels, origin bottom-left
    int button = 0;
};

}  // namespace engine::ui
