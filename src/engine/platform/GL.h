#pragma once

// The renderer's one view of OpenGL: 3.3 core through libepoxy on the
// desktop, WebGL2 (OpenGL ES 3.0) in the browser, where the functions come
// straight from the page and need no loader.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
