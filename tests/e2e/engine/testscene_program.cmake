# The runner on the engine's own test scene, without the game: run by the e2e tests and the
# benchmarks, so whichever of them is built first defines it.
if(NOT TARGET orvane_testscene)
  add_executable(orvane_testscene ${CMAKE_CURRENT_LIST_DIR}/test_scene_main.cpp
                                  ${CMAKE_CURRENT_LIST_DIR}/test_scene.cpp)
  orvane_target(orvane_testscene)
  target_link_libraries(orvane_testscene PRIVATE engine_runner orvane_test_headers)
  add_dependencies(orvane_testscene assets)
endif()
