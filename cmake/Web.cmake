# The browser build (emcmake): SDL2 and Bullet come from WEB_DEPS_PREFIX
# (built by web/build-deps.sh from Debian's source packages); header-only
# libraries are the desktop's own headers, seen through links so that no
# other header of the machine leaks into the browser build.
set(WEB_DEPS_PREFIX "" CACHE PATH "SDL2 and Bullet built for the browser")
if(NOT EXISTS ${WEB_DEPS_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "No SDL2 for the browser under '${WEB_DEPS_PREFIX}': build with `make web`")
endif()

set(HOST_HEADERS ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${HOST_HEADERS})
foreach(dir nlohmann stb CLI)
  if(EXISTS /usr/include/${dir} AND NOT EXISTS ${HOST_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${HOST_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${HOST_HEADERS})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${HOST_HEADERS})
# stb and the rest of the header-only folders.
include_directories(SYSTEM ${HOST_HEADERS})

set(BULLET_INCLUDE_DIRS ${WEB_DEPS_PREFIX}/include/bullet)
set(BULLET_LIBRARIES ${WEB_DEPS_PREFIX}/lib/libBulletDynamics.a ${WEB_DEPS_PREFIX}/lib/libBulletCollision.a
                     ${WEB_DEPS_PREFIX}/lib/libLinearMath.a)

add_library(platform_sdl2 INTERFACE)
target_include_directories(platform_sdl2 SYSTEM INTERFACE ${WEB_DEPS_PREFIX}/include ${WEB_DEPS_PREFIX}/include/SDL2)
target_link_libraries(platform_sdl2 INTERFACE ${WEB_DEPS_PREFIX}/lib/libSDL2.a)
# WebGL2 comes with the page; nothing to link but the flags below.
add_library(platform_gl INTERFACE)

# The engine reports bad data files through exceptions of the JSON library.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# What this emscripten's libc++ lacks of C++20 (coroutines outside
# std::experimental, std::bit_cast) comes from web/compat.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# `target` becomes the page: web/index.html with its script, beside the
# .js, .wasm and packed data (the resources and the overlay's font, cut down
# to the glyphs the overlay bakes), with the service worker, the app
# manifest, icons and compressed copies (web/package-site.py) in <build>/site.
function(web_page target)
  set(site ${CMAKE_BINARY_DIR}/site)
  set(web ${CMAKE_SOURCE_DIR}/web)
  find_file(WEB_FONT DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  find_program(PYFTSUBSET pyftsubset NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  find_program(BROTLI brotli NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  find_program(PYTHON3 python3 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  # The font atlas bakes printable ASCII and the Latin-1 supplement: the
  # rest of the font (nine tenths of it) would only be downloaded.
  set(font ${CMAKE_BINARY_DIR}/font/DejaVuSans-Bold.ttf)
  add_custom_command(OUTPUT ${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
    COMMAND ${PYFTSUBSET} ${WEB_FONT} --unicodes=U+0020-007E,U+00A0-00FF --no-hinting --layout-features=kern
            --output-file=${font}
    DEPENDS ${WEB_FONT} VERBATIM)
  add_custom_target(${target}_font DEPENDS ${font})
  add_dependencies(${target} ${target}_font)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX .js)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    # The page's JavaScript functions that SDL's audio calls.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/sdl-library-funcs.json
    -lidbfs.js "SHELL:--pre-js ${web}/persistence.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources"
    "SHELL:--preload-file ${font}@/fonts/DejaVuSans-Bold.ttf")
  file(GLOB_RECURSE data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/persistence.js ${font} ${data})
  # After each link, and when only the page's own files changed.
  set(page_sources ${web}/index.html ${web}/page.js ${web}/sw.js ${web}/manifest.webmanifest ${web}/package-site.py)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site.stamp
    COMMAND ${PYTHON3} ${web}/package-site.py ${site} ${web}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/site.stamp
    DEPENDS ${page_sources} ${target} VERBATIM)
  add_custom_target(${target}_site ALL DEPENDS ${CMAKE_BINARY_DIR}/site.stamp)
endfunction()
