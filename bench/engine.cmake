bloomlet_bench(bench_engine SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_frame.cpp LIBS bloomlet_engine)
