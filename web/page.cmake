# The browser page (emscripten): the program on SDL's browser video and audio, as index.html with
# its .js and .wasm. SDL2, speexdsp and zlib come from Debian's source packages, built for the
# browser by tools/web/build_libraries.sh into the folder given as CMAKE_PREFIX_PATH; the music's
# decoder is Debian's stb_vorbis file, compiled in (the top CMakeLists.txt).
find_package(SDL2 REQUIRED CONFIG)
# The X11 files build too: without X11 in SDL their answers are "not here", so the presenter
# takes SDL's own paths.
file(GLOB page_sdl_sources CONFIGURE_DEPENDS platform/sdl/*.cpp)
add_executable(vorbelline main/web_main.cpp main/web_replay.cpp
  tools/replay/script.cpp tools/replay/input_commands.cpp tools/replay/image_write.cpp ${page_sdl_sources})
set_target_properties(vorbelline PROPERTIES OUTPUT_NAME index SUFFIX .html)
target_link_libraries(vorbelline PRIVATE vorbelline_headless SDL2::SDL2-static)
# The sample levels, built into the page's own files under /samples.
file(GLOB page_levels CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/levels/level_*.lvl)
set(page_level_files)
foreach(f ${page_levels})
  get_filename_component(name ${f} NAME)
  list(APPEND page_level_files "SHELL:--embed-file ${f}@/samples/${name}")
endforeach()
target_link_options(vorbelline PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sMINIFY_HTML=0  # this emscripten's HTML minifier call is broken
  # SDL's browser audio calls library functions which this emscripten leaves out otherwise (a
  # file, so that no shell or make sees their dollar signs).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_functions.json
  -lidbfs.js
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/files.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/solver_workers.js"
  ${page_level_files})
set_property(TARGET vorbelline APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/files.js ${CMAKE_SOURCE_DIR}/web/solver_workers.js
  ${page_levels})

# The clear check's Web Worker beside the page (solver_worker.js and .wasm): the solver on the
# headless host, no SDL, one share of the search a request (main/solver_worker_main.cpp).
add_executable(solver_worker main/solver_worker_main.cpp)
target_link_libraries(solver_worker PRIVATE vorbelline_solver)
target_link_options(solver_worker PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=worker -sEXIT_RUNTIME=0 --no-entry
  -sEXPORTED_FUNCTIONS=_malloc,_free,_searchLevelShare,_answerNoWayFound
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/solver_worker.js")
set_property(TARGET solver_worker APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/solver_worker.js)
