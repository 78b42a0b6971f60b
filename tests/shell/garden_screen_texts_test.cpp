// Texts of the garden screen on the whole client scene: the VIP expiry
// notice, the garden clock and the coupon bags as coupons are opened.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "access/dz_server_info.h"
#include "engine/clock.h"
#include "engine/scene.h"
#include "engine/widget_driver.h"
#include "garden_protocol/fake_garden_peer.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/garden_test_support.h"
#include "net/session_args.h"
#include "scene/client_scene.h"
#include "shell/garden_manager.h"
#include "support/temp_folder.h"
#include "ui/message_box_manager.h"

namespace bloomlet::scene {
namespace {

using garden::testing::ServerMessage;

// Seconds since 1970 of this local date and time.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  // std::tm counts years from 1900 and months from 0, so March 2027 is stored as 127 and 2. The
  // value-initialised struct leaves the remaining fields zero.
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value lets mktime work out whether daylight saving applies on that date. With 0, a
  // summer date could come out an hour off.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// Holds a complete client scene whose settings live in a temporary folder. The folder is declared
// before the client, so it is destroyed after it and exists for as long as the client can use it.
class GardenScreenTexts : public ::testing::Test {
 protected:
  GardenScreenTexts() : folder_("bloomlet-screen-texts") {
    ClientSceneOptions options;
    options.settingsFolder = folder_.path();
    client_ = std::make_unique<ClientScene>(std::move(options));
  }

  engine::Scene& scene() { return client_->scene(); }
  shell::GardenManager& screen() { return client_->gardenScreen(); }
  garden::GardenServerManager& garden() { return client_->garden(); }
  std::string Text(const std::string& node) {
    return engine::ReadText(scene(), node).value_or("<none>");
  }
  // Joins the three counts in the order Den, heart, item, so one comparison covers a whole page,
  // for example "x1 x2 x2".
  std::string Bags() {
    return Text("TxtDenBag") + " " + Text("TxtHeartBag") + " " + Text("TxtItemBag");
  }
  // As the garden load message does.
  void Load() {
    screen().LoadGarden();
    screen().UpdateGardenRewardCount();
  }
  // Hands the message to the garden as if the socket had delivered it, then runs one frame so the
  // screen can catch up before the test reads it.
  void Receive(const Bytes& message) {
    garden().OnPacketReceived(net::ReceiveArgs(message));
    client_->Frame(1.0 / 60);
  }

