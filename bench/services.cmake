bloomlet_bench(bench_services SOURCES ${CMAKE_CURRENT_LIST_DIR}/services_garden_load.cpp
               LIBS bloomlet_services)
bloomlet_bench(bench_services_garden_cycle
               SOURCES ${CMAKE_CURRENT_LIST_DIR}/services_garden_cycle.cpp
               LIBS bloomlet_services)
bloomlet_bench(bench_services_garden_coupons
               SOURCES ${CMAKE_CURRENT_LIST_DIR}/services_garden_coupons.cpp
               LIBS bloomlet_services)
bloomlet_bench(bench_services_garden_fairness
               SOURCES ${CMAKE_CURRENT_LIST_DIR}/services_garden_fairness.cpp
               LIBS bloomlet_services)
bloomlet_bench(bench_services_garden_commit
               SOURCES ${CMAKE_CURRENT_LIST_DIR}/services_garden_commit.cpp
               LIBS bloomlet_services)
bloomlet_bench(bench_services_garden_mark
               SOURCES ${CMAKE_CURRENT_LIST_DIR}/services_garden_mark.cpp
               LIBS bloomlet_services)
bloomlet_bench(bench_services_secret_cycle
               SOURCES ${CMAKE_CURRENT_LIST_DIR}/services_secret_cycle.cpp
               LIBS bloomlet_services)
bloomlet_bench(bench_services_garden_purchase
               SOURCES ${CMAKE_CURRENT_LIST_DIR}/services_garden_purchase.cpp
               LIBS bloomlet_services)
bloomlet_bench(bench_services_garden_goods
               SOURCES ${CMAKE_CURRENT_LIST_DIR}/services_garden_goods.cpp
               LIBS bloomlet_services)
if(TARGET bloomlet_test_postgres)
  bloomlet_bench(bench_services_garden_postgres
                 SOURCES ${CMAKE_CURRENT_LIST_DIR}/services_garden_postgres.cpp
                 LIBS bloomlet_services bloomlet_test_postgres)
endif()
bloomlet_bench(bench_services_secret_mix
               SOURCES ${CMAKE_CURRENT_LIST_DIR}/services_secret_mix.cpp
               LIBS bloomlet_services)
