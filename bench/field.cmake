bloomlet_bench(bench_field SOURCES ${CMAKE_CURRENT_LIST_DIR}/field_page_bench.cpp LIBS bloomlet_field)
