#include "game/devtools/CameraController.h"

#include "engine/core/FieldReaders.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

void CameraController::Describe(engine::Fields<CameraController>& f) {
    f.Field("_cam", &CameraController::_cam);
}

void CameraController::OnFrame() {
    engine::Vector3 pointer = engine::Input::mousePosition();
    // A touch starts where the finger lands, not where the last one lifted:
    // the press itself is no drag.
    bool dragging = engine::Input::GetMouseButton(0) && !engine::Input::GetMouseButtonDown(0);
    if (dragging && _cam && engine::Screen::height() > 0) {
        float degreesPerPixel = 360.0f / static_cast<float>(engine::Screen::height());
        _cam->Move((pointer.x - _prevMousePos.x) * degreesPerPixel, -(pointer.y - _prevMousePos.y) * degreesPerPixel);
    }
    _prevMousePos = pointer;
}
