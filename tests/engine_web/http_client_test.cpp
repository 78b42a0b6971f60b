/*
 * Runs HttpClient against real loopback servers and checks its answers, its failures and the
 * lifetime of its callbacks. The fixture starts three HTTPS servers whose certificates differ in
 * whether they are trusted and match the host. Requests go out from the test thread, and their
 * completions run only while that thread drains the MainLoop, so tests can choose what happens
 * between an answer being queued and being delivered. Several tests use that gap to cancel a
 * request or destroy the client.
 */
#include "engine/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string_view>
#include <thread>

#include "base/log_capture.h"
#include "main_loop.h"
#include "test_https_server.h"

namespace bloomlet::engine {
namespace {

using testing::MainLoop;
using testing::TempDir;
using testing::TestCertificate;
using testing::TestHttpsServer;

// Member order matters here: the CA file is written from the certificates, and the servers are
// built from them, so the certificates must be declared first. Clients are locals of the tests and
// therefore go before the servers do.
class HttpClientTest : public ::testing::Test {
 public:
  HttpClientTest() {
    auto& routes = service_.server();
    routes.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    routes.Get("/redirect",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    // The 4096 bytes exceed the 1000-byte limit that the failure table sets for this route.
    routes.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, 'x'), "text/plain");
    });
    // Joins the received content type and body with a bar, so one string comparison covers both.
    routes.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    // Blocks the handler until the server is torn down or Hold() times out, which keeps a request
    // in flight for as long as a test needs it.
    routes.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
      service_.Hold();
      res.set_content("late", "text/plain");
    });
    service_.Start();
    // Both servers offer the same page as the main one, so a failed fetch from them can only come
    // from the certificate check.
    for (TestHttpsServer* other : {&stranger_, &wrongHost_}) {
      other->server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello", "text/plain");
      });
      other->Start();
    }
  }

  HttpClientSettings Trusting() const {
    HttpClientSettings settings;
    settings.extraCaFile = caFile_;
    return settings;
  }

  // Turns the asynchronous Send into a blocking call by draining the loop until the completion has
  // stored a response. If none arrives in time, the expectation is recorded as failed and a
  // default response is returned, so the caller can carry on without reading an empty optional.
  HttpResponse Fetch(HttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> response;
    client.Send(std::move(request), [&](const HttpResponse& r) { response = r; });
    EXPECT_TRUE(loop_.RunUntil([&] { return response.has_value(); }));
    return response.value_or(HttpResponse{});
  }

  HttpResponse FetchUrl(HttpClient& client, const std::string& url) {
    HttpRequest request;
    request.url = url;
    return Fetch(client, std::move(request));
  }

  MainLoop loop_;
  TempDir dir_;
  TestCertificate serviceCertificate_{"Bloomlet Test Service"};
  TestCertificate strangerCertificate_{"Bloomlet Stranger"};
  // Its only name is elsewhere.test, while the server is reached as 127.0.0.1. Since the CA file
  // trusts it, the name mismatch is the one thing left to fail.
  TestCertificate wrongHostCertificate_{"Bloomlet Elsewhere", "DNS:elsewhere.test"};
  // The CA file trusts the service and the wrong-host certificate, not the stranger.
  const std::string caFile_ =
      dir_.Write("ca.pem", serviceCertificate_.pem() + wrongHostCertificate_.pem());
  TestHttpsServer service_{serviceCertificate_};
  TestHttpsServer stranger_{strangerCertificate_};
  TestHttpsServer wrongHost_{wrongHostCertificate_};
};

TEST_F(HttpClientTest, GetCompletesOnTheDrainingThreadWithBodyAndAddress) {
  HttpClient client(loop_, Trusting());
  std::optional<HttpResponse> response;
  // Recorded inside the completion, to prove that it ran on the thread draining the loop and not
  // on one owned by the client.
  std::thread::id ranOn;
  client.Get(service_.Url("/hello"), [&](const HttpResponse& r) {
    response = r;
    ranOn = std::this_thread::get_id();
  });
  // An assertion rather than an expectation, because the lines below dereference the optional.
  ASSERT_TRUE(loop_.RunUntil([&] { return response.has_value(); }));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(response->ok());
  EXPECT_EQ(response->statusCode, 200);
  EXPECT_EQ(response->body, "hello");
  EXPECT_EQ(response->error, "");
  EXPECT_EQ(response->finalUrl, service_.Url("/hello"));
  EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, FollowsRedirectsAndReportsTheFinalAddress) {
  HttpClient client(loop_, Trusting());
  const HttpResponse response = FetchUrl(client, service_.Url("/redirect"));
  EXPECT_TRUE(response.ok());
  EXPECT_EQ(response.body, "hello");
  // The address reported is the one that gave the body, not the one requested.
  EXPECT_EQ(response.finalUrl, service_.Url("/hello"));
}

