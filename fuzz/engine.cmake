bloomlet_fuzz(engine_stored_settings SOURCE fuzz_engine_stored_settings.cpp LIBS bloomlet_engine)
bloomlet_fuzz(engine_http_url SOURCE fuzz_engine_http_url.cpp LIBS bloomlet_engine)
find_package(CURL REQUIRED)
bloomlet_fuzz(engine_http_cookie_jar SOURCE fuzz_engine_http_cookie_jar.cpp
              LIBS bloomlet_engine CURL::libcurl)
