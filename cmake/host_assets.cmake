# The browser build's assets: the asset step (tools/assetgen, which draws with cairo and
# encodes with LAME) is built and run by a native build of this project of its own, in
# <build>/host, with this machine's compiler, into ORVANE_ASSET_DIR. The target `assets` stands
# for it as it does in a native build.
include(ExternalProject)
ExternalProject_Add(host_assets
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/host
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF
             -DORVANE_ASSET_DIR=${ORVANE_ASSET_DIR} --log-level=WARNING
  # The toolchain of this build is Emscripten's; the host build must not inherit it.
  CMAKE_CACHE_ARGS -DCMAKE_TOOLCHAIN_FILE:FILEPATH=
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target assets
  INSTALL_COMMAND ""
  # Its own build decides what is out of date.
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)
add_custom_target(assets DEPENDS host_assets)
