#pragma once

#include "engine/core/Component.h"

namespace Framework {

/// Marks the overlay's root; it has no behaviour of its own.
class UIManager final : public engine::Component {};

}  // namespace Framework
