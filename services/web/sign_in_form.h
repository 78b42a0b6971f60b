#pragma once

#include <functional>
#include <string>

#include "services/store/store_records.h"

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace bloomlet::services {

class SignInGuard;
class Store;

// The sign-in form of the publisher's stand-ins: a user name and a password,
// checked against the store. A good sign-in issues a one-time page ticket and
// redirects (303) to `redirectTo` with the ticket appended.
struct SignInForm {
  const char* service = "";  // in log lines
  std::string path;          // GET shows the form, POST checks it
  std::string action;        // where the form posts: path and query
  std::string title;
  std::string userLabel;  // the label of the user name field
  std::string button;
  // Whether a request is meant for this form; the others get a 400 page with
  // `refusalBody` (HTML) and `refusalReason` in the log.
  std::function<bool(const httplib::Request&)> accepts;
  std::string refusalReason;
  std::string refusalBody;
  PageTicketKind ticketKind = PageTicketKind::kWebLogin;
  std::string redirectTo;

  // The form page with `userName` filled in and `notice` above it, if any.
  std::string Page(const std::string& userName, const std::string& notice) const;
  // Serves the form on `server`; `store` and `guard` must outlive it.
  void Register(httplib::Server& server, Store& store, SignInGuard& guard) const;
};

}  // namespace bloomlet::services
