/*
 * Drives WebView through page loads, form submissions, cookies, history and teardown against
 * loopback HTTPS servers. A Recorder collects the finished and failed events of a view, and tests
 * drain the MainLoop until the expected number has arrived before they look at the view. The
 * routes work as a small site: a login that sets a cookie, a home page that demands it, and pages
 * that echo what was sent. Each view keeps its own cookies and history, so tests create a new one
 * where they need a clean start.
 */
#include "engine/web_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/http_cookie_jar.h"
#include "main_loop.h"
#include "support/temp_folder.h"
#include "test_https_server.h"

namespace bloomlet::engine {
namespace {

using bloomlet::testing::TempFolder;
using testing::MainLoop;
using testing::TestCertificate;
using testing::TestHttpsServer;

// Awkward on purpose: the script contains the text "<form>", which must not count as a form, and
// the login form sits directly inside a table. The first form is found by its id, the second by
// its name.
constexpr const char* kLoginPage = R"(<!DOCTYPE html>
<html><head><title>Sign in</title><script>var x = "<form>";</script></head>
<body>
<table><form id="login" action="/login" method="POST">
  <tr><td>User</td><td><input name="username" type="text"></td></tr>
  <tr><td>Password</td><td><input name="password" type="password"></td></tr>
  <input type="hidden" name="token" value="t0k3n">
  <tr><td><input type="checkbox" name="remember"> Remember me</td></tr>
  <tr><td><input type="submit" name="go" value="Sign in"></td></tr>
</form></table>
<form name="search" action="search"><input name="q"><button>Find</button></form>
</body></html>)";

struct Finished {
  int status = 0;
  std::string url;
};
struct Failed {
  int code = 0;
  std::string message;
};

// Records one view's events.
class Recorder {
 public:
  // The handlers capture this, so a Recorder has to stay at its address for as long as the view
  // can raise events.
  explicit Recorder(WebView& view) {
    view.OnPageFinished.Add([this](int status, const std::string& url) {
      finished.push_back({status, url});
    });
    view.OnPageError.Add([this](int code, const std::string& message) {
      failed.push_back({code, message});
    });
  }
  // Counts both kinds of event, so a wait ends on a failure as well as on success and does not run
  // into its timeout.
  std::size_t events() const { return finished.size() + failed.size(); }

  std::vector<Finished> finished;
  std::vector<Failed> failed;
};

// The CA file is written from the service certificate, and the servers are built from the
// certificates, so those members must come first. The stranger's certificate is left out of the
// file, which makes that server untrusted.
class WebViewTest : public ::testing::Test {
 public:
  WebViewTest() {
    auto& routes = service_.server();
    routes.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><body><p>Hello</p></body></html>", "text/html");
    });
    // Two hops with different redirect codes lead to /hello, so one load covers a chain.
    routes.Get("/chain", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/chain2", 302);
    });
    routes.Get("/chain2", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/hello", 301);
    });
    // Redirects to itself, so the load ends only when the client gives up.
    routes.Get("/loop",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("<p>Not here</p>", "text/html");
    });
    // The cookie arrives on the redirect itself, so it has to be stored before the next hop for
    // /whoami to see it.
    routes.Get("/set-cookie", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Set-Cookie", "session=abc; Path=/; Secure; HttpOnly");
      res.set_redirect("/whoami");
    });
    // Returns the Cookie header as received; without cookies the page is just "cookie=".
    routes.Get("/whoami", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("cookie=" + req.get_header_value("Cookie"), "text/plain");
    });
    routes.Get("/login", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kLoginPage, "text/html");
    });
    routes.Post("/login", [](const httplib::Request& req, httplib::Response& res) {
      // Accepts the login only if each value arrives exactly as typed. The password contains "&",
      // a space and "=", which would break the body apart if they were not encoded. The hidden
      // token and the pressed button must be present, and the unticked box absent.
      if (req.get_param_value("username") == "alice" &&
          req.get_param_value("password") == "p&ss w=rd" &&
          req.get_param_value("token") == "t0k3n" && req.get_param_value("go") == "Sign in" &&
          !req.has_param("remember")) {
        res.set_header("Set-Cookie", "auth=ok; Path=/");
        res.set_redirect("/home", 302);
        return;
      }
      res.set_content("<p>Invalid login</p>", "text/html");
    });
    routes.Get("/home", [](const httplib::Request& req, httplib::Response& res) {
      // Answers 403 without the cookie, so a 200 here proves that it was carried along the
      // redirect.
      if (req.get_header_value("Cookie").find("auth=ok") == std::string::npos) {
        res.status = 403;
        return;
      }
      res.set_content("<h1>Welcome</h1><div>RESULT|alice|42</div>", "text/html");
    });
    routes.Get("/search", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("q=" + req.get_param_value("q"), "text/plain");
    });
    // Keeps a load in progress until the server is torn down or Hold() times out.
    routes.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
      service_.Hold();
      res.set_content("late", "text/plain");
    });
    service_.Start();
    stranger_.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    stranger_.Start();
  }

  HttpClientSettings Trusting() const {
    HttpClientSettings settings;
    settings.extraCaFile = caFile_;
    return settings;
  }

  // Loads and waits for the next event of the view.
  void LoadAndWait(WebView& view, Recorder& recorder, const std::string& url) {
    // Taken before Load, so that only events caused by this load end the wait.
    const std::size_t before = recorder.events();
    view.Load(url);
    // A failed assertion leaves only this helper, not the calling test, so callers should check
    // the recorded events before indexing them.
    ASSERT_TRUE(loop_.RunUntil([&] { return recorder.events() > before; }));
  }

  MainLoop loop_;
  TempFolder dir_;
  TestCertificate serviceCertificate_{"Bloomlet Test Service"};
  TestCertificate strangerCertificate_{"Bloomlet Stranger"};
  const std::string caFile_ = dir_.Write("ca.pem", serviceCertificate_.pem());
  TestHttpsServer service_{serviceCertificate_};
  TestHttpsServer stranger_{strangerCertificate_};
};

