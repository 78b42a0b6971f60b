bloomlet_fuzz(html_document SOURCE fuzz_html_document.cpp LIBS bloomlet_engine)
bloomlet_fuzz(csv_reader SOURCE fuzz_csv_reader.cpp LIBS bloomlet_data)
