/*
 * Runs HTTP requests on one worker thread with a libcurl multi handle and hands each result to its
 * completion through the dispatcher. Send stores the completion under a new id, queues a transfer
 * and wakes the worker, which starts it, drives it and posts the outcome; the completion table
 * then gives up the callback at most once. Cancel erases the completion first and leaves the
 * transfer for the worker to drop. One mutex guards the queues between callers and worker, another
 * guards the table.
 */
#include "engine/http_client.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <array>
#include <atomic>
#include <cctype>
#include <climits>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "base/dispatcher.h"
#include "base/log.h"
#include "engine/http_cookie_jar.h"
#include "engine/http_global.h"
#include "engine/http_url.h"

namespace bloomlet::engine {

namespace {

using RequestId = HttpClient::RequestId;
using Completion = HttpClient::Completion;

// The longest the worker sleeps when neither a socket nor a wakeup calls for it.
constexpr auto kPollInterval = std::chrono::milliseconds(1000);

// The extra certificates, parsed once; added to each new TLS context.
class ExtraTrust {
 public:
  // Sets error_ when the file cannot be read or the text yields no certificate; Send then fails
  // each request with it. The added newline keeps an unfinished last line of the file from merging
  // with the first line of pem, and makes an empty file end in an error instead of passing as no
  // extra trust.
  ExtraTrust(const std::string& file, const std::string& pem) {
    std::string text;
    if (!file.empty()) {
      std::ifstream in(file, std::ios::binary);
      if (!in) {
        error_ = "Cannot read CA file " + file;
        return;
      }
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      text += '\n';
    }
    text += pem;
    if (text.empty()) {
      return;
    }
    Parse(text);
    if (certificates_.empty()) {
      error_ = file.empty() ? "No certificate in the extra CA text"
                            : "No certificate in CA file " + file;
    }
  }
  ~ExtraTrust() {
    for (X509* certificate : certificates_) {
      X509_free(certificate);
    }
  }
  ExtraTrust(const ExtraTrust&) = delete;
  ExtraTrust& operator=(const ExtraTrust&) = delete;

  bool empty() const { return certificates_.empty(); }
  const std::string& error() const { return error_; }

  // The store takes its own reference to each certificate, so this object still owns and frees its
  // own. The error queue is cleared so that nothing left by an addition turns up in later OpenSSL
  // checks on this thread.
  static CURLcode AddToContext(CURL*, void* context, void* userp) {
    const auto* self = static_cast<const ExtraTrust*>(userp);
    X509_STORE* const store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context));
    for (X509* certificate : self->certificates_) {
      X509_STORE_add_cert(store, certificate);
    }
    ERR_clear_error();
    return CURLE_OK;
  }

 private:
  void Parse(const std::string& text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
      return;
    }
    BIO* const bio = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
    if (bio == nullptr) {
      return;
    }
    // The read that finds no further certificate ends the loop and leaves an entry in OpenSSL's
    // error queue, hence the clearing below.
    while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
      certificates_.push_back(certificate);
    }
    BIO_free(bio);
    ERR_clear_error();
  }

  std::vector<X509*> certificates_;
  std::string error_;
};

// Completions by request; shared with the queued main-thread actions so that
// an action that runs after the client is gone finds nothing to call.
class CompletionTable {
 public:
  void Add(RequestId id, Completion done) {
    const std::lock_guard lock(mutex_);
    entries_.emplace(id, std::move(done));
  }
  bool Contains(RequestId id) const {
    const std::lock_guard lock(mutex_);
    return entries_.contains(id);
  }
  void Erase(RequestId id) {
    const std::lock_guard lock(mutex_);
    entries_.erase(id);
  }
  void Clear() {
    const std::lock_guard lock(mutex_);
    entries_.clear();
  }
  std::size_t Size() const {
    const std::lock_guard lock(mutex_);
    return entries_.size();
  }
  // Takes the entry out under the lock but calls it after the lock is released, so a completion
  // may itself call Send or Cancel, which lock the same mutex. Since the entry is gone by then, a
  // second Run for the id does nothing.
  void Run(RequestId id, const HttpResponse& response) {
    Completion done;
    {
      const std::lock_guard lock(mutex_);
      const auto it = entries_.find(id);
      if (it == entries_.end()) {
        return;
      }
      done = std::move(it->second);
      entries_.erase(it);
    }
    if (done) {
      done(response);
    }
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<RequestId, Completion> entries_;
};

// Drops trailing spaces along with the line end: "HTTP/2 404 " and its line break become "HTTP/2
// 404".
std::string TrimLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
    line.remove_suffix(1);
  }
  return std::string(line);
}

