bloomlet_bench(bench_market SOURCES ${CMAKE_CURRENT_LIST_DIR}/market_bench.cpp LIBS bloomlet_economy)
