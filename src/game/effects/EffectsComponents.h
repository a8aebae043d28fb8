#pragma once

/// Adds the effects' components to the registry.
void RegisterEffectsComponents();
