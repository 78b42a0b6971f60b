/*
 * Checks what the store keeps and refuses: accounts, PINs, couples, VIP codes, sessions, one-time
 * tokens, analytics and settings, along with the hashing of secrets. The fixture supplies an open
 * store and a clock, `now`, which tests push forward to reach an expiry without waiting. Calling
 * Open() again puts a new store on the same database, and store.reset() closes it so that a test
 * can read or replace the file. Tests of shared behaviour run on SQLite and PostgreSQL alike,
 * while those that look at files run on SQLite alone.
 */
#include "services/store/store.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "services/store/credentials.h"
#include "services/store/sqlite_database.h"
#include "store_test_support.h"

namespace bloomlet::services {
namespace {

using bloomlet::testing::Backend;
using testing::StoreFixture;

// Tests of this class run once for each backend, so they may expect just what both databases can
// do. Anything about files belongs in SqliteStoreTest.
class StoreTest : public testing::BackendStoreTest {};
INSTANTIATE_TEST_SUITE_P(Backends, StoreTest,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         testing::BackendNamer());

// What only a SQLite file has.
class SqliteStoreTest : public ::testing::Test, public StoreFixture {};

TEST_P(StoreTest, AccountsAreFoundByNameWithoutLetterCase) {
  const auto userSN = AddAccount("romeo", Gender::Male);
  const auto byName = store->Accounts().FindByName("ROMEO");
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->userSN, userSN);
  EXPECT_EQ(byName->gameName, "Gameromeo");
  EXPECT_TRUE(byName->hasPin);
  // The game name follows the same rule: it was stored as "Gameromeo" and is found in another
  // letter case.
  EXPECT_EQ(store->Accounts().FindByGameName("gameROMEO")->userSN, userSN);
  EXPECT_EQ(*store->Accounts().Find(userSN), *byName);
  EXPECT_FALSE(store->Accounts().FindByName("juliet"));
}

TEST_P(StoreTest, RefusesTakenAndInvalidUserNames) {
  AddAccount("romeo", Gender::Male);
  EXPECT_THROW(AddAccount("Romeo", Gender::Male), StoreError);
  // The cases are an empty name, a space, a vertical bar, angle brackets and a name of 39
  // characters.
  for (const char* bad : {"", "a b", "x|y", "<b>", "averyveryveryverylongusernamethatgoeson"}) {
    EXPECT_THROW(AddAccount(bad, Gender::Male), StoreError) << bad;
  }
}

TEST_P(StoreTest, ChecksPasswords) {
  AddAccount("romeo", Gender::Male, "right horse battery");
  EXPECT_TRUE(store->Accounts().CheckPassword("romeo", "right horse battery"));
  EXPECT_FALSE(store->Accounts().CheckPassword("romeo", "right horse batter"));
  // An unknown name gives the same plain false as a wrong password and does not throw.
  EXPECT_FALSE(store->Accounts().CheckPassword("nobody", "right horse battery"));
}

TEST_F(SqliteStoreTest, KeepsNoSecretInClear) {
  const auto userSN = AddAccount("romeo", Gender::Male, "plain-password-1", "864209");
  const std::string sessionKey = store->Tokens().OpenWebSession(userSN);
  const std::string code = store->Accounts().CreateVipCode(3);
  store.reset();  // closes and checkpoints the journal into the file
  std::ifstream file(directory.path() / "test.db", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // An unreadable or empty file would contain no secret either, so the search below needs this
  // check to mean anything.
  ASSERT_FALSE(bytes.empty());
  // The code is searched for as issued and also without its first dash: from ABCD-EFGH-... the two
  // pieces give ABCDEFGH. That catches a code stored in a form without dashes.
  for (const std::string& secret : {std::string("plain-password-1"), std::string("864209"),
                                    sessionKey, code, code.substr(0, 4) + code.substr(5, 4)}) {
    EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
  }
}

TEST_P(StoreTest, WrongPinsBlockThePinAtTheLimit) {
  const auto userSN = AddAccount("romeo", Gender::Male, "pw", "246810");
  // Five wrong PINs are allowed in a row. The first four leave 4, 3, 2 and 1 attempts, and the
  // fifth, after the loop, blocks the PIN.
  for (int left = 4; left >= 1; --left) {
    const PinCheck check = store->Accounts().CheckPin(userSN, "000000");
    EXPECT_EQ(check.outcome, PinOutcome::kWrong);
    EXPECT_EQ(check.attemptsLeft, left);
  }
  EXPECT_EQ(store->Accounts().CheckPin(userSN, "000000").outcome, PinOutcome::kBlocked);
  // The right PIN no longer opens it; only a new PIN does.
  EXPECT_EQ(store->Accounts().CheckPin(userSN, "246810").outcome, PinOutcome::kBlocked);
  EXPECT_TRUE(store->Accounts().Find(userSN)->pinBlocked);
  // Setting a PIN also lifts the block, since the new PIN is accepted at once.
  store->Accounts().SetPin(userSN, std::string("135790"));
  EXPECT_EQ(store->Accounts().CheckPin(userSN, "135790").outcome, PinOutcome::kAccepted);
}

TEST_P(StoreTest, ARightPinResetsTheFailures) {
  const auto userSN = AddAccount("romeo", Gender::Male, "pw", "246810");
  // Four failures are one short of the limit. If the right PIN did not clear them, the wrong one
  // at the end would be the fifth and would block the PIN instead of leaving 4 attempts.
  for (int i = 0; i < 4; ++i) {
    store->Accounts().CheckPin(userSN, "111111");
  }
  EXPECT_EQ(store->Accounts().CheckPin(userSN, "246810").outcome, PinOutcome::kAccepted);
  EXPECT_EQ(store->Accounts().Find(userSN)->pinFailures, 0);
  EXPECT_EQ(store->Accounts().CheckPin(userSN, "111111").attemptsLeft, 4);
}

TEST_P(StoreTest, PinOfAnAccountWithoutOne) {
  const auto userSN = AddAccount("nopin", Gender::Male, "pw", std::nullopt);
  // An account without a PIN and an account that doesn't exist are told apart, and neither counts
  // as a wrong PIN.
  EXPECT_EQ(store->Accounts().CheckPin(userSN, "123456").outcome, PinOutcome::kNotConfigured);
  EXPECT_EQ(store->Accounts().CheckPin(424242, "123456").outcome, PinOutcome::kUnknownAccount);
}

TEST_P(StoreTest, CouplesNeedAHusbandAndAWifeMarriedOnce) {
  const auto romeo = AddAccount("romeo", Gender::Male);
  const auto juliet = AddAccount("juliet", Gender::Female);
  const auto paris = AddAccount("paris", Gender::Male);
  // The husband comes first, so the swapped pair is refused, and so is a partner who doesn't
  // exist. Neither refusal may leave a trace, or the valid wedding that follows would find someone
  // already married.
  EXPECT_THROW(store->Accounts().CreateCouple(juliet, romeo, 1, 0), StoreError);
  EXPECT_THROW(store->Accounts().CreateCouple(romeo, 9999, 1, 0), StoreError);
  const auto weddingSN = store->Accounts().CreateCouple(romeo, juliet, 2, 70);
  EXPECT_THROW(store->Accounts().CreateCouple(paris, juliet, 1, 0), StoreError);
  const auto couple = store->Accounts().FindCoupleOf(juliet);
  ASSERT_TRUE(couple);
  EXPECT_EQ(couple->weddingSN, weddingSN);
  // PartnerOf takes either side of the couple and gives the other one.
  EXPECT_EQ(couple->PartnerOf(juliet), romeo);
  EXPECT_EQ(couple->coupleExp, 70u);
  EXPECT_FALSE(store->Accounts().FindCoupleOf(paris));
}

TEST_P(StoreTest, WebSessionsExpire) {
  const auto userSN = AddAccount("romeo", Gender::Male);
  const std::string key = store->Tokens().OpenWebSession(userSN);
  EXPECT_EQ(key.size(), 32u);
  auto session = store->Tokens().FindWebSession(key);
  ASSERT_TRUE(session);
  EXPECT_EQ(session->userSN, userSN);
  EXPECT_FALSE(session->pinVerified);
  store->Tokens().SetWebSessionPinVerified(key, true);
  EXPECT_TRUE(store->Tokens().FindWebSession(key)->pinVerified);
  // A key that differs in its last character alone finds no session.
  EXPECT_FALSE(store->Tokens().FindWebSession(key.substr(0, 31) + "x"));
  // After 31 days the lookup itself refuses the session. PurgeExpired has not run, so expiry
  // doesn't depend on the cleanup.
  now += 31 * 86400;
  EXPECT_FALSE(store->Tokens().FindWebSession(key));
}

TEST_P(StoreTest, CcuKeysAreReplacedAndExpire) {
  const auto userSN = AddAccount("romeo", Gender::Male);
  const auto first = store->Tokens().IssueCcuKey(userSN);
  // A key of 0 is not issued.
  EXPECT_NE(first, 0u);
  EXPECT_TRUE(store->Tokens().CheckCcuKey(userSN, first));
  EXPECT_FALSE(store->Tokens().CheckCcuKey(userSN + 1, first));
  // An account has one valid key at a time, so issuing the second ends the first even though it
  // has not expired.
  const auto second = store->Tokens().IssueCcuKey(userSN);
  EXPECT_FALSE(store->Tokens().CheckCcuKey(userSN, first));
  EXPECT_TRUE(store->Tokens().CheckCcuKey(userSN, second));
  // Thirteen hours are past the key's lifetime, and the key is refused although nothing has
  // replaced it.
  now += 13 * 3600;
  EXPECT_FALSE(store->Tokens().CheckCcuKey(userSN, second));
}

TEST_P(StoreTest, FacebookTokensWorkOnceForTheirUser) {
  const auto romeo = AddAccount("romeo", Gender::Male);
  const auto juliet = AddAccount("juliet", Gender::Female);
  const std::string token = store->Tokens().IssueFacebookToken(romeo);
  // The attempt with the wrong user must not use up the token, because the right user still
  // succeeds on the next line.
  EXPECT_FALSE(store->Tokens().ConsumeFacebookToken(juliet, token));
  EXPECT_TRUE(store->Tokens().ConsumeFacebookToken(romeo, token));
  EXPECT_FALSE(store->Tokens().ConsumeFacebookToken(romeo, token));

  const std::string late = store->Tokens().IssueFacebookToken(romeo);
  // Eleven minutes are past the lifetime of a token that has not been used.
  now += 11 * 60;
  EXPECT_FALSE(store->Tokens().ConsumeFacebookToken(romeo, late));
}

TEST_P(StoreTest, PageTicketsWorkOnceAndOnlyForTheirKind) {
  const auto romeo = AddAccount("romeo", Gender::Male);
  const std::string ticket = store->Tokens().IssuePageTicket(PageTicketKind::kWebLogin, romeo);
  // Asking for the wrong kind gives nothing and leaves the ticket usable. The right kind then
  // returns the user it was issued for, once.
  EXPECT_FALSE(store->Tokens().ConsumePageTicket(PageTicketKind::kFacebookLogin, ticket));
  EXPECT_EQ(store->Tokens().ConsumePageTicket(PageTicketKind::kWebLogin, ticket), romeo);
  EXPECT_FALSE(store->Tokens().ConsumePageTicket(PageTicketKind::kWebLogin, ticket));
}

TEST_P(StoreTest, RelayTicketsMatchTheExactBytesOnce) {
  const Bytes request = {8, 0, 1, 0, 0, 0, 1, 1};
  // Issuing the same bytes twice counts twice. Two calls to Consume below succeed and the third
  // finds nothing.
  store->RelayTickets().Issue(RelayTarget::kLoginServer, request, 1001);
  store->RelayTickets().Issue(RelayTarget::kLoginServer, request, 1001);
  Bytes changed = request;
  changed.back() = 2;
  // A changed last byte and the wrong target both miss, and neither miss takes away one of the two
  // tickets.
  EXPECT_FALSE(store->RelayTickets().Consume(RelayTarget::kLoginServer, changed));
  EXPECT_FALSE(store->RelayTickets().Consume(RelayTarget::kGameServer, request));
  EXPECT_EQ(store->RelayTickets().Consume(RelayTarget::kLoginServer, request), 1001u);
  EXPECT_EQ(store->RelayTickets().Consume(RelayTarget::kLoginServer, request), 1001u);
  EXPECT_FALSE(store->RelayTickets().Consume(RelayTarget::kLoginServer, request));

  store->RelayTickets().Issue(RelayTarget::kGameServer, request, 1001);
  // A relay ticket that nobody used is gone after 61 seconds.
  now += 61;
  EXPECT_FALSE(store->RelayTickets().Consume(RelayTarget::kGameServer, request));
}

TEST_P(StoreTest, RelaySessionsSlide) {
  const std::string token = store->Tokens().OpenRelaySession(1001);
  // Each successful lookup restarts the idle time, so the session is still there after two steps
  // of an hour. The last step puts 7201 seconds between two lookups, and that is too long.
  now += 3600;
  ASSERT_TRUE(store->Tokens().FindRelaySession(token));
  now += 3600;
  const auto session = store->Tokens().FindRelaySession(token);
  ASSERT_TRUE(session);
  EXPECT_EQ(session->userSN, 1001u);
  now += 2 * 3600 + 1;
  EXPECT_FALSE(store->Tokens().FindRelaySession(token));
}

TEST_P(StoreTest, VipCodesRedeemOnce) {
  const auto romeo = AddAccount("romeo", Gender::Male);
  const auto juliet = AddAccount("juliet", Gender::Female);
  const std::string code = store->Accounts().CreateVipCode(30);
  // 19 characters are four groups of four letters or digits and three dashes: 16 + 3.
  ASSERT_EQ(code.size(), 19u);
  // Letter case, spaces and dashes do not matter.
  std::string typed;
  for (const char c : code) {
    if (c != '-') {
      typed.push_back(static_cast<char>(std::tolower(c)));
    }
  }
  // A code ABCD-EFGH-... is now typed as "abcd efgh...", with one space where the first dash was.
  typed.insert(4, " ");
  const auto before = store->Accounts().Find(romeo)->vipExpiry;
  const RedeemResult result = store->Accounts().RedeemVipCode(romeo, typed);
  EXPECT_EQ(result.outcome, RedeemOutcome::kRedeemed);
  EXPECT_EQ(result.days, 30u);
  // The days are added to the expiry the account already has, not to the present time. This needs
  // a membership that is still running; the next test covers one that has ended.
  EXPECT_EQ(result.vipExpiry, before + 30 * 86400);
  EXPECT_EQ(store->Accounts().Find(romeo)->vipExpiry, result.vipExpiry);

  EXPECT_EQ(store->Accounts().RedeemVipCode(juliet, code).outcome, RedeemOutcome::kAlreadyRedeemed);
  // The user who redeemed the code gets the same refusal as anyone else, and the expiry stays
  // where it was.
  EXPECT_EQ(store->Accounts().RedeemVipCode(romeo, code).outcome, RedeemOutcome::kAlreadyRedeemed);
  EXPECT_EQ(store->Accounts().Find(romeo)->vipExpiry, result.vipExpiry);
  EXPECT_EQ(store->Accounts().RedeemVipCode(romeo, "AAAA-BBBB-CCCC-DDDD").outcome,
            RedeemOutcome::kUnknownCode);
  EXPECT_EQ(store->Accounts().RedeemVipCode(9999, store->Accounts().CreateVipCode(1)).outcome,
            RedeemOutcome::kUnknownAccount);
}

TEST_P(StoreTest, AnExpiredMembershipRestartsFromNow) {
  const auto romeo = AddAccount("romeo", Gender::Male);
  // The membership ended 500 seconds before the present time. Seven days give kStart + 604800.
  // Counting from the old expiry would give 500 seconds less.
  store->Accounts().SetVipExpiry(romeo, kStart - 500);
  const RedeemResult result =
      store->Accounts().RedeemVipCode(romeo, store->Accounts().CreateVipCode(7));
  EXPECT_EQ(result.vipExpiry, kStart + 7 * 86400);
}

TEST_P(StoreTest, EverythingSurvivesReopening) {
  const auto romeo = AddAccount("romeo", Gender::Male, "pw");
  const auto juliet = AddAccount("juliet", Gender::Female);
  store->Accounts().CreateCouple(romeo, juliet, 1, 0);
  const std::string key = store->Tokens().OpenWebSession(romeo);
  const auto ccu = store->Tokens().IssueCcuKey(juliet);
  const std::string code = store->Accounts().CreateVipCode(2);
  store->RecordAnalytics("1001", "Romeo");
  store->SetSetting("maintenance", "back soon");

  // The store is opened anew on the same database, so everything checked below has to come from
  // there and not from memory.
  Open();
  EXPECT_TRUE(store->Accounts().CheckPassword("romeo", "pw"));
  EXPECT_EQ(store->Tokens().FindWebSession(key)->userSN, romeo);
  EXPECT_TRUE(store->Tokens().CheckCcuKey(juliet, ccu));
  EXPECT_EQ(store->Accounts().RedeemVipCode(romeo, code).outcome, RedeemOutcome::kRedeemed);
  ASSERT_EQ(store->ListAnalytics().size(), 1u);
  EXPECT_EQ(store->ListAnalytics()[0].userName, "Romeo");
  EXPECT_EQ(store->GetSetting("maintenance"), "back soon");
  store->ClearSetting("maintenance");
  // A cleared setting is absent, which is not the same as an empty text.
  EXPECT_FALSE(store->GetSetting("maintenance"));
}

TEST_P(StoreTest, AnalyticsKeepTheNewestRecordsWithinTheirLifetime) {
  // The store is reopened with a limit of three records. Of the five written, a and b are dropped
  // and the rest are listed oldest first.
  Open(3);
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    store->RecordAnalytics("1001", name);
  }
  std::vector<std::string> kept;
  for (const AnalyticsRecord& record : store->ListAnalytics()) {
    kept.push_back(record.userName);
  }
  EXPECT_EQ(kept, (std::vector<std::string>{"c", "d", "e"}));

  // c, d and e are now 31 days old and past their lifetime. "late" is written after the clock has
  // moved, so the purge must keep it.
  now += 31 * 86400;
  store->RecordAnalytics("1001", "late");
  store->PurgeExpired();
  ASSERT_EQ(store->ListAnalytics().size(), 1u);
  EXPECT_EQ(store->ListAnalytics()[0].userName, "late");
}

// A file that is there must be a whole database: it is refused as it is,
// never taken for a new one.
TEST_F(SqliteStoreTest, AnEmptyOrDamagedFileIsRefusedAndLeftAsItWas) {
  AddAccount("romeo", Gender::Male);
  // The 200 records of 200 characters hold 40000 bytes, which takes the file well past the 8192
  // bytes the damage needs.
  for (int i = 0; i < 200; ++i) {
    store->RecordAnalytics("1001", std::string(200, 'x'));
  }
  // The store has to be closed before the file is read, so that the journal's content is in it and
  // nothing writes to it meanwhile.
  store.reset();
  const auto read = [](const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  std::string whole = read(Path());
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::remove(Path().string() + suffix);
  }
  ASSERT_GT(whole.size(), 8192u);
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  std::string garbled = whole;
  // Bytes 4096 to 8191 are overwritten and the start of the file stays intact, so this case still
  // has a valid header. The last case below has none at all.
  for (std::size_t i = 4096; i < 8192; ++i) {
    garbled[i] = static_cast<char>(0xA5);
  }
  const Case cases[] = {
      {"zero length", "", "is empty"},
      {"garbage in the middle", garbled, "is damaged"},
      {"not a database", std::string(4096, 'n'), "is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::ofstream file(Path(), std::ios::binary | std::ios::trunc);
      file << c.bytes;
    }
    try {
      Open();
      // FAIL() returns from the test, so a file that opens by mistake ends the test at that case.
      FAIL() << "opened";
    } catch (const StoreError& error) {
      // The message must give the reason and the path, so that whoever reads it knows which file
      // is meant.
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(Path().string()), std::string::npos);
    }
    EXPECT_EQ(read(Path()), c.bytes) << "the file was changed";
  }
}

