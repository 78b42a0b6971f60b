#include <gtest/gtest.h>

#include <set>

#include "net/message_reader.h"
#include "service_client.h"
#include "services/garden_server/garden_results.h"
#include "services/tcp/tcp_servers.h"
#include "test_world.h"

namespace bloomlet::services {
namespace {

using testing::Fields;
using testing::GameRequest;
using testing::LoginRequest;
using testing::RelayMessage;
using testing::ServiceClient;
using testing::TestWorld;

// A password login from the relay to the garden, with only what each reply
// hands over: the started servers fit together.
TEST(TcpServers, APasswordLoginReachesTheGarden) {
  TestWorld world;
  const std::uint32_t alice = world.AddUser(TestWorld::UserSpec("alice").Game("Alice"));
  const std::uint32_t bob = world.AddUser(TestWorld::UserSpec("bob").Game("Bob").Female());
  const std::uint32_t wedding = world.Marry(alice, bob);
  TcpServersConfig config;
  config.login.clientVersion = "1002";
  const std::unique_ptr<TcpServers> servers = StartTcpServers(config, world.store());
  const std::set<std::uint16_t> ports{servers->LoginPort(), servers->GamePort(),
                                      servers->RelayPort(), servers->GardenPort()};
  EXPECT_EQ(ports.size(), 4u);

  ServiceClient relay(net::EncryptionType::NULL_, net::EncryptionType::NULL_);
  ASSERT_TRUE(relay.Connect(servers->RelayPort()));
  // Relays a request and returns the bytes to send on.
  const auto relayed = [&relay](std::uint8_t serverType, const Bytes& request) {
    relay.Send(RelayMessage(RelayCode::Relay, Fields().Byte(serverType).Raw(request)));
    for (;;) {
      const auto message = relay.Next();
      if (!message)
        return Bytes{};
      if ((*message)[2] == RelayCode::Relay)
        return Bytes(message->begin() + 5, message->end());
    }
  };

  ServiceClient login(net::EncryptionType::NULL_, net::EncryptionType::Q7KCRYPT);
  ASSERT_TRUE(login.Connect(servers->LoginPort()));
  login.Send(
      relayed(0, LoginRequest(login.NextCounter(), "INPP.alice", TestWorld::kPassword, "1002")));
  const auto loginReply = login.Next();
  ASSERT_TRUE(loginReply);
  net::MessageReader r(*loginReply);
  r.Skip(4);
  ASSERT_EQ(r.ReadByte(), 0);
  const std::uint32_t ccuKey = r.ReadDWord();
  r.ReadSafeString();
  const int servers_count = r.ReadByte();
  for (int i = 0; i < servers_count; ++i) {
    r.ReadByte();
    r.ReadSafeString();
    r.ReadByte();
  }
  r.ReadByte();
  EXPECT_EQ(r.ReadSafeString(), "127.0.0.1");  // the main game server
  r.ReadSafeString();
  r.ReadSafeString();
  r.ReadWord();
  EXPECT_EQ(r.ReadDWord(), alice);
  ASSERT_EQ(r.ReadByte(), 1);
  EXPECT_EQ(r.ReadSafeString(), "127.0.0.1");
  const std::uint16_t gardenPort = r.ReadWord();
  EXPECT_EQ(gardenPort, servers->GardenPort());

  ServiceClient game(net::EncryptionType::NULL_, net::EncryptionType::Q7KCRYPT);
  ASSERT_TRUE(game.Connect(servers->GamePort()));
  const std::pair<std::pair<int, int>, Bytes> chain[] = {
      {{0, 22}, Fields().DWord(alice).DWord(ccuKey)},
      {{1, 0}, Fields().DWord(alice).DWord(ccuKey)},
      {{10, 0}, {}},
      {{9, 0}, Fields().Byte(1)},
  };
  for (const auto& [kind, fields] : chain) {
    SCOPED_TRACE(kind.first);
    game.Send(relayed(1, GameRequest(game.NextCounter(), static_cast<std::uint8_t>(kind.first),
                                     static_cast<std::uint8_t>(kind.second), fields)));
    const auto reply = game.Next();
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)[2], kind.first);
  }

  ServiceClient garden(net::EncryptionType::GARDENCRYPT, net::EncryptionType::GARDENCRYPT);
  ASSERT_TRUE(garden.Connect(gardenPort));
  garden.Send(
      testing::GardenRequest(GardenOpcode::Login, Fields().DWord(alice).DWord(ccuKey).Byte(0)));
  garden.Send(
      testing::GardenRequest(GardenOpcode::RequestCoupleInfo, Fields().SafeString("Alice")));
  garden.Send(testing::GardenRequest(GardenOpcode::LoadGarden,
                                     Fields().DWord(wedding).DWord(0).DWord(0).Byte(0)));
  for (const std::uint8_t opcode :
       {GardenOpcode::Login, GardenOpcode::RequestCoupleInfo, GardenOpcode::LoadGarden}) {
    const auto reply = garden.Next();
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)[3], opcode);
    EXPECT_EQ((*reply)[4], 0);
  }

  servers->Stop();
  EXPECT_TRUE(garden.WaitForDisconnect());
}

TEST(TcpServers, APortInUseFailsTheStartAndLeavesNothingRunning) {
  TestWorld world;
  const std::unique_ptr<TcpServers> first = StartTcpServers(TcpServersConfig{}, world.store());
  TcpServersConfig clash;
  clash.login.port = first->LoginPort();
  EXPECT_THROW(StartTcpServers(clash, world.store()), std::runtime_error);
}

}  // namespace
}  // namespace bloomlet::services