// A plain HTTP server on a free loopback port that counts the requests it gets.
class PlainHttpServer {
 public:
  PlainHttpServer() {
    // This handler runs before routing, so requests for paths without a route count too. Returning
    // Unhandled lets the normal routes answer afterwards.
    server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
      ++requests_;
      return httplib::Server::HandlerResponse::Unhandled;
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  // Waits for the accept loop before stopping it: a stop() that came before the loop had started
  // would have no effect, and join() would then wait for a loop that nobody ends.
  ~PlainHttpServer() {
    while (!server_.is_running()) {
      std::this_thread::yield();
    }
    server_.stop();
    thread_.join();
  }
  httplib::Server& server() { return server_; }
  std::string Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }
  int requests() const { return requests_.load(); }

 private:
  httplib::Server server_;
  int port_ = 0;
  // Atomic because the server's threads increment it while the test thread reads it.
  std::atomic<int> requests_{0};
  std::thread thread_;
};

// The refusal must hold on each hop, not just for the first address, so the table reaches the same
// http target directly, through https pages, and from an http start.
TEST_F(HttpClientTest, RedirectFromHttpsToHttpIsRefused) {
  PlainHttpServer plain;
  const std::string plainTarget = plain.Url("/page");
  auto& routes = service_.server();
  routes.Get("/to-plain", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(plainTarget);
  });
  routes.Get("/to-plain-upper", [&](const httplib::Request&, httplib::Response& res) {
    res.status = 307;
    res.set_header("Location", "HTTP" + plainTarget.substr(4));
  });
  routes.Get("/to-secure", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(service_.Url("/to-plain"));
  });
  // An http page sending the client on to https, which sends it back to http.
  const std::string secureThenPlain = service_.Url("/to-secure");
  plain.server().Get("/start", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(secureThenPlain);
  });
  struct Case {
    const char* name;
    std::string url;
    // The https page that sent the refused redirect, which is the last address actually fetched.
    // For the chain /to-secure, /to-plain, /page that is /to-plain.
    std::string refusedAt;
  };
  const std::vector<Case> cases = {
      {"https page to http", service_.Url("/to-plain"), service_.Url("/to-plain")},
      {"scheme in capitals", service_.Url("/to-plain-upper"), service_.Url("/to-plain-upper")},
      {"second hop of a chain", service_.Url("/to-secure"), service_.Url("/to-plain")},
      {"http to https to http", plain.Url("/start"), service_.Url("/to-plain")},
  };
  HttpClient client(loop_, Trusting());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpResponse response = FetchUrl(client, c.url);
    EXPECT_EQ(response.result, HttpResult::ConnectionError);
    EXPECT_EQ(response.errorCode, 1);
    // The expected text has the scheme in lower case even for the case that sent it in capitals.
    EXPECT_EQ(response.error, "Refused a redirect from https to " + plainTarget);
    EXPECT_EQ(response.finalUrl, c.refusedAt);
    EXPECT_EQ(response.body, "");
  }
  // That one request is /start in the last case. A fetch of /page would be counted as well,
  // although the server has no such route, so a followed redirect cannot go unnoticed.
  EXPECT_EQ(plain.requests(), 1) << "only the chain's first http page is fetched";
}

// The counterpart of the refusal above: moving from http up to https is allowed, and the
// certificate of the new server is checked against the same CA file.
TEST_F(HttpClientTest, RedirectFromHttpToHttpsIsFollowed) {
  PlainHttpServer plain;
  const std::string secure = service_.Url("/hello");
  plain.server().Get(
      "/up", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(secure); });
  HttpClient client(loop_, Trusting());
  const HttpResponse response = FetchUrl(client, plain.Url("/up"));
  EXPECT_TRUE(response.ok()) << response.error;
  EXPECT_EQ(response.body, "hello");
  EXPECT_EQ(response.finalUrl, secure);
}

TEST_F(HttpClientTest, PostSendsTheBodyWithItsContentType) {
  HttpClient client(loop_, Trusting());
  HttpRequest request;
  request.url = service_.Url("/echo");
  request.method = HttpMethod::Post;
  // The request names no content type, so the form type in the echo is the client's default. The
  // %20 must come back unchanged, which shows that the body is not encoded a second time.
  request.body = "user=a%20b&pin=123456";
  const HttpResponse response = Fetch(client, request);
  EXPECT_TRUE(response.ok());
  EXPECT_EQ(response.body, "application/x-www-form-urlencoded|user=a%20b&pin=123456");
}

// One row of the failure table. The address is a function because it depends on ports known only
// once the fixture runs, and an empty adjust keeps the trusting settings. A statusCode of 0 means
// that no HTTP status was received.
struct FailureCase {
  const char* name;
  std::function<std::string(HttpClientTest&)> url;
  std::function<void(HttpClientSettings&)> adjust;
  HttpResult result;
  int statusCode;
  int errorCode;
  const char* errorFragment;
};

