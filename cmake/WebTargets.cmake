# The second half of the browser build (cmake/Web.cmake), run once the whole build is described: the browser's
# platform code joins the engine, the game becomes a page, and the test programs run under node.
vantor_engine_module(web engine_core)
target_link_libraries(engine PUBLIC engine_web)

target_sources(vantor PRIVATE ${CMAKE_SOURCE_DIR}/app/web/PlayInBrowser.cpp)
# The page's files: vantor.js, vantor.wasm and vantor.data (the data folder and the one font face the game draws
# with; the bold face is made by emboldening it).
set(VANTOR_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "The font the page ships")
set_target_properties(vantor PROPERTIES SUFFIX ".js")
target_link_options(vantor PRIVATE
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/saves.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${VANTOR_WEB_FONT}@/data/fonts/DejaVuSans.ttf"
  "SHELL:--exclude-file *.md"
  -sFORCE_FILESYSTEM=1
  # SDL's audio resumes the browser's audio context on the first touch through these; the list is in a file
  # because its names begin with $, which no shell may read.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json)
set_property(TARGET vantor APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/saves.js)

# The tests read their fixtures and the data folder from the host's disk, and answer through node's exit code.
if(TARGET vantor_test_support)
  get_directory_property(test_targets DIRECTORY ${CMAKE_SOURCE_DIR}/tests BUILDSYSTEM_TARGETS)
  foreach(test_target ${test_targets})
    if(test_target MATCHES "^vantor_tests_")
      target_link_options(${test_target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
    endif()
  endforeach()
endif()