// An HTTP error page still counts as finished: the 404 raises OnPageFinished with its status and
// shows its text. Only a load that brings no page raises OnPageError.
TEST_F(WebViewTest, PageFinishedCarriesStatusAndAddressAfterRedirects) {
  struct Case {
    const char* path;
    int status;
    const char* finalPath;
    const char* text;
  };
  const Case cases[] = {
      {"/hello", 200, "/hello", "Hello"},
      {"/chain", 200, "/hello", "Hello"},
      {"/missing", 404, "/missing", "Not here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A new view for each row keeps history and earlier events out of the counts below.
    WebView view(loop_, Trusting());
    Recorder recorder(view);
    LoadAndWait(view, recorder, service_.Url(c.path));
    ASSERT_EQ(recorder.finished.size(), 1u);
    EXPECT_TRUE(recorder.failed.empty());
    EXPECT_EQ(recorder.finished[0].status, c.status);
    EXPECT_EQ(recorder.finished[0].url, service_.Url(c.finalPath));
    EXPECT_EQ(view.url(), service_.Url(c.finalPath));
    EXPECT_EQ(view.statusCode(), c.status);
    EXPECT_EQ(view.visibleText(), c.text);
    EXPECT_FALSE(view.IsLoading());
  }
}

// Each row ends without a page for a different reason: no listener, endless redirects, an
// untrusted certificate, or an address that is not http or https.
TEST_F(WebViewTest, PageErrorWhenNoPageArrivesAndThePreviousPageStays) {
  struct Case {
    const char* name;
    std::string url;
    int code;
  };
  const Case cases[] = {
      {"refused", "https://127.0.0.1:" + std::to_string(testing::UnusedPort()) + "/", 7},
      {"redirect loop", service_.Url("/loop"), 47},
      {"untrusted certificate", stranger_.Url("/hello"), 60},
      {"not a web address", "file:///etc/passwd", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebView view(loop_, Trusting());
    Recorder recorder(view);
    // A good page comes first, so there is something that the failed load could wrongly replace.
    LoadAndWait(view, recorder, service_.Url("/hello"));
    LoadAndWait(view, recorder, c.url);
    ASSERT_EQ(recorder.failed.size(), 1u);
    EXPECT_EQ(recorder.failed[0].code, c.code);
    EXPECT_FALSE(recorder.failed[0].message.empty());
    // Still the one event from the first page; the failure must not be reported as finished too.
    EXPECT_EQ(recorder.finished.size(), 1u);
    EXPECT_EQ(view.url(), service_.Url("/hello"));
    EXPECT_EQ(view.visibleText(), "Hello");
  }
}

TEST_F(WebViewTest, CookiesFollowTheViewUntilCleared) {
  WebView view(loop_, Trusting());
  Recorder recorder(view);
  LoadAndWait(view, recorder, service_.Url("/set-cookie"));
  EXPECT_EQ(view.url(), service_.Url("/whoami"));
  // The first "cookie=" is written by the server, the rest is the header it received. Path, Secure
  // and HttpOnly stay with the client and are not sent back.
  EXPECT_EQ(view.html(), "cookie=session=abc");
  EXPECT_TRUE(view.cookies().Contains("session"));

  LoadAndWait(view, recorder, service_.Url("/whoami"));
  EXPECT_EQ(view.html(), "cookie=session=abc");

  // Clearing the cache keeps the cookies.
  view.ClearCache();
  LoadAndWait(view, recorder, service_.Url("/whoami"));
  EXPECT_EQ(view.html(), "cookie=session=abc");

  // Has the same settings but a cookie jar of its own, so it is not recognised as the first
  // visitor.
  WebView other(loop_, Trusting());
  Recorder otherRecorder(other);
  LoadAndWait(other, otherRecorder, service_.Url("/whoami"));
  EXPECT_EQ(other.html(), "cookie=");

  view.ClearCookies();
  EXPECT_TRUE(view.cookies().List().empty());
  LoadAndWait(view, recorder, service_.Url("/whoami"));
  EXPECT_EQ(view.html(), "cookie=");
  EXPECT_TRUE(recorder.failed.empty());
}

TEST_F(WebViewTest, LoginFormFilledAndSubmittedLandsOnTheRedirectedPage) {
  WebView view(loop_, Trusting());
  Recorder recorder(view);
  LoadAndWait(view, recorder, service_.Url("/login"));
  // Two, because the "<form>" inside the script is not markup.
  ASSERT_EQ(view.forms().size(), 2u);
  const HtmlForm* found = view.FindForm("login");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->method, "post");
  EXPECT_EQ(found->action, "/login");
  ASSERT_NE(found->Find("token"), nullptr);
  EXPECT_EQ(found->Find("token")->type, "hidden");

  // FindForm gives a pointer to const, so the form is filled in as a copy and the view's page
  // stays as it was loaded.
  HtmlForm form = *found;
  ASSERT_TRUE(form.Set("username", "alice"));
  ASSERT_TRUE(form.Set("password", "p&ss w=rd"));
  // Naming the button adds its pair to the body, and the login route insists on it.
  view.Submit(form, "go");
  EXPECT_TRUE(view.IsLoading());
  // The login page was the first event. The POST, its redirect and the page at /home together
  // raise only the second.
  ASSERT_TRUE(loop_.RunUntil([&] { return recorder.events() == 2; }));
  ASSERT_EQ(recorder.finished.size(), 2u);
  EXPECT_EQ(recorder.finished[1].status, 200);
  EXPECT_EQ(recorder.finished[1].url, service_.Url("/home"));
  // The heading and the div are separate blocks, so their texts stand on separate lines.
  EXPECT_EQ(view.visibleText(), "Welcome\nRESULT|alice|42");
  EXPECT_TRUE(view.cookies().Contains("auth"));
}

// The server rejects the login with an ordinary page at the same address, so the view reports a
// finished load. Only the text and the missing cookie tell it from a success.
TEST_F(WebViewTest, WrongPasswordStaysOnTheAnswerPage) {
  WebView view(loop_, Trusting());
  Recorder recorder(view);
  LoadAndWait(view, recorder, service_.Url("/login"));
  HtmlForm form = *view.FindForm("login");
  form.Set("username", "alice");
  form.Set("password", "guess");
  view.Submit(form, "go");
  ASSERT_TRUE(loop_.RunUntil([&] { return recorder.events() == 2; }));
  EXPECT_EQ(view.url(), service_.Url("/login"));
  EXPECT_EQ(view.visibleText(), "Invalid login");
  EXPECT_FALSE(view.cookies().Contains("auth"));
}

// The action "search" resolves against /login to /search. The value "a&b c" travels as "a%26b%20c"
// and is decoded by the server, and the button adds nothing because it has no name.
TEST_F(WebViewTest, GetFormPutsEncodedFieldsInTheQueryOfTheResolvedAction) {
  WebView view(loop_, Trusting());
  Recorder recorder(view);
  LoadAndWait(view, recorder, service_.Url("/login"));
  HtmlForm form = *view.FindForm("search");
  ASSERT_TRUE(form.Set("q", "a&b c"));
  view.Submit(form);
  ASSERT_TRUE(loop_.RunUntil([&] { return recorder.events() == 2; }));
  EXPECT_EQ(view.url(), service_.Url("/search?q=a%26b%20c"));
  EXPECT_EQ(view.html(), "q=a&b c");
}

TEST_F(WebViewTest, FormWithAnUnusableActionRaisesPageError) {
  WebView view(loop_, Trusting());
  Recorder recorder(view);
  LoadAndWait(view, recorder, service_.Url("/login"));
  HtmlForm form = *view.FindForm("search");
  // The action cannot be resolved to a web address, so the submission ends in an error event that
  // quotes it.
  form.action = "javascript:go()";
  view.Submit(form);
  ASSERT_TRUE(loop_.RunUntil([&] { return recorder.events() == 2; }));
  ASSERT_EQ(recorder.failed.size(), 1u);
  EXPECT_NE(recorder.failed[0].message.find("javascript:go()"), std::string::npos);
}

// Covers both ways to give up a held load: starting another one and calling Stop(). Neither may
// raise an event for the abandoned page.
TEST_F(WebViewTest, NewLoadAbandonsTheOneInProgress) {
  WebView view(loop_, Trusting());
  Recorder recorder(view);
  view.Load(service_.Url("/hold"));
  LoadAndWait(view, recorder, service_.Url("/hello"));
  // Runs anything the abandoned load might still have queued before the events are counted.
  loop_.RunPending();
  ASSERT_EQ(recorder.finished.size(), 1u);
  EXPECT_EQ(recorder.finished[0].url, service_.Url("/hello"));

  view.Load(service_.Url("/hold"));
  view.Stop();
  EXPECT_FALSE(view.IsLoading());
  LoadAndWait(view, recorder, service_.Url("/whoami"));
  // One event for /hello and one for /whoami; the two held loads add none.
  EXPECT_EQ(recorder.events(), 2u);
}

TEST_F(WebViewTest, GoBackLoadsThePreviousPage) {
  WebView view(loop_, Trusting());
  Recorder recorder(view);
  // A new view has no history, so going back is refused instead of starting a load.
  EXPECT_FALSE(view.GoBack());
  LoadAndWait(view, recorder, service_.Url("/hello"));
  LoadAndWait(view, recorder, service_.Url("/whoami"));
  ASSERT_TRUE(view.CanGoBack());
  ASSERT_TRUE(view.GoBack());
  // Going back loads the page again and so raises a third event.
  ASSERT_TRUE(loop_.RunUntil([&] { return recorder.events() == 3; }));
  EXPECT_EQ(view.url(), service_.Url("/hello"));
  // The step back used up the only entry, and /whoami is not added as a new one.
  EXPECT_FALSE(view.CanGoBack());
}

// The first handler destroys the view in the middle of the event. The remaining handler must still
// be called, so both the handler list and the address passed to it have to outlive the view for
// the length of the call.
TEST_F(WebViewTest, HandlerMayDestroyTheView) {
  auto view = std::make_unique<WebView>(loop_, Trusting());
  int finished = 0;
  view->OnPageFinished.Add([&](int, const std::string&) {
    ++finished;
    view.reset();
  });
  view->OnPageFinished.Add([&](int status, const std::string& url) {
    // The second handler still sees intact values.
    EXPECT_EQ(status, 200);
    EXPECT_EQ(url, service_.Url("/hello"));
    ++finished;
  });
  view->Load(service_.Url("/hello"));
  ASSERT_TRUE(loop_.RunUntil([&] { return finished == 2; }));
  EXPECT_EQ(view, nullptr);
}

TEST_F(WebViewTest, DestroyingTheViewWhileLoadingRaisesNothing) {
  // Declared outside the inner block, because the handlers refer to it and the view must be gone
  // before it is checked.
  int events = 0;
  {
    WebView view(loop_, Trusting());
    view.OnPageFinished.Add([&](int, const std::string&) { ++events; });
    view.OnPageError.Add([&](int, const std::string&) { ++events; });
    view.Load(service_.Url("/hold"));
  }
  // Any action left on the loop now runs without a view and must not reach its handlers.
  loop_.RunPending();
  EXPECT_EQ(events, 0);
}

}  // namespace
}  // namespace bloomlet::engine
