#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/html_form.h"

namespace bloomlet::engine {

// What a page shows and offers, read with a forgiving HTML parser: any text,
// however broken, gives a document (an empty one at worst).
class HtmlDocument {
 public:
  static HtmlDocument Parse(std::string_view html);

  const std::vector<HtmlForm>& forms() const { return forms_; }
  // The form with that id, or else that name; null when absent.
  const HtmlForm* FindForm(std::string_view idOrName) const;

  const std::string& title() const { return title_; }
  // The text a reader sees, without scripts, styles and the head: one line
  // per block, runs of white space as one space, no empty lines.
  const std::string& visibleText() const { return visibleText_; }
  // The visible text outside every form: what a page says beside the
  // controls that a form panel draws with their own labels.
  const std::string& textOutsideForms() const { return textOutsideForms_; }
  // The href of the page's <base>, empty when it has none.
  const std::string& baseHref() const { return baseHref_; }

 private:
  friend class HtmlDocumentReader;

  std::vector<HtmlForm> forms_;
  std::string title_;
  std::string visibleText_;
  std::string textOutsideForms_;
  std::string baseHref_;
};

}  // namespace bloomlet::engine
