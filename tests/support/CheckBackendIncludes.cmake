# Fails when a game or example file, or an engine header, includes a backend header (SDL, SQLite). The engine modules link the
# backends privately, so `#include <SDL.h>` in game code does not even compile; this also catches the spellings the
# system include folder resolves on its own (<SDL2/SDL.h>, <sqlite3.h>). Run: cmake -DROOT=<source dir> -P <this>.
file(GLOB_RECURSE checked ${ROOT}/game/*.hpp ${ROOT}/game/*.cpp ${ROOT}/examples/*.hpp ${ROOT}/examples/*.cpp
     ${ROOT}/engine/*.hpp)
set(found "")
foreach(file ${checked})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|sqlite3)")
  file(RELATIVE_PATH name ${ROOT} ${file})
  foreach(line ${lines})
    string(APPEND found "  ${name}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Backend headers outside the engine's own sources:\n${found}")
endif()
