# The browser build's libraries (Debian's Emscripten; docs/web-notes.md). Its cache is frozen,
# so no port (SDL, zlib, libpng, FreeType) can be had: the engine takes stb's codecs, the
# browser's WebGL, and nothing of libcurl. The targets below stand in for the native ones of
# deps.cmake under the same names where the engine's libraries link them.
if(ORVANE_TESTS OR ORVANE_BENCH)
  message(FATAL_ERROR "the browser build has no tests or benchmarks of its own: "
                      "its tests drive the page in Chromium (tests/web)")
endif()

# WebGL 1 through the GLES 2 calls the renderer makes.
add_library(orvane_gles2 INTERFACE IMPORTED)
target_link_options(orvane_gles2 INTERFACE -sFULL_ES2=1)

# The headers of nlohmann-json alone: the folder holding them is /usr/include, whose glibc
# headers must never come before the sysroot's.
set(json_root ${CMAKE_BINARY_DIR}/include/nlohmann_json)
file(MAKE_DIRECTORY ${json_root})
if(NOT EXISTS ${json_root}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${json_root}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${json_root})

# The browser build runs on one thread: nothing to link.
add_library(Threads::Threads INTERFACE IMPORTED)

# The optimiser's pass of Emscripten's linker is a node program that needs Debian's acorn.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
