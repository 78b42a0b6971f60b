#pragma once

#include <memory>
#include <string>

#include "services/program/services_runner.h"
#include "services/store/store.h"
#include "store_test_support.h"
#include "web_test_client.h"

namespace bloomlet::services::testing {

// The web services of a fresh data directory, in this process, on free ports.
class RunningServices {
 public:
  RunningServices() {
    ServicesOptions options;
    options.dataDirectory = directory.path() / "data";
    options.basePort = 0;
    options.hashIterations = 1000;
    runner = std::make_unique<ServicesRunner>(options);
    runner->Start();
    const ClientConfigFile& config = runner->ClientConfig();
    gardenWeb = std::make_unique<WebTestClient>(config.gardenWeb, config.caFile.string());
    publisherApi = std::make_unique<WebTestClient>(config.publisherApi, config.caFile.string());
    portal = std::make_unique<WebTestClient>(config.publisherPortal, config.caFile.string());
  }

  Store& GetStore() { return runner->GetStore(); }
  const DemoAccount& Demo(const std::string& userName) const {
    return *runner->Demo()->Find(userName);
  }
  Account AccountOf(const std::string& userName) {
    return *GetStore().Accounts().FindByName(userName);
  }

  const bloomlet::testing::TempFolder directory{"bloomlet-web"};
  std::unique_ptr<ServicesRunner> runner;
  std::unique_ptr<WebTestClient> gardenWeb;
  std::unique_ptr<WebTestClient> publisherApi;
  std::unique_ptr<WebTestClient> portal;
};

}  // namespace bloomlet::services::testing