std::string_view TrimLineStart(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  return text;
}

// Only text is lower-cased, so prefix must be given in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) {
    return false;
  }
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
      return false;
    }
  }
  return true;
}

bool HasScheme(std::string_view url, std::string_view scheme) {
  return StartsWithIgnoringCase(url, scheme);
}

constexpr std::string_view kLocation = "location:";

bool IsLocationHeader(std::string_view line) {
  return StartsWithIgnoringCase(line, kLocation);
}

// The code of a status line ("HTTP/1.1 302 Found"); 0 when it has none.
int StatusOf(std::string_view line) {
  // In the example the space is at 8, and the digits at 9 to 11 build 3, 30, 302. A line that ends
  // with the code, such as "HTTP/1.1 200", has exactly the 12 characters needed.
  const std::size_t space = line.find(' ');
  if (space == line.npos || line.size() < space + 4) {
    return 0;
  }
  int code = 0;
  for (std::size_t i = space + 1; i < space + 4; ++i) {
    if (line[i] < '0' || line[i] > '9') {
      return 0;
    }
    code = code * 10 + (line[i] - '0');
  }
  return code;
}

// Holds what libcurl points to while a transfer runs: the request body, the header list, the error
// buffer and the object itself as callback data. It is therefore neither copied nor moved.
// Destroying it frees the easy handle, which must have left the multi handle by then.
struct Transfer {
  RequestId id = 0;
  HttpRequest request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::string statusLine;
  int status = 0;
  std::size_t maxBodyBytes = 0;
  bool tooLarge = false;
  // Where an https answer redirected to over http; the transfer was stopped.
  std::string refusedRedirect;
  std::array<char, CURL_ERROR_SIZE> errorText{};

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    if (easy != nullptr) {
      curl_easy_cleanup(easy);
    }
    curl_slist_free_all(headers);
  }

  // Returning fewer bytes than were given makes libcurl stop with a write error; tooLarge lets
  // Result name the reason. With a limit of 10 and 8 bytes kept, a piece of 3 is refused while one
  // of 2 still fits.
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* userp) {
    auto* self = static_cast<Transfer*>(userp);
    const std::size_t length = size * count;
    if (self->body.size() + length > self->maxBodyBytes) {
      self->tooLarge = true;
      return 0;
    }
    self->body.append(data, length);
    return length;
  }

  // Gets the header lines of each answer, redirects included. Returning 0 for a refused redirect
  // ends the transfer before the next address is requested. The status line has to come first,
  // since a Location header counts only for codes 300 to 399.
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* userp) {
    auto* self = static_cast<Transfer*>(userp);
    const std::size_t length = size * count;
    const std::string_view line(data, length);
    if (line.starts_with("HTTP/")) {
      // A new answer (after a redirect or an interim status) starts over.
      self->statusLine = TrimLineEnd(line);
      self->status = StatusOf(self->statusLine);
      self->body.clear();
    } else if (self->status >= 300 && self->status < 400 && IsLocationHeader(line) &&
               !self->MayRedirectTo(TrimLineEnd(line.substr(kLocation.size())))) {
      return 0;
    }
    return length;
  }

  // False (and the target kept) for a redirect from https to anything but
  // https: what was sent over TLS must not be followed in the clear.
  bool MayRedirectTo(const std::string& location) {
    // This is the address of the latest hop, not the first, so a chain from http to https and back
    // to http is refused at its last step. Relative locations are resolved before the test; on an
    // https page one that cannot be resolved is refused as well.
    char* current = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &current);
    if (current == nullptr || !HasScheme(current, "https:")) {
      return true;
    }
    const std::optional<std::string> target = ResolveUrl(current, TrimLineStart(location));
    if (target && HasScheme(*target, "https:")) {
      return true;
    }
    refusedRedirect = target.value_or(location);
    return false;
  }
};

// Applies the options of one request; the first failing option ends it.
class Options {
 public:
  explicit Options(CURL* easy) : easy_(easy) {}

  template <typename Value>
  Options& Set(CURLoption option, Value value) {
    if (result_ == CURLE_OK) {
      result_ = curl_easy_setopt(easy_, option, value);
    }
    return *this;
  }
  CURLcode result() const { return result_; }