  testing::TempFolder folder_;
  std::unique_ptr<ClientScene> client_;
};

TEST_F(GardenScreenTexts, TheVIPExpiryReadsMonthDayYearAndTheTimeOn24Hours) {
  {
    // The lock is held for this write only and is released at the closing brace, before the
    // presses run the scene's own code.
    const auto lock = client_->profile().Lock();
    client_->profile().userInfo.vipExp = static_cast<double>(LocalTime(2027, 3, 4, 17, 6, 7));
  }
  ASSERT_TRUE(engine::PressButton(scene(), "BtnMenu"));
  ASSERT_TRUE(engine::PressButton(scene(), "BtnVIPExpiry"));
  // The 4th of March tells month from day, the single digits show the padding with zeros, and 17
  // shows the 24-hour clock. Both sides use local time, so the time zone of the machine does not
  // matter.
  EXPECT_EQ(client_->messageBox().message(), "Your VIP will expire on 03/04/2027 17:06:07.");
  EXPECT_FALSE(engine::IsShown(scene(), "MenuBox"));
}

TEST_F(GardenScreenTexts, TheGardenClockShowsTheServersTimeOnlyWhileConnected) {
  garden::testing::FakeGardenPeer peer;
  {
    const auto lock = client_->profile().Lock();
    client_->profile().szGardenIP = "127.0.0.1";
    client_->profile().wGardenPort = peer.port();
  }
  // The scene's clock is set to a fixed local time, which makes the text predictable; the wait
  // below uses the steady clock and is not affected by it.
  scene().clock().SetWallTime(
      std::chrono::system_clock::from_time_t(LocalTime(2027, 3, 4, 9, 5, 3)));
  client_->Frame(1.0 / 60);
  // Before the connection the clock is blank, although the wall time is already set.
  EXPECT_EQ(Text("GardenClock"), "");

  garden().ConnectToGardenServer();
  // The connection goes over a real socket and takes real time, so frames are run until it stands,
  // for five seconds at most. The short sleep keeps the loop from spinning.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!garden().isConnected() && std::chrono::steady_clock::now() < end) {
    client_->Frame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(garden().isConnected());
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, so 09:05:03 on the client becomes 10:07:08
  // in the garden.
  garden().timeDiffSeconds = 3725;
  // A frame of zero length refreshes the text without moving the scene's time on.
  client_->Frame(0);
  EXPECT_EQ(Text("GardenClock"), "Garden Time: 10:07:08");

  garden().DisconnectFromGardenServer();
  client_->Frame(0);
  EXPECT_EQ(Text("GardenClock"), "");
}

// An OpenCoupon answer to this user: Dens, or a seed or avatar item.
Bytes OpenedDens(std::uint8_t page, std::uint8_t id, std::uint32_t dens) {
  // The kind byte is 0 in every answer built here, including those for coupons listed with kind 1,
  // so it cannot tell the heart bag from the Den bag.
  return ServerMessage(21).Byte(0).Byte(1).Byte(page).Byte(id).Byte(0).DWord(dens).Build();
}
Bytes OpenedItem(std::uint8_t page, std::uint8_t id, std::uint8_t kind, std::uint32_t sn) {
  return ServerMessage(21)
      .Byte(0)
      .Byte(1)
      .Byte(page)
      .Byte(id)
      .Byte(kind)
      .DWord(sn)
      .Word(30)
      .Byte(0)
      .Build();
}

struct OpenCase {
  const char* what;
  Bytes answer;
  const char* bags;  // Den, heart and item bags afterwards
};

TEST_F(GardenScreenTexts, EachOpenedCouponLowersTheBagItsAmountOrKindBelongsTo) {
  // Page 0: hearts paid as 500 and as 0 Dens, 250 Dens, a seed and a gift
  // box; page 1: a seed.
  garden().myCouponData = {{480, 353, 500, 1, 1, 0}, {480, 353, 250, 2, 0, 0},
                           {480, 353, 0, 3, 1, 0},   {480, 353, 0, 4, 3, 0},
                           {480, 353, 0, 5, 2, 0},   {480, 353, 0, 6, 3, 1}};
  Load();
  // On page 0, coupon 2 is the Den bag's, coupons 1 and 3 the heart bag's, and 4 and 5 the item
  // bag's. Coupon 6 is on page 1 and is not counted.
  ASSERT_EQ(Bags(), "x1 x2 x2");
  const std::vector<OpenCase> cases = {
      {"500 Dens come out of the heart bag", OpenedDens(0, 1, 500), "x1 x1 x2"},
      {"250 Dens come out of the Den bag", OpenedDens(0, 2, 250), "x0 x1 x2"},
      {"0 Dens come out of the heart bag", OpenedDens(0, 3, 0), "x0 x0 x2"},
      {"a seed comes out of the item bag", OpenedItem(0, 4, 3, 401), "x0 x0 x1"},
      {"so does an avatar item", OpenedItem(0, 5, 2, 1999), "x0 x0 x0"},
      {"a seed of page 2 leaves page 1's bags", OpenedItem(1, 6, 3, 401), "x0 x0 x0"},
  };
  // The answers build on each other: each row's counts start from those of the row before, so the
  // rows cannot be reordered or run alone.
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.what);
    Receive(c.answer);
    EXPECT_EQ(Bags(), c.bags);
  }
}

TEST_F(GardenScreenTexts, APageChangeCountsSeedsAndGiftBoxesAsItems) {
  garden().myCouponData = {{480, 353, 500, 1, 0, 1},
                           {480, 353, 7, 2, 1, 1},
                           {480, 353, 0, 3, 3, 1},
                           {480, 353, 0, 4, 2, 1},
                           {480, 353, 0, 5, 3, 0}};
  Load();
  // Only coupon 5 is on page 0. On page 1, coupon 1 holds 500 but has kind 0 and still counts for
  // the Den bag, so this count follows the kind and not the amount.
  EXPECT_EQ(Bags(), "x0 x0 x1");
  screen().LoadGardenPage(1);
  // Coupons 3 and 4, of kinds 3 and 2, share the item bag. Loading the page has to refresh the
  // counts by itself, as the test makes no separate call for it.
  EXPECT_EQ(Bags(), "x1 x1 x2");
  Receive(OpenedItem(1, 3, 3, 401));
  EXPECT_EQ(Bags(), "x1 x1 x1");
  screen().LoadGardenPage(0);
  // Opening a coupon on page 1 has not touched the count of page 0.
  EXPECT_EQ(Bags(), "x0 x0 x1");
}

}  // namespace
}  // namespace bloomlet::scene
