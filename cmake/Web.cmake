# The browser build (Emscripten). The libraries the desktop build finds on the system come from the folder that
# scripts/web-deps.sh fills (VANTOR_WEB_PREFIX): SDL2 and its ttf/image/mixer libraries, FreeType, SQLite and
# GoogleTest built for WebAssembly, and copies of the header-only libraries. The targets made here carry the names
# the desktop build's find_package calls give, so the rest of the build is the same for both.
if(NOT VANTOR_WEB_PREFIX)
  message(FATAL_ERROR "VANTOR_WEB_PREFIX is not set: configure the browser build through scripts/build-web.sh")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${VANTOR_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${VANTOR_WEB_PREFIX})
set(web_lib ${VANTOR_WEB_PREFIX}/lib)
set(web_include ${VANTOR_WEB_PREFIX}/include)

# JSON and the command line report errors by exceptions. Only the browser's libc++ still has coroutines under
# std::experimental (engine/core/Compat.hpp), which its compiler marks as deprecated.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# Test programs run under node (emcmake names node too, with flags of its own). Node's fetch would make them fetch
# their .wasm file as if it were a URL.
find_program(VANTOR_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTOR_NODE} --no-experimental-fetch)

function(vantor_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${web_include})
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()
vantor_web_library(nlohmann_json::nlohmann_json)
vantor_web_library(glm::glm)
vantor_web_library(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
vantor_web_library(spdlog::spdlog fmt::fmt)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY)
vantor_web_library(CLI11::CLI11)
vantor_web_library(SQLite::SQLite3 ${web_lib}/libsqlite3.a)
vantor_web_library(SDL2::SDL2 ${web_lib}/libSDL2.a)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE ${web_include}/SDL2)
vantor_web_library(PkgConfig::SDL2_EXTRA ${web_lib}/libSDL2_ttf.a ${web_lib}/libSDL2_image.a ${web_lib}/libSDL2_mixer.a
                   ${web_lib}/libfreetype.a SDL2::SDL2)

# After the whole build is described: the browser's platform code joins the engine, and the game becomes a page.
cmake_language(DEFER CALL include ${CMAKE_SOURCE_DIR}/cmake/WebTargets.cmake)
