bloomlet_bench(bench_data SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_loading.cpp LIBS bloomlet_data)
