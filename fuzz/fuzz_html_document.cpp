/*
 * Parses arbitrary bytes as HTML, then queries every form, the visible text and the title, so that
 * malformed markup reaches each of them.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/html_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  const auto document = bloomlet::engine::HtmlDocument::Parse(html);
  for (const auto& form : document.forms()) {
    (void)form.Submission();
  }
  (void)document.visibleText();
  (void)document.title();
  return 0;
}