TEST_F(SqliteStoreTest, DatabaseFilesAreForTheirOwnerOnly) {
  // A write makes sure the journal files exist. The store stays open during the checks because
  // closing it would normally remove them.
  store->RecordAnalytics("1001", "Romeo");
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const auto path = std::filesystem::path(Path().string() + suffix);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << path;
  }
}

TEST_P(StoreTest, PurgeDropsOnlyExpiredKeys) {
  const auto romeo = AddAccount("romeo", Gender::Male);
  const std::string old = store->Tokens().OpenWebSession(romeo);
  // At the purge the first session is 20 + 11 = 31 days old and the second 11 days, so the session
  // lifetime lies between the two.
  now += 20 * 86400;
  const std::string fresh = store->Tokens().OpenWebSession(romeo);
  now += 11 * 86400;
  store->PurgeExpired();
  EXPECT_FALSE(store->Tokens().FindWebSession(old));
  EXPECT_TRUE(store->Tokens().FindWebSession(fresh));
}

TEST(CredentialsTest, HashesVerifyOnlyTheirSecret) {
  const std::string hash = Credentials::HashSecret("swordfish", 1000);
  // rfind with position 0 tests for a prefix. A hash is text in four fields split by "$": the
  // method, the iteration count, the salt and the digest.
  EXPECT_EQ(hash.rfind("pbkdf2-sha256$1000$", 0), 0u);
  EXPECT_TRUE(Credentials::VerifySecret("swordfish", hash));
  EXPECT_FALSE(Credentials::VerifySecret("swordfisH", hash));
  EXPECT_NE(Credentials::HashSecret("swordfish", 1000), hash);  // a new salt each time
}