 private:
  CURL* easy_;
  CURLcode result_ = CURLE_OK;
};

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != text.npos;
}

// A header name or value that would end its line early; empty when none.
std::string BrokenHeader(const HttpRequest& request) {
  // The result for a bad header must not be empty, hence "(unnamed)", because Send takes an empty
  // result to mean that nothing was found.
  if (HasLineBreak(request.contentType)) {
    return "Content-Type";
  }
  for (const auto& [name, value] : request.headers) {
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value)) {
      return name.empty() ? "(unnamed)" : name;
    }
  }
  return {};
}

HttpResponse FailedResponse(std::string error, int code, std::string url) {
  HttpResponse response;
  response.finalUrl = std::move(url);
  response.result = HttpResult::ConnectionError;
  response.error = std::move(error);
  response.errorCode = code;
  return response;
}

}  // namespace

struct HttpClient::Impl {
  IDispatcher& dispatcher;
  // Must stay above trust, which is built from it: members are initialised in declaration order.
  const HttpClientSettings settings;
  const ExtraTrust trust;
  const std::shared_ptr<CompletionTable> completions = std::make_shared<CompletionTable>();
  std::atomic<RequestId> lastId{0};
  // Set before the worker starts. While the worker runs, other threads call only curl_multi_wakeup
  // on it, which libcurl allows from any thread.
  CURLM* multi = nullptr;

  // Guards incoming, cancelled and stopping, through which other threads talk to the worker.
  std::mutex mutex;
  std::deque<std::unique_ptr<Transfer>> incoming;
  std::vector<RequestId> cancelled;
  bool stopping = false;

  // Worker thread only.
  std::unordered_map<RequestId, std::unique_ptr<Transfer>> active;
  std::thread worker;

  Impl(IDispatcher& dispatcherIn, HttpClientSettings settingsIn)
      : dispatcher(dispatcherIn),
        settings(std::move(settingsIn)),
        trust(settings.extraCaFile, settings.extraCaPem) {
    if (!trust.error().empty()) {
      Log::Error("HTTP client: " + trust.error());
    }
  }

  void Post(RequestId id, HttpResponse response) {
    dispatcher.Invoke(
        [table = completions, id, response = std::move(response)] { table->Run(id, response); });
  }

