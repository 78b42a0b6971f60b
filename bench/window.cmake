if(TARGET bloomlet_engine_sdl)
  bloomlet_bench(bench_window
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_frame.cpp
            ${CMAKE_SOURCE_DIR}/tests/engine_sdl/garden_art_scene.cpp
    LIBS bloomlet_engine_sdl bloomlet_scene)
  target_include_directories(bench_window PRIVATE ${CMAKE_SOURCE_DIR}/tests/engine_sdl)
  bloomlet_bench(bench_secret_field SOURCES ${CMAKE_CURRENT_LIST_DIR}/secret_field_bench.cpp
                 LIBS bloomlet_engine_sdl bloomlet_scene)
endif()
