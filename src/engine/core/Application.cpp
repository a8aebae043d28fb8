#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {

void Application::Quit() {
    if (Engine::exists()) Engine::current().RequestQuit();
}

}  // namespace engine