  CURLcode Configure(Transfer& transfer) const {
    const HttpRequest& request = transfer.request;
    // A header name without a value takes out the one with which libcurl would hold back larger
    // bodies until the server agrees.
    transfer.headers = curl_slist_append(transfer.headers, "Expect:");
    if (request.method == HttpMethod::Post) {
      const std::string type = "Content-Type: " + request.contentType;
      transfer.headers = curl_slist_append(transfer.headers, type.c_str());
    }
    for (const auto& [name, value] : request.headers) {
      const std::string line = name + ": " + value;
      transfer.headers = curl_slist_append(transfer.headers, line.c_str());
    }
    Options options(transfer.easy);
    // libcurl copies strings such as the address, but not the header list or the error buffer, so
    // those live in transfer. A request that starts on https may be redirected to https alone; one
    // that starts on http may go to either, and MayRedirectTo watches its later hops.
    options.Set(CURLOPT_URL, request.url.c_str())
        .Set(CURLOPT_PRIVATE, static_cast<void*>(&transfer))
        .Set(CURLOPT_PROTOCOLS_STR, "http,https")
        .Set(CURLOPT_REDIR_PROTOCOLS_STR, HasScheme(request.url, "https:") ? "https" : "http,https")
        .Set(CURLOPT_FOLLOWLOCATION, 1L)
        .Set(CURLOPT_MAXREDIRS, static_cast<long>(settings.maxRedirects))
        .Set(CURLOPT_NOSIGNAL, 1L)
        .Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout.count()))
        .Set(CURLOPT_TIMEOUT_MS, static_cast<long>(settings.timeout.count()))
        .Set(CURLOPT_SSL_VERIFYPEER, 1L)
        .Set(CURLOPT_SSL_VERIFYHOST, 2L)
        // The system bundle file alone: libcurl then keeps the parsed store for
        // the client's later connections instead of loading it for each one.
        .Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr))
        .Set(CURLOPT_USERAGENT, settings.userAgent.c_str())
        .Set(CURLOPT_ACCEPT_ENCODING, "")
        .Set(CURLOPT_HTTPHEADER, transfer.headers)
        .Set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody)
        .Set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer))
        .Set(CURLOPT_HEADERFUNCTION, &Transfer::OnHeader)
        .Set(CURLOPT_HEADERDATA, static_cast<void*>(&transfer))
        .Set(CURLOPT_ERRORBUFFER, transfer.errorText.data());
    if (!trust.empty()) {
      options.Set(CURLOPT_SSL_CTX_FUNCTION, &ExtraTrust::AddToContext)
          .Set(CURLOPT_SSL_CTX_DATA, const_cast<void*>(static_cast<const void*>(&trust)));
    }
    if (request.method == HttpMethod::Post) {
      // The explicit size lets a body with zero bytes inside go out whole. libcurl does not copy
      // the body, which stays in transfer.request until the transfer ends.
      options.Set(CURLOPT_POST, 1L)
          .Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()))
          .Set(CURLOPT_POSTFIELDS, request.body.c_str());
    }
    if (request.cookies != nullptr) {
      options.Set(CURLOPT_SHARE, request.cookies->NativeHandle()).Set(CURLOPT_COOKIEFILE, "");
    }
    if (request.freshConnection) {
      options.Set(CURLOPT_FRESH_CONNECT, 1L);
    }
    return options.result();
  }

  // An early return destroys the transfer; where a step failed, it first posts the failure so that
  // the completion still hears of it. A transfer enters active only once the multi handle has
  // taken it, which is what Drop relies on.
  void Start(std::unique_ptr<Transfer> transfer) {
    const RequestId id = transfer->id;
    // Catches a request cancelled while it waited in incoming: Cancel erased its completion, and
    // Drop found nothing active to remove.
    if (!completions->Contains(id)) {
      return;
    }
    transfer->maxBodyBytes = settings.maxBodyBytes;
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) {
      Post(id, FailedResponse("Cannot create an HTTP transfer", CURLE_OUT_OF_MEMORY,
                              transfer->request.url));
      return;
    }
    const CURLcode configured = Configure(*transfer);
    if (configured != CURLE_OK) {
      Post(id, FailedResponse(curl_easy_strerror(configured), configured, transfer->request.url));
      return;
    }
    const CURLMcode added = curl_multi_add_handle(multi, transfer->easy);
    if (added != CURLM_OK) {
      Post(id,
           FailedResponse(curl_multi_strerror(added), CURLE_FAILED_INIT, transfer->request.url));
      return;
    }
    active.emplace(id, std::move(transfer));
  }

  void Drop(RequestId id) {
    const auto it = active.find(id);
    if (it == active.end()) {
      return;
    }
    // The easy handle has to leave the multi handle before it is cleaned up, which erasing the
    // transfer does.
    curl_multi_remove_handle(multi, it->second->easy);
    active.erase(it);
  }

  HttpResponse Result(const Transfer& transfer, CURLcode code) const {
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    char* url = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &url);
    response.statusCode = static_cast<int>(status);
    response.finalUrl = url != nullptr ? url : transfer.request.url;
    if (code != CURLE_OK) {
      response.result = HttpResult::ConnectionError;
      response.errorCode = code;
      // The two stops made by the callbacks are checked first, because libcurl itself reports both
      // merely as a failed write. A refused redirect also gets a more telling error code.
      if (!transfer.refusedRedirect.empty()) {
        response.errorCode = CURLE_UNSUPPORTED_PROTOCOL;
        response.error = "Refused a redirect from https to " + transfer.refusedRedirect;
      } else if (transfer.tooLarge) {
        response.error =
            "Response body larger than " + std::to_string(settings.maxBodyBytes) + " bytes";
      } else if (transfer.errorText[0] != '\0') {
        response.error = TrimLineEnd(transfer.errorText.data());
      } else {
        response.error = curl_easy_strerror(code);
      }
      return response;
    }
    response.body = transfer.body;
    // The body is delivered whatever the status: a 404 gives ProtocolError with its page as the
    // body and "HTTP/1.1 404 Not Found" as the error.
    if (status >= 200 && status < 300) {
      response.result = HttpResult::Success;
      return response;
    }
    response.result = HttpResult::ProtocolError;
    response.error =
        transfer.statusLine.empty() ? "HTTP " + std::to_string(status) : transfer.statusLine;
    return response;
  }

  void CollectFinished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) {
        continue;
      }
      void* owner = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
      const auto* transfer = static_cast<const Transfer*>(owner);
      // The id and the response are taken before Drop, which frees the transfer and its easy
      // handle; message must not be read after that.
      const RequestId id = transfer->id;
      HttpResponse response = Result(*transfer, message->data.result);
      Drop(id);
      Post(id, std::move(response));
    }
  }

  // Each round takes over the queues, applies cancellations, starts new transfers, moves the
  // active ones forward and waits. Swapping the queues out keeps the lock from being held during
  // libcurl calls.
  void Run() {
    for (;;) {
      std::deque<std::unique_ptr<Transfer>> starting;
      std::vector<RequestId> stopped;
      {
        const std::lock_guard lock(mutex);
        if (stopping) {
          break;
        }
        starting.swap(incoming);
        stopped.swap(cancelled);
      }
      for (RequestId id : stopped) {
        Drop(id);
      }
      for (auto& transfer : starting) {
        Start(std::move(transfer));
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      CollectFinished();
      // libcurl remembers a wakeup sent before this call, so a request queued since the swap above
      // does not wait out the interval.
      curl_multi_poll(multi, nullptr, 0, static_cast<int>(kPollInterval.count()), nullptr);
    }
    // Unfinished transfers are taken out and freed here, before the destructor cleans up the multi
    // handle.
    for (auto& [id, transfer] : active) {
      curl_multi_remove_handle(multi, transfer->easy);
    }
    active.clear();
  }
};

