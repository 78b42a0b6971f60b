#include "services/store/database.h"

#include <gtest/gtest.h>

#include <string>

#include "services/store/postgres_database.h"
#include "support/test_database.h"

namespace bloomlet::services {
namespace {

using bloomlet::testing::Backend;

TEST(DatabaseLocatorTest, PasswordsAreLeftOutOfConnectionStrings) {
  struct Case {
    const char* locator;
    const char* shown;
  };
  const Case cases[] = {
      {"/data/bloomlet.db", "/data/bloomlet.db"},
      {"postgresql://db.example/bloomlet", "postgresql://db.example/bloomlet"},
      {"postgresql://romeo@db.example/bloomlet", "postgresql://romeo@db.example/bloomlet"},
      {"postgresql://romeo:s3cret@db.example:5432/bloomlet",
       "postgresql://romeo:***@db.example:5432/bloomlet"},
      {"postgres://romeo:p@ss@db/x", "postgres://romeo:***@db/x"},
      {"postgresql:///bloomlet?host=/run/pg&password=s3cret&user=romeo",
       "postgresql:///bloomlet?host=/run/pg&password=***&user=romeo"},
      {"postgresql:///bloomlet?password=s3cret", "postgresql:///bloomlet?password=***"},
      {"postgresql:///bloomlet?sslpassword=s3cret", "postgresql:///bloomlet?sslpassword=s3cret"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RedactLocator(c.locator), c.shown) << c.locator;
  }
  EXPECT_TRUE(IsPostgresLocator("postgres://x"));
  EXPECT_FALSE(IsPostgresLocator("bloomlet.db"));
  EXPECT_FALSE(IsPostgresLocator("postgresql:"));
}

TEST(DatabaseLocatorTest, PlaceholdersBecomeNumberedParameters) {
  struct Case {
    const char* sql;
    const char* translated;
    int count;
  };
  const Case cases[] = {
      {"SELECT 1", "SELECT 1", 0},
      {"a = ? AND b = ?", "a = $1 AND b = $2", 2},
      {"a = ?2 OR b = ?1", "a = $2 OR b = $1", 2},
      {"(?1, ?, ?, ?1)", "($1, $2, $3, $1)", 3},
      {"x = '?' AND y = ?", "x = '?' AND y = $1", 1},
      {"x = 'it''s ?' AND \"?\" = ?", "x = 'it''s ?' AND \"?\" = $1", 1},
      {"to_jsonb(?::bigint)", "to_jsonb($1::bigint)", 1},
  };
  for (const Case& c : cases) {
    int count = -1;
    EXPECT_EQ(PostgresDatabase::TranslatePlaceholders(c.sql, &count), c.translated) << c.sql;
    EXPECT_EQ(count, c.count) << c.sql;
  }
}

class DatabaseTest : public ::testing::TestWithParam<Backend> {
 protected:
  DatabaseTest() : db_(OpenDatabase(database_.Locator())) {
    db_->Execute(
        db_->SchemaText("CREATE TABLE keys(id {serial}, secret TEXT NOT NULL UNIQUE, "
                        "amount INTEGER NOT NULL)"));
  }

