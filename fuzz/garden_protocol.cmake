bloomlet_fuzz(garden_protocol_dispatch SOURCE fuzz_garden_protocol_dispatch.cpp
              LIBS bloomlet_garden_protocol)
