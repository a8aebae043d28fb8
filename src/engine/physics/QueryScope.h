#pragma once

namespace engine {

/// Which colliders an overlap query reports.
enum class QueryScope {
    All,
    /// The solid colliders of rigid bodies only: what walks, flies and
    /// pushes, not the level's fixed colliders nor any trigger.
    SolidBodies,
};

}  // namespace engine
