// The command-line client's reading of a sign-in page: the form it picks,
// filled in, and what submitting it sends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "apps/bloomlet-cli/web_login_form.h"
#include "engine/html_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bloomlet;
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  const engine::HtmlDocument document = engine::HtmlDocument::Parse(html);
  const engine::HtmlForm* form = cli::FindSignInForm(document.forms());
  if (form == nullptr) {
    return 0;
  }
  const auto filled = cli::FillSignInForm(*form, "rose", "se cret&=");
  if (!filled) {
    return 0;
  }
  const engine::HttpFields fields = filled->form.Submission(filled->submitter);
  bool sendsPassword = false;
  for (const auto& [name, value] : fields) {
    sendsPassword = sendsPassword || value == "se cret&=";
  }
  if (!sendsPassword) {
    std::abort();
  }
  (void)engine::UrlEncodeFields(fields);
  return 0;
}
