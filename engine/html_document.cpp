/*
 * Parses HTML with libxml2 and extracts the title, base address, forms with their fields, and the
 * text a reader would see. Parse builds the tree, and one depth-first walk passes each element's
 * form and text state down to its children. Text goes through a writer that holds back spaces and
 * line breaks until the next visible character. Fields that name their form by id are set aside
 * and attached after the walk. The result holds copies only, so the tree is freed when Parse
 * returns.
 */
#include "engine/html_document.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <optional>

#include "engine/http_global.h"

namespace bloomlet::engine {

namespace {

// The largest size_t, which cannot be a real index into the forms.
constexpr std::size_t kNoForm = static_cast<std::size_t>(-1);

// Text below these elements is left out, but their children are still walked, since titles and
// fields can sit inside them. Names are compared exactly, which relies on the parser giving HTML
// names in lower case.
constexpr std::array kHiddenElements = {"script",   "style",    "head",   "title",  "noscript",
                                        "template", "textarea", "select", "iframe", "object"};
constexpr std::array kBlockElements = {
    "address",    "article", "aside",  "blockquote", "body",  "caption", "center",
    "dd",         "details", "dialog", "div",        "dl",    "dt",      "fieldset",
    "figcaption", "figure",  "footer", "form",       "h1",    "h2",      "h3",
    "h4",         "h5",      "h6",     "header",     "hr",    "html",    "legend",
    "li",         "main",    "nav",    "ol",         "p",     "pre",     "section",
    "summary",    "table",   "tbody",  "tfoot",      "thead", "tr",      "ul"};

template <std::size_t N>
bool OneOf(std::string_view name, const std::array<const char*, N>& names) {
  return std::any_of(names.begin(), names.end(),
                     [name](const char* entry) { return name == entry; });
}

std::string_view NameOf(const xmlNode* node) {
  return node->name == nullptr ? std::string_view() : reinterpret_cast<const char*>(node->name);
}

bool IsElement(const xmlNode* node, std::string_view name) {
  return node->type == XML_ELEMENT_NODE && NameOf(node) == name;
}

std::optional<std::string> Attribute(const xmlNode* node, const char* name) {
  // libxml2 returns an allocated copy that must be freed here. Null means the attribute is absent,
  // which callers can tell apart from one that is present but empty.
  xmlChar* const raw = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (raw == nullptr) {
    return std::nullopt;
  }
  std::string value(reinterpret_cast<const char*>(raw));
  xmlFree(raw);
  return value;
}

std::string AttributeOr(const xmlNode* node, const char* name, std::string fallback = {}) {
  return Attribute(node, name).value_or(std::move(fallback));
}

bool HasAttribute(const xmlNode* node, const char* name) {
  return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    // Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 characters stay
    // intact.
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return text;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string Collapse(std::string_view text) {
  std::string out;
  bool space = false;
  for (const char c : text) {
    if (IsSpace(c)) {
      // A space is only noted here and written before the next character, so leading and trailing
      // runs vanish: " a \n b " becomes "a b".
      space = !out.empty();
      continue;
    }
    if (space) {
      out += ' ';
      space = false;
    }
    out += c;
  }
  return out;
}

std::string TextContent(const xmlNode* node) {
  // Joins the text of all descendants into a new buffer that the caller has to free.
  xmlChar* const raw = xmlNodeGetContent(node);
  if (raw == nullptr) {
    return {};
  }
  std::string text(reinterpret_cast<const char*>(raw));
  xmlFree(raw);
  return text;
}

// Builds the reader's text: collapsed spaces, one line per block.
class TextWriter {
 public:
  void Text(std::string_view text, bool preformatted) {
    for (const char c : text) {
      // Preformatted text keeps its line breaks only; runs of spaces in it still collapse to one.
      if (preformatted && c == '\n') {
        Break();
      } else if (IsSpace(c)) {
        space_ = true;
      } else {
        Emit(c);
      }
    }
  }
  void Break() { line_ = true; }
  void Space() { space_ = true; }
  std::string Take() { return std::move(out_); }

 private:
  // Writes the pending separator, then the character. A break wins over a space, and several
  // breaks count as one, so closing two nested blocks and opening another adds a single newline.
  // Nothing is written before the first character, and a separator left at the end is never
  // written.
  void Emit(char c) {
    if (!out_.empty()) {
      if (line_) {
        out_ += '\n';
      } else if (space_) {
        out_ += ' ';
      }
    }
    line_ = false;
    space_ = false;
    out_ += c;
  }

  std::string out_;
  bool line_ = false;
  bool space_ = false;
};

struct DocDeleter {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

}  // namespace

// Fills one HtmlDocument from a parsed tree. Read is meant to run once per reader, as it takes the
// collected text out of the writer.
class HtmlDocumentReader {
 public:
  explicit HtmlDocumentReader(HtmlDocument& document) : document_(document) {}

  void Read(const xmlNode* root) {
    Walk(root, Context{});
    // Done after the walk because a field may name a form that comes later in the document. The
    // first form with that id gets the field, behind those nested in it; a field whose id matches
    // no form is dropped.
    for (const auto& [formId, field] : detached_) {
      for (HtmlForm& form : document_.forms_) {
        if (!form.id.empty() && form.id == formId) {
          form.fields.push_back(field);
          break;
        }
      }
    }
    document_.visibleText_ = text_.Take();
  }

 private:
  // Where a node sits: its form, and how its text shows.
  struct Context {
    std::size_t form = kNoForm;
    bool preformatted = false;
    bool hidden = false;
  };

  // Loops over siblings and recurses into children. The context is passed by value, so what an
  // element changes reaches its descendants but not its siblings.
  void Walk(const xmlNode* node, Context context) {
    for (; node != nullptr; node = node->next) {
      if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        if (node->content != nullptr && !context.hidden) {
          text_.Text(reinterpret_cast<const char*>(node->content), context.preformatted);
        }
      } else if (node->type == XML_ELEMENT_NODE) {
        Element(node, context);
      }
    }
  }

  void Element(const xmlNode* node, Context context) {
    const std::string_view name = NameOf(node);
    if (name == "form") {
      // Set on this element's own copy of the context, so the fields below it find their form.
      context.form = StartForm(node);
    } else if (name == "input" || name == "button" || name == "select" || name == "textarea") {
      AddField(node, context.form);
    } else if (name == "title" && document_.title_.empty()) {
      document_.title_ = Collapse(TextContent(node));
    } else if (name == "base" && document_.baseHref_.empty()) {
      document_.baseHref_ = AttributeOr(node, "href");
    }
    // Comes after the handling above, so fields and the title are recorded even in hidden parts.
    // Once set, the flag holds for the whole subtree.
    if (context.hidden || OneOf(name, kHiddenElements)) {
      context.hidden = true;
      Walk(node->children, context);
      return;
    }
    if (name == "br") {
      text_.Break();
    } else if (name == "td" || name == "th") {
      // Cells of a row are separated by a space, while rows are blocks and get their own lines.
      text_.Space();
    }
    const bool block = OneOf(name, kBlockElements);
    if (block) {
      text_.Break();
    }
    context.preformatted = context.preformatted || name == "pre";
    Walk(node->children, context);
    // The second break keeps text that follows the block off its last line.
    if (block) {
      text_.Break();
    }
  }

  std::size_t StartForm(const xmlNode* node) {
    HtmlForm form;
    form.id = AttributeOr(node, "id");
    form.name = AttributeOr(node, "name");
    form.action = Collapse(AttributeOr(node, "action"));
    // Anything but "post" in any case, including a missing method, counts as "get".
    form.method = Lower(AttributeOr(node, "method")) == "post" ? "post" : "get";
    document_.forms_.push_back(std::move(form));
    // An index stays valid when the vector grows and moves its forms; a pointer would not.
    return document_.forms_.size() - 1;
  }

  void AddField(const xmlNode* node, std::size_t form) {
    HtmlFormField field = ReadField(node);
    // A form attribute takes precedence over the enclosing form. A field with neither belongs to
    // no form and is not kept.
    if (const auto owner = Attribute(node, "form")) {
      detached_.emplace_back(*owner, std::move(field));
    } else if (form != kNoForm) {
      document_.forms_[form].fields.push_back(std::move(field));
    }
  }

  static HtmlFormField ReadField(const xmlNode* node) {
    HtmlFormField field;
    const std::string_view element = NameOf(node);
    field.name = AttributeOr(node, "name");
    field.disabled = HasAttribute(node, "disabled") || InDisabledFieldset(node);
    if (element == "textarea") {
      field.type = "textarea";
      field.value = TextContent(node);
      // HTML ignores one newline right after the opening tag, so only the first is removed.
      if (field.value.starts_with('\n')) {
        field.value.erase(0, 1);
      }
    } else if (element == "select") {
      field.type = "select";
      ReadOptions(node, field);
    } else if (element == "button") {
      field.type = Lower(AttributeOr(node, "type", "submit"));
      field.value = AttributeOr(node, "value");
    } else {
      field.type = Lower(AttributeOr(node, "type", "text"));
      if (field.type.empty()) {
        field.type = "text";
      }
      const bool checkable = field.type == "checkbox" || field.type == "radio";
      // A checkbox or radio button without a value submits "on"; other inputs default to empty
      // text.
      field.value = AttributeOr(node, "value", checkable ? "on" : "");
      field.checked = checkable && HasAttribute(node, "checked");
    }
    return field;
  }

  static void ReadOptions(const xmlNode* select, HtmlFormField& field) {
    std::optional<std::string> selected;
    CollectOptions(select->children, field.options, selected);
    // Without a marked option the first one counts as selected; a select with no options keeps an
    // empty value.
    if (selected) {
      field.value = *selected;
    } else if (!field.options.empty()) {
      field.value = field.options.front();
    }
  }

  static void CollectOptions(const xmlNode* node, std::vector<std::string>& options,
                             std::optional<std::string>& selected) {
    for (; node != nullptr; node = node->next) {
      if (IsElement(node, "option")) {
        // An option without a value attribute uses its collapsed text, while an explicitly empty
        // value is kept.
        std::string value = Attribute(node, "value").value_or(Collapse(TextContent(node)));
        // The first marked option wins. Its value is copied before the move below empties the
        // string.
        if (!selected && HasAttribute(node, "selected")) {
          selected = value;
        }
        options.push_back(std::move(value));
      } else if (node->type == XML_ELEMENT_NODE) {
        // Descends into wrappers such as optgroup, so grouped options join the same flat list in
        // document order.
        CollectOptions(node->children, options, selected);
      }
    }
  }

  static bool InDisabledFieldset(const xmlNode* node) {
    // A disabled fieldset at any level above disables the field.
    for (const xmlNode* up = node->parent; up != nullptr; up = up->parent) {
      if (IsElement(up, "fieldset") && HasAttribute(up, "disabled")) {
        return true;
      }
    }
    return false;
  }

  HtmlDocument& document_;
  TextWriter text_;
  std::vector<std::pair<std::string, HtmlFormField>> detached_;
};

HtmlDocument HtmlDocument::Parse(std::string_view html) {
  HtmlDocument document;
  // The parser takes its length as an int, so larger input gives an empty document instead of a
  // truncated length.
  if (html.empty() || html.size() > static_cast<std::size_t>(INT_MAX)) {
    return document;
  }
  EnsureHttpLibraries();
  // RECOVER yields a tree even from malformed markup, the next two silence its messages, and NONET
  // keeps the parser off the network.
  constexpr int kOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                           HTML_PARSE_NONET | HTML_PARSE_COMPACT;
  const std::unique_ptr<xmlDoc, DocDeleter> doc(
      htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, nullptr, kOptions));
  if (doc == nullptr) {
    return document;
  }
  // The root is null when the tree has no element; the walk then does nothing.
  HtmlDocumentReader(document).Read(xmlDocGetRootElement(doc.get()));
  return document;
}

const HtmlForm* HtmlDocument::FindForm(std::string_view idOrName) const {
  // Ids are searched in full before names, so a matching id wins over an earlier form with that
  // name. The returned pointer refers into this document and must not outlive it.
  for (const HtmlForm& form : forms_) {
    if (form.id == idOrName) {
      return &form;
    }
  }
  for (const HtmlForm& form : forms_) {
    if (form.name == idOrName) {
      return &form;
    }
  }
  return nullptr;
}

}  // namespace bloomlet::engine
