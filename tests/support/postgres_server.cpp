/*
 * Runs a PostgreSQL server of the tests' own in a temporary folder: the constructor creates the
 * data with initdb and starts it with pg_ctl, and the destructor stops it. Clients reach it only
 * through a Unix socket in that folder. Tests share the server and are kept apart by schemas, each
 * selected through the connection string they are given. PostgreSQL refuses to run as root, so a
 * root process first hands the folder to the postgres user and runs the commands as that user.
 */
#include "support/postgres_server.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace bloomlet::testing {
namespace {

// The superuser that initdb creates, and the user in the connection strings.
constexpr const char* kUser = "bloomlet";
constexpr const char* kDefaultBin = "/usr/lib/postgresql/15/bin";

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs `argv` (as `postgres` when we are root) with its output in `log`;
// throws with that output when it fails.
void Run(std::vector<std::string> argv, const std::string& log) {
  if (geteuid() == 0) {
    // Puts four words in front, so the program's own name moves from index 0 to 4; the failure
    // message below relies on that. posix_spawn does not search PATH, hence the full path.
    argv.insert(argv.begin(), {"/usr/sbin/runuser", "-u", "postgres", "--"});
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // Opened for appending, because several commands write to the same log one after the other.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<char*> args;
  for (std::string& arg : argv) {
    // The pointers refer to the strings in argv, which must not change from here until the spawn.
    args.push_back(arg.data());
  }
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself and does not report it through errno.
  if (spawned != 0) {
    throw std::runtime_error("cannot run " + argv[0] + ": " + std::strerror(spawned));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(argv[geteuid() == 0 ? 4 : 0] + " failed:\n" + ReadAll(log));
  }
}

}  // namespace

PostgresServer& PostgresServer::Shared() {
  // Started by the first call and stopped when the process ends. If the start throws, the next
  // call tries again.
  static PostgresServer server(false);
  return server;
}

PostgresServer::PostgresServer(bool durable) {
  const char* bin = std::getenv("BLOOMLET_POSTGRES_BIN");
  bin_ = bin != nullptr && *bin != '\0' ? bin : kDefaultBin;
  // Checked before anything is created, so a machine without PostgreSQL gets a message that says
  // what to install.
  for (const char* program : {"initdb", "pg_ctl", "postgres"}) {
    if (access((bin_ + "/" + program).c_str(), X_OK) != 0) {
      throw std::runtime_error("PostgreSQL's " + std::string(program) + " is not in " + bin_ +
                               " (install postgresql-15, or set BLOOMLET_POSTGRES_BIN): the "
                               "PostgreSQL tests cannot run");
    }
  }
  const std::string folder = folder_.path().string();
  if (geteuid() == 0) {
    const passwd* postgres = getpwnam("postgres");
    // The folder was made by root, and initdb, running as postgres, has to create the data
    // directory inside it.
    if (postgres == nullptr || chown(folder.c_str(), postgres->pw_uid, postgres->pw_gid) != 0) {
      throw std::runtime_error("running as root, the PostgreSQL tests need the postgres user");
    }
  }
  data_ = folder + "/data";
  const std::string log = folder + "/setup.log";
  if (geteuid() == 0) {
    // The log is written by the postgres user.
    std::ofstream(log).flush();
    const passwd* postgres = getpwnam("postgres");
    if (chown(log.c_str(), postgres->pw_uid, postgres->pw_gid) != 0) {
      throw std::runtime_error("cannot hand the log to the postgres user");
    }
  }
  // Trust authentication lets the connection strings do without a password, and the C locale makes
  // text sort the same on every machine.
  Run({bin_ + "/initdb", "-D", data_, "-U", kUser, "--auth=trust", "-E", "UTF8", "--locale=C",
       "--no-sync", "--no-instructions"},
      log);
  // With -w, pg_ctl returns once the server accepts connections, so the constructor ends with one
  // ready for use. An empty listen_addresses turns TCP off, and -k puts the socket into the
  // folder, so servers of parallel runs do not compete for a port. Unless durable, the server
  // skips the disk syncs that only matter after a crash of the machine.
  Run({bin_ + "/pg_ctl", "-D", data_, "-l", folder + "/server.log", "-w", "-s", "-o",
       "-k " + folder + " -c listen_addresses='' -c max_connections=200" +
           (durable ? "" : " -c fsync=off -c full_page_writes=off"),
       "start"},
      log);
  started_ = true;
}

PostgresServer::~PostgresServer() {
  if (started_) {
    try {
      // Immediate mode skips the final checkpoint, as the data is thrown away. Waiting for the
      // stop matters because folder_ is removed only after this body. An exception must not leave
      // a destructor, so a failure is swallowed.
      Run({bin_ + "/pg_ctl", "-D", data_, "-m", "immediate", "-s", "-w", "stop"},
          folder_.path().string() + "/setup.log");
    } catch (const std::exception&) {
      // The folder goes anyway; a server without it ends by itself.
    }
  }
}

std::string PostgresServer::NewDatabase() {
  // The host is a directory, which libpq takes as the place of the server's socket.
  const std::string base =
      "postgresql:///postgres?host=" + folder_.path().string() + "&user=" + kUser;
  // Despite the method's name, what is made is a schema in the one database: test1 for the first
  // call, test2 for the second.
  const std::string schema = "test" + std::to_string(++schemas_);
  PGconn* conn = PQconnectdb(base.c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    // Copied before PQfinish, which frees the connection and its message with it.
    const std::string reason = PQerrorMessage(conn);
    PQfinish(conn);
    throw std::runtime_error("cannot reach the test PostgreSQL server: " + reason);
  }
  PGresult* result = PQexec(conn, ("CREATE SCHEMA " + schema).c_str());
  const bool made = PQresultStatus(result) == PGRES_COMMAND_OK;
  const std::string reason = PQerrorMessage(conn);
  PQclear(result);
  PQfinish(conn);
  if (!made) {
    throw std::runtime_error("cannot make a schema on the test PostgreSQL server: " + reason);
  }
  // %3D is an encoded equals sign, so the server receives -csearch_path=test1. Each connection
  // made with this string then creates and finds unqualified tables in its own schema.
  return base + "&options=-csearch_path%3D" + schema;
}

}  // namespace bloomlet::testing
