// A collect-all run against a garden server that pays each coupon once,
// with the answers going through the garden client's coupon handler.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "field/coupon_manager.h"
#include "field/item_collect_manager.h"
#include "field/request_throttle.h"
#include "field_fixture.h"
#include "net/session_args.h"
#include "support/recording_garden_requests.h"

namespace bloomlet::field {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The server's side of coupon opening: the Den coupons it holds, each paid
// to the first partner who opens it; a later opening is refused with code 2.
class CouponServer final : public ::bloomlet::testing::RecordingGardenRequests,
                           public ICouponCounts {
 public:
  explicit CouponServer(garden::GardenServerManager& client) : client_(client) {}

  // Coupon id to value. An entry exists only while the coupon is unpaid, so the size doubles as
  // the Den count reported to the client.
  std::map<std::uint8_t, std::uint32_t> dens;
  void SendOpenCoupon(std::uint8_t id, std::uint8_t page) override {
    // Recorded before it is answered, so a refused opening would show up in `calls()` too.
    RecordingGardenRequests::SendOpenCoupon(id, page);
    Open(id, page, true);
  }
  // The partner opens `id` from the other phone.
  void PartnerOpens(std::uint8_t id) { Open(id, 0, false); }

  std::int32_t denCount() const override { return static_cast<std::int32_t>(dens.size()); }
  std::int32_t heartCount() const override { return 0; }
  std::int32_t itemCount() const override { return 0; }

 private:
  void Open(std::uint8_t id, std::uint8_t page, bool byMe) {
    const auto it = dens.find(id);
    if (it == dens.end()) {
      Answer({2});
      return;
    }
    // The value is copied before the erase, which invalidates the iterator. With the entry gone, a
    // second opening of the same id ends in the refusal above.
    const std::uint32_t d = it->second;
    dens.erase(it);
    // The fields are result, opened by me, page, id, type and a value with its low byte first:
    // 3000 goes out as 0xB8, 0x0B, 0, 0. Only the lower 16 bits are sent, enough for the values
    // used here.
    Answer({0, static_cast<Byte>(byMe ? 1 : 0), page, id, 0, static_cast<Byte>(d & 0xFF),
            static_cast<Byte>(d >> 8), 0, 0});
  }
  // An OpenCoupon message; the client applies it on its next frame.
  void Answer(const Bytes& fields) {
    Bytes message{0, 0, 200, 21};
    message.insert(message.end(), fields.begin(), fields.end());
    // The first byte holds the length of the whole message including the four leading bytes, so it
    // is filled in last: 5 for a refusal, 13 for a payment.
    message[0] = static_cast<Byte>(message.size());
    client_.OnPacketReceived(net::ReceiveArgs(message));
  }

  garden::GardenServerManager& client_;
};

class CollectRun : public testing::FieldTest {
 protected:
  // Each coupon has to be known in four places: the server, the client's coupon data, the field
  // and the collect list. The ids 1 to 3 are worth 1000, 2000 and 3000 Dens.
  CollectRun() {
    scene.Provide<garden::IGardenRequests>(&server);
    scene.Provide<ICouponCounts>(&server);
    for (std::uint8_t id = 1; id <= 3; ++id) {
      const std::uint32_t value = 1000U * id;
      server.dens[id] = value;
      garden->myCouponData.push_back({480, 353, value, id, 0, 0});
      CouponManager::Instance(scene)->AddCoupon(id, 0, 480, 353, 0, false);
      items().AddItemCollect(id, 0, value, 0);
    }
  }
  // `server` is destroyed before the base class's scene, so the scene must let go of it here.
  ~CollectRun() override {
    scene.Withdraw<garden::IGardenRequests>(&server);
    scene.Withdraw<ICouponCounts>(&server);
  }

  ItemCollectManager& items() { return *ItemCollectManager::Instance(scene); }

  CouponServer server{*garden};
};

TEST_F(CollectRun, ACouponThePartnerOpensDuringTheRunIsCountedButNotRequested) {
  items().CollectAll();
  // CollectAll only asks for confirmation; the run is planned and started here.
  items().ConfirmCollect();
  ASSERT_EQ(items().itemToCollect, 3);
  Run(1.0);
  // Coupon 1 has been requested by now and coupon 2 would be next at 2 seconds, so the partner
  // takes it while it is still planned.
  server.PartnerOpens(2);
  Run(8.0);
  EXPECT_THAT(server.calls(), ElementsAre("SendOpenCoupon(1, 0)", "SendOpenCoupon(3, 0)"));
  EXPECT_FALSE(items().bCollectAll());
  EXPECT_THAT(messageBox.shown, Not(Contains(HasSubstr("Error Code"))));
  ASSERT_FALSE(messageBox.shown.empty());
  // 1,000 from coupon 1 and 3,000 from coupon 3; the partner's 2,000 is not part of the player's
  // gain. A request for coupon 2 would have been refused with a code.
  EXPECT_EQ(messageBox.shown.back(), "You have collected 4,000 Dens.");
  EXPECT_TRUE(CouponManager::Instance(scene)->couponList.empty());
  EXPECT_TRUE(items().itemList.empty());
}

TEST_F(CollectRun, TheRunWaitsTwoSecondsOnlyBetweenTheRequestsItSends) {
  items().CollectAll();
  items().ConfirmCollect();
  Run(0.5);
  server.PartnerOpens(2);
  // This reaches 2.1 seconds. Coupon 3 is due at 2.0 if the skipped coupon costs no time, but only
  // at 4.0 if skipping waits as well.
  Run(1.6);
  EXPECT_THAT(server.calls(), ElementsAre("SendOpenCoupon(1, 0)", "SendOpenCoupon(3, 0)"));
}

TEST_F(CollectRun, WhenThePartnerTakesEveryCouponLeftTheRunEndsWithWhatItGot) {
  items().CollectAll();
  items().ConfirmCollect();
  Run(0.5);
  server.PartnerOpens(2);
  server.PartnerOpens(3);
  // No request is left to send, so the run has to finish on the partner's openings alone.
  Run(5.0);
  EXPECT_THAT(server.calls(), ElementsAre("SendOpenCoupon(1, 0)"));
  EXPECT_FALSE(items().bCollectAll());
  EXPECT_EQ(messageBox.shown.back(), "You have collected 1,000 Dens.");
}

}  // namespace
}  // namespace bloomlet::field