// An HTTP error status gives ProtocolError, while everything that prevents a complete answer gives
// ConnectionError with its own code and text.
TEST_F(HttpClientTest, FailuresArriveAsResultsWithReadableText) {
  // Nothing writes this file, so its path is valid but cannot be read.
  const std::string missingCa = (dir_.path() / "absent.pem").string();
  // The oversized body keeps status 200, because the headers had arrived before the limit of 1000
  // bytes cut the transfer off. The fragment "onnect" leaves out its first letter so that either
  // capitalisation matches.
  const std::vector<FailureCase> cases = {
      {"http status 404",
       [](auto& t) { return t.service_.Url("/missing"); },
       {},
       HttpResult::ProtocolError,
       404,
       0,
       "404 Not Found"},
      {"connection refused",
       [](auto&) { return "https://127.0.0.1:" + std::to_string(testing::UnusedPort()) + "/"; },
       {},
       HttpResult::ConnectionError,
       0,
       7,
       "onnect"},
      {"certificate not in the CA file",
       [](auto& t) { return t.stranger_.Url("/hello"); },
       {},
       HttpResult::ConnectionError,
       0,
       60,
       "certificate"},
      {"trusted certificate for another host name",
       [](auto& t) { return t.wrongHost_.Url("/hello"); },
       {},
       HttpResult::ConnectionError,
       0,
       60,
       "subject name"},
      {"self-signed service without the extra CA", [](auto& t) { return t.service_.Url("/hello"); },
       [](HttpClientSettings& s) { s.extraCaFile.clear(); }, HttpResult::ConnectionError, 0, 60,
       "self-signed"},
      {"unreadable CA file", [](auto& t) { return t.service_.Url("/hello"); },
       [&](HttpClientSettings& s) { s.extraCaFile = missingCa; }, HttpResult::ConnectionError, 0,
       77, "Cannot read CA file"},
      {"timeout", [](auto& t) { return t.service_.Url("/hold"); },
       [](HttpClientSettings& s) { s.timeout = std::chrono::milliseconds(200); },
       HttpResult::ConnectionError, 0, 28, "timed out"},
      {"body over the limit", [](auto& t) { return t.service_.Url("/big"); },
       [](HttpClientSettings& s) { s.maxBodyBytes = 1000; }, HttpResult::ConnectionError, 200, 23,
       "larger than 1000 bytes"},
      {"not a web address",
       [](auto&) { return std::string("ftp://127.0.0.1/file"); },
       {},
       HttpResult::ConnectionError,
       0,
       3,
       "Not an http or https address"},
      {"address without a scheme",
       [](auto&) { return std::string("127.0.0.1/hello"); },
       {},
       HttpResult::ConnectionError,
       0,
       3,
       "Not an http or https address"},
      {"empty address",
       [](auto&) { return std::string(); },
       {},
       HttpResult::ConnectionError,
       0,
       3,
       "Not an http or https address"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    HttpClientSettings settings = Trusting();
    // Calling an empty std::function throws, so rows without an adjustment must be skipped.
    if (c.adjust) {
      c.adjust(settings);
    }
    // Has to exist before the client, which already logs an unreadable CA file while it is being
    // constructed.
    LogCapture log;
    HttpClient client(loop_, settings);
    const HttpResponse response = FetchUrl(client, c.url(*this));
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.result, c.result);
    EXPECT_EQ(response.statusCode, c.statusCode);
    EXPECT_EQ(response.errorCode, c.errorCode);
    EXPECT_NE(response.error.find(c.errorFragment), std::string::npos) << response.error;
  }
}

TEST_F(HttpClientTest, HeaderWithALineBreakIsRefused) {
  HttpClient client(loop_, Trusting());
  HttpRequest request;
  request.url = service_.Url("/hello");
  // Sent as it stands, this value would end the X-Note line and start a second header called
  // "Injected". The client refuses the whole request, and its message names the header without
  // repeating the value.
  request.headers.emplace_back("X-Note", "a\r\nInjected: yes");
  const HttpResponse response = Fetch(client, request);
  EXPECT_EQ(response.result, HttpResult::ConnectionError);
  EXPECT_EQ(response.error, "Bad request header: X-Note");
}

// A 404 is not ok(), yet the page that came with it stays readable and the error holds the
// complete status line.
TEST_F(HttpClientTest, ProtocolErrorKeepsTheBodyTheServerSent) {
  HttpClient client(loop_, Trusting());
  const HttpResponse response = FetchUrl(client, service_.Url("/missing"));
  EXPECT_EQ(response.body, "no such page");
  EXPECT_EQ(response.error, "HTTP/1.1 404 Not Found");
}