  const bloomlet::testing::TestDatabase database_{GetParam()};
  std::unique_ptr<Database> db_;
};
INSTANTIATE_TEST_SUITE_P(Backends, DatabaseTest,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         bloomlet::testing::BackendNamer());

TEST_P(DatabaseTest, ErrorsNeverCarryTheBoundValues) {
  const std::string secret = "hunter2-very-secret";
  db_->Prepare("INSERT INTO keys(secret, amount) VALUES (?, ?)").Bind(1, secret).Bind(2, 1).Run();
  const auto failure = [&](const char* sql, auto bind) -> std::string {
    try {
      Statement statement = db_->Prepare(sql);
      bind(statement);
      statement.Run();
    } catch (const StoreError& error) {
      return error.what();
    }
    return {};
  };
  const std::string duplicate = failure("INSERT INTO keys(secret, amount) VALUES (?, 1)",
                                        [&](Statement& statement) { statement.Bind(1, secret); });
  ASSERT_FALSE(duplicate.empty());
  EXPECT_EQ(duplicate.find(secret), std::string::npos) << duplicate;
  const std::string missing =
      failure("INSERT INTO keys(secret, amount) VALUES (?, NULL)",
              [&](Statement& statement) { statement.Bind(1, secret + "-other"); });
  ASSERT_FALSE(missing.empty());
  EXPECT_EQ(missing.find(secret), std::string::npos) << missing;
  if (GetParam() == Backend::kPostgres) {
    const std::string cast = failure("UPDATE keys SET amount = CAST(? AS BIGINT)",
                                     [&](Statement& statement) { statement.Bind(1, secret); });
    ASSERT_FALSE(cast.empty());
    EXPECT_EQ(cast.find(secret), std::string::npos) << cast;
  }
}

TEST_P(DatabaseTest, NumberedKeysWideIntegersAndNullsComeBack) {
  Statement insert =
      db_->Prepare("INSERT INTO keys(secret, amount) VALUES (?, ?) RETURNING id, amount");
  insert.Bind(1, "a").Bind(2, 4294967295 + 7);
  ASSERT_TRUE(insert.Step());
  const std::int64_t first = insert.Int(0);
  EXPECT_EQ(insert.Int(1), 4294967295 + 7);
  insert.Run();
  insert.Reset().Bind(1, "b").Bind(2, -3);
  ASSERT_TRUE(insert.Step());
  EXPECT_GT(insert.Int(0), first);
  insert.Run();
  EXPECT_EQ(db_->Changes(), 1);
  Statement read = db_->Prepare("SELECT NULL, secret, amount FROM keys ORDER BY id");
  ASSERT_TRUE(read.Step());
  EXPECT_TRUE(read.IsNull(0));
  EXPECT_EQ(read.Text(1), "a");
  ASSERT_TRUE(read.Step());
  EXPECT_EQ(read.Int(2), -3);
  EXPECT_FALSE(read.Step());
}

TEST_P(DatabaseTest, ASavepointTakesBackOnlyItsOwnWritesAfterAFailure) {
  {
    Transaction transaction(*db_);
    db_->Execute("INSERT INTO keys(secret, amount) VALUES ('kept', 1)");
    {
      Savepoint change(*db_);
      db_->Execute("INSERT INTO keys(secret, amount) VALUES ('undone', 2)");
      EXPECT_THROW(db_->Execute("INSERT INTO keys(secret, amount) VALUES ('kept', 3)"), StoreError);
    }
    db_->Execute("INSERT INTO keys(secret, amount) VALUES ('after', 4)");
    transaction.Commit();
  }
  Statement read = db_->Prepare("SELECT secret FROM keys ORDER BY id");
  std::vector<std::string> secrets;
  while (read.Step()) {
    secrets.push_back(read.Text(0));
  }
  EXPECT_EQ(secrets, (std::vector<std::string>{"kept", "after"}));
}

TEST(PostgresDatabaseTest, ACommitThatRolledBackIsAFailure) {
  const bloomlet::testing::TestDatabase database(Backend::kPostgres);
  const std::unique_ptr<Database> db = OpenDatabase(database.Locator());
  db->Execute("CREATE TABLE notes(text TEXT UNIQUE)");
  {
    Transaction transaction(*db);
    db->Execute("INSERT INTO notes VALUES ('one')");
    EXPECT_THROW(db->Execute("INSERT INTO notes VALUES ('one')"), StoreError);
    EXPECT_THROW(transaction.Commit(), StoreError);
  }
  Statement count = db->Prepare("SELECT COUNT(*) FROM notes");
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(count.Int(0), 0);
}

// A statement that was under way when the connection went fails (it may or
// may not have run, so it is not run again); the next one connects again,
// its kept statements prepared anew.
TEST(PostgresDatabaseTest, ALostConnectionIsOpenedAgainForTheNextStatement) {
  const bloomlet::testing::TestDatabase database(Backend::kPostgres);
  const std::unique_ptr<Database> db = OpenDatabase(database.Locator());
  const std::unique_ptr<Database> other = OpenDatabase(database.Locator());
  db->Execute("CREATE TABLE notes(text TEXT)");
  Statement insert = db->Prepare("INSERT INTO notes VALUES (?)");
  insert.Bind(1, "one").Run();
  insert.Reset().Bind(1, "two").Run();  // prepared on the server from here on
  Statement pid = db->Prepare("SELECT pg_backend_pid()");
  ASSERT_TRUE(pid.Step());
  other->Prepare("SELECT pg_terminate_backend(?, 10000)").Bind(1, pid.Int(0)).Run();
  EXPECT_THROW(insert.Reset().Bind(1, "lost").Run(), StoreError);
  insert.Reset().Bind(1, "three").Run();
  Statement count = other->Prepare("SELECT string_agg(text, ',' ORDER BY text) FROM notes");
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(count.Text(0), "one,three,two");
}

TEST(PostgresDatabaseTest, AFailedConnectionNamesTheServerWithoutItsPassword) {
  try {
    OpenDatabase("postgresql://romeo:hunter2@127.0.0.1:1/bloomlet?connect_timeout=2");
    FAIL() << "connected";
  } catch (const StoreError& error) {
    const std::string what = error.what();
    EXPECT_EQ(what.find("hunter2"), std::string::npos) << what;
    EXPECT_NE(what.find("postgresql://romeo:***@127.0.0.1:1/bloomlet"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace bloomlet::services