TEST(CredentialsTest, MalformedHashesNeverVerify) {
  const std::string good = Credentials::HashSecret("x", 10);
  // The digest is everything after the last "$". Reusing a real one means that most cases below
  // differ from a valid hash in one other field.
  const std::string digest = good.substr(good.rfind('$') + 1);
  // After the two texts without fields come another method, a count of zero, a count that is no
  // number, a salt that isn't hexadecimal, a digest one byte (two digits) short and a surplus
  // field. Each must give false and not throw.
  for (const std::string& bad :
       {std::string(""), std::string("x"), "md5$10$00$" + digest, "pbkdf2-sha256$0$00$" + digest,
        "pbkdf2-sha256$ten$00$" + digest, "pbkdf2-sha256$10$0g$" + digest,
        "pbkdf2-sha256$10$00$" + digest.substr(2), "pbkdf2-sha256$10$00$" + digest + "$"}) {
    EXPECT_FALSE(Credentials::VerifySecret("x", bad)) << bad;
  }
}

TEST(CredentialsTest, RandomTextUsesOnlyItsAlphabet) {
  // In 200 random draws from two letters, the chance that one of them is missing is 2 in 2^200, so
  // the last two checks don't fail by bad luck.
  const std::string text = Credentials::RandomText(200, "AB");
  EXPECT_EQ(text.size(), 200u);
  EXPECT_EQ(text.find_first_not_of("AB"), std::string::npos);
  EXPECT_NE(text.find('A'), std::string::npos);
  EXPECT_NE(text.find('B'), std::string::npos);
}

}  // namespace
}  // namespace bloomlet::services
