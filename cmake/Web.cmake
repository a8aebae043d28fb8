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

# `target` becomes the page: web/index.html beside the .js, .wasm and packed
# data (the resources and the overlay's font) in <build>/site.
function(web_page target)
  set(site ${CMAKE_BINARY_DIR}/site)
  set(web ${CMAKE_SOURCE_DIR}/web)
  find_file(WEB_FONT DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX .js)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    # The page's JavaScript functions that SDL's audio calls.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/sdl-library-funcs.json
    -lidbfs.js "SHELL:--pre-js ${web}/persistence.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources"
    "SHELL:--preload-file ${WEB_FONT}@/fonts/DejaVuSans-Bold.ttf")
  file(GLOB_RECURSE data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/persistence.js ${data})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web}/index.html ${site}/index.html)
endfunction()