HttpClient::HttpClient(IDispatcher& dispatcher, HttpClientSettings settings)
    : impl_(std::make_unique<Impl>(dispatcher, std::move(settings))) {
  EnsureHttpLibraries();
  impl_->multi = curl_multi_init();
  if (impl_->multi == nullptr) {
    throw std::runtime_error("HTTP client: cannot create the transfer set");
  }
  // Starts last, because Run uses multi from its first round. The bare pointer holds since the
  // destructor joins the thread before impl_ is freed.
  impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
}

HttpClient::~HttpClient() {
  // The completions go first, so results that the worker still posts, or that already wait in the
  // dispatcher, find nothing to call. The wakeup cuts the worker's sleep short, and the multi
  // handle is freed after the join, when the worker no longer uses it.
  impl_->completions->Clear();
  {
    const std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  curl_multi_wakeup(impl_->multi);
  impl_->worker.join();
  curl_multi_cleanup(impl_->multi);
}

HttpClient::RequestId HttpClient::Get(std::string url, Completion done) {
  HttpRequest request;
  request.url = std::move(url);
  return Send(std::move(request), std::move(done));
}

// The completion is stored first, since refusals and the worker both reach it by id. Refusals take
// the same way through Post as real answers, and the id is returned either way. The first id is 1.
HttpClient::RequestId HttpClient::Send(HttpRequest request, Completion done) {
  const RequestId id = ++impl_->lastId;
  impl_->completions->Add(id, std::move(done));
  if (!impl_->trust.error().empty()) {
    impl_->Post(id, FailedResponse(impl_->trust.error(), CURLE_SSL_CACERT_BADFILE, request.url));
    return id;
  }
  if (!IsHttpUrl(request.url)) {
    // Refused here so that libcurl never guesses a scheme for it.
    impl_->Post(id, FailedResponse("Not an http or https address: " + request.url,
                                   CURLE_URL_MALFORMAT, request.url));
    return id;
  }
  if (const std::string header = BrokenHeader(request); !header.empty()) {
    impl_->Post(id, FailedResponse("Bad request header: " + header, CURLE_BAD_FUNCTION_ARGUMENT,
                                   request.url));
    return id;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->request = std::move(request);
  {
    const std::lock_guard lock(impl_->mutex);
    impl_->incoming.push_back(std::move(transfer));
  }
  curl_multi_wakeup(impl_->multi);
  return id;
}

// Erasing the completion stops the callback even if the answer already waits in the dispatcher;
// the worker drops the transfer when it next empties the queues. An id that is unknown or finished
// changes nothing.
void HttpClient::Cancel(RequestId id) {
  impl_->completions->Erase(id);
  {
    const std::lock_guard lock(impl_->mutex);
    impl_->cancelled.push_back(id);
  }
  curl_multi_wakeup(impl_->multi);
}

// Counts requests whose completion has been neither taken by Run nor erased, so answers still
// queued in the dispatcher are included.
std::size_t HttpClient::Pending() const {
  return impl_->completions->Size();
}

const HttpClientSettings& HttpClient::settings() const {
  return impl_->settings;
}

}  // namespace bloomlet::engine