TEST_F(HttpClientTest, ExtraCaMayBeGivenAsText) {
  HttpClientSettings settings;
  // Here the trust comes from the PEM text alone, since extraCaFile is left unset.
  settings.extraCaPem = serviceCertificate_.pem();
  HttpClient client(loop_, settings);
  EXPECT_TRUE(FetchUrl(client, service_.Url("/hello")).ok());
}

TEST_F(HttpClientTest, UnreadableCaFileIsLogged) {
  LogCapture log;
  HttpClientSettings settings;
  settings.extraCaFile = (dir_.path() / "absent.pem").string();
  // No request is sent, so the logged error must come from the constructor.
  HttpClient client(loop_, settings);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot read CA file"));
}

TEST_F(HttpClientTest, ManyRequestsEachCompleteOnce) {
  HttpClient client(loop_, Trusting());
  constexpr int kRequests = 16;
  // Sized up front and changed only by completions on this thread, so the counters need no lock.
  std::vector<int> calls(kRequests, 0);
  for (int i = 0; i < kRequests; ++i) {
    // Even numbers fetch a page and odd ones a 404, so eight successes and eight failures are in
    // progress together.
    client.Get(service_.Url(i % 2 == 0 ? "/hello" : "/missing"),
               [&calls, i](const HttpResponse&) { ++calls[i]; });
  }
  // Waiting for Pending() to reach zero, rather than for sixteen calls, also lets a request that
  // completed twice or not at all show up in the counts below.
  ASSERT_TRUE(loop_.RunUntil([&] { return client.Pending() == 0; }));
  for (int i = 0; i < kRequests; ++i) {
    EXPECT_EQ(calls[i], 1) << i;
  }
}

TEST_F(HttpClientTest, CancelledRequestNeverCompletes) {
  HttpClient client(loop_, Trusting());
  bool held = false;
  const auto id = client.Get(service_.Url("/hold"), [&](const HttpResponse&) { held = true; });
  client.Cancel(id);
  client.Cancel(id + 100);  // unknown: ignored
  // Read before the loop is drained, so Cancel itself has to take the request off the count.
  EXPECT_EQ(client.Pending(), 0u);
  // A later request still runs, and the cancelled one stays silent.
  EXPECT_TRUE(FetchUrl(client, service_.Url("/hello")).ok());
  EXPECT_FALSE(held);
}

TEST_F(HttpClientTest, CancelAfterTheAnswerIsQueuedStillSuppressesIt) {
  HttpClient client(loop_, Trusting());
  bool called = false;
  const auto id = client.Get(service_.Url("/hello"), [&](const HttpResponse&) { called = true; });
  // Waits without running anything, so the answer is known to be in the queue but undelivered when
  // Cancel is called. The queued action then still runs in RunPending and has to notice that its
  // request is gone.
  ASSERT_TRUE(loop_.WaitUntilQueued());
  client.Cancel(id);
  loop_.RunPending();
  EXPECT_FALSE(called);
}

// Covers two states at once: one answer already queued on the loop and two requests still held by
// the server. After the reset, the queued action runs without a client and must neither call back
// nor touch it.
TEST_F(HttpClientTest, DestroyingTheClientWithRequestsInFlightCallsNothing) {
  auto client = std::make_unique<HttpClient>(loop_, Trusting());
  int calls = 0;
  client->Get(service_.Url("/hello"), [&](const HttpResponse&) { ++calls; });
  // This answer is queued for the main thread before the client goes.
  ASSERT_TRUE(loop_.WaitUntilQueued());
  client->Get(service_.Url("/hold"), [&](const HttpResponse&) { ++calls; });
  client->Get(service_.Url("/hold"), [&](const HttpResponse&) { ++calls; });
  client.reset();
  loop_.RunPending();
  EXPECT_EQ(calls, 0);
}

// The held request is started first, so the client still has a transfer in progress when the other
// completion destroys it.
TEST_F(HttpClientTest, CompletionMayDestroyTheClient) {
  auto client = std::make_unique<HttpClient>(loop_, Trusting());
  int holdCalls = 0;
  bool done = false;
  client->Get(service_.Url("/hold"), [&](const HttpResponse&) { ++holdCalls; });
  client->Get(service_.Url("/hello"), [&](const HttpResponse& response) {
    EXPECT_TRUE(response.ok());
    // The client goes while its own callback is running. The next line still uses the lambda's
    // captures, so the callable must outlive the client it was passed to.
    client.reset();
    done = true;
  });
  ASSERT_TRUE(loop_.RunUntil([&] { return done; }));
  // Gives a late completion of the held request a chance to run before the count is checked.
  loop_.RunPending();
  EXPECT_EQ(client, nullptr);
  EXPECT_EQ(holdCalls, 0);
}

}  // namespace
}  // namespace bloomlet::engine
