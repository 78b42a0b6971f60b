# The command-line client's readers, built from its sources.
set(cli_dir ${CMAKE_SOURCE_DIR}/apps/bloomlet-cli)
find_package(nlohmann_json REQUIRED)
bloomlet_fuzz(cli_garden_message_decoder SOURCE fuzz_cli_garden_message_decoder.cpp
              LIBS bloomlet_garden_protocol nlohmann_json::nlohmann_json)
target_sources(fuzz_cli_garden_message_decoder PRIVATE ${cli_dir}/garden_message_decoder.cpp
                                                       ${cli_dir}/redactor.cpp)
bloomlet_fuzz(cli_web_login_form SOURCE fuzz_cli_web_login_form.cpp LIBS bloomlet_engine)
target_sources(fuzz_cli_web_login_form PRIVATE ${cli_dir}/web_login_form.cpp)
