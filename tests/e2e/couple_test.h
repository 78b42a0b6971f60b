#pragma once

// Both partners of the demo couple, each in a bloomlet-cli process, against
// one running bloomlet-services: what the end-to-end garden tests share.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/cli_client.h"
#include "e2e/running_services.h"
#include "services/store/garden_state.h"

namespace bloomlet::testing {

class CoupleTest : public ::testing::Test {
 protected:
  using Json = nlohmann::json;
  using seconds = std::chrono::seconds;

  // `cliFlags` go to both bloomlet-cli processes.
  explicit CoupleTest(const RunningServices& services,
                      const std::vector<std::string>& cliFlags = {});

  // Both log in by name and password and wait until their gardens are in.
  void EnterBoth();
  Cli& Other(const Cli& cli) { return &cli == &romeo_ ? juliet_ : romeo_; }
  // Runs a command; true when it succeeded (a failure is a test failure).
  bool Act(Cli& cli, const std::string& line, seconds limit = seconds(30));
  // The garden message `name` that reached `cli` after `afterSeq`.
  std::optional<Json> Received(Cli& cli, const std::string& name, std::uint64_t afterSeq,
                               seconds limit = seconds(10));
  // The field of `cli` once `accept` takes it; the last one seen otherwise
  // (a test failure).
  Json FieldWhen(Cli& cli, const std::function<bool(const Json&)>& accept,
                 seconds limit = seconds(10));

  // Runs `line` (a coupon opening) until the request leaves: the garden's
  // request throttle drops a tap that comes too soon after the last request.
  bool SendOpening(Cli& cli, const std::string& line);

  // What the services' database holds now.
  services::GardenState Stored() const;
  std::uint32_t StoredDens(const std::string& userName) const;
  std::uint32_t StoredCouplePoints() const;
  std::uint32_t WeddingSN() const;
  // Both partners' Dens and couple points on screen are the stored ones; read
  // again a few times, as a push may fall between the readings.
  void ExpectBalancesMatchTheStore(const std::string& step);
  // What of a snapshot's garden records, and of the stored garden, a check
  // compares.
  using Shown = std::function<Json(const Json& garden)>;
  using Kept = std::function<Json(const services::GardenState& stored)>;
  // Both clients' garden records, as `shown` takes them, are the stored
  // garden as `kept` takes it; read again a few times, as a care cycle or a
  // push may fall between the readings.
  void ExpectGardensMatchTheStore(const std::string& step, const Shown& shown, const Kept& kept);
  // Both clients' coupon records (id, page, kind, value) are the stored ones.
  void ExpectCouponsMatchTheStore(const std::string& step);

  const RunningServices& running_;
  Cli romeo_;
  Cli juliet_;
};

// 1200 as "1,200", as the client formats counts.
std::string Grouped(std::uint64_t value);
// A coupon of the field listing with that id.
std::optional<nlohmann::json> CouponOf(const nlohmann::json& field, int id);

}  // namespace bloomlet::testing
