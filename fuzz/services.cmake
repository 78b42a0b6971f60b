add_library(fuzz_server_stream STATIC server_stream.cpp)
target_link_libraries(fuzz_server_stream PUBLIC bloomlet_services)
target_include_directories(fuzz_server_stream PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
foreach(server login_server game_server relay_server garden_server)
  bloomlet_fuzz(services_${server} SOURCE fuzz_services_${server}.cpp LIBS fuzz_server_stream)
endforeach()
bloomlet_fuzz(services_sealed_value SOURCE fuzz_services_sealed_value.cpp
              LIBS bloomlet_services PkgConfig::HTTPLIB)
bloomlet_fuzz(services_login_id SOURCE fuzz_services_login_id.cpp LIBS bloomlet_services)
bloomlet_fuzz(services_relay_request SOURCE fuzz_services_relay_request.cpp LIBS fuzz_server_stream)
bloomlet_fuzz(services_garden_document SOURCE fuzz_services_garden_document.cpp
              LIBS bloomlet_services)
bloomlet_fuzz(services_relay_text SOURCE fuzz_services_relay_text.cpp LIBS bloomlet_services)
