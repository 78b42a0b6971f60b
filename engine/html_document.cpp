/*
 * Reads HTML into a document's forms, title, base address and two plain texts. Parse builds a
 * libxml2 tree and hands its root to the reader, which goes over it twice: first to gather the
 * words of labels that name a control by id, then to read elements and text depth first. The
 * second pass hands a context down by value, so a form, label or hidden state set at one element
 * reaches its descendants only. Fields that name their form by id wait until the walk is over,
 * when all forms are known.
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

constexpr std::size_t kNoForm = static_cast<std::size_t>(-1);

// Their text is kept out of the visible text and of label words, but the walk still goes through
// them, so a title in the head is read. Textarea and select are listed because their content is a
// field's value.
constexpr std::array kHiddenElements = {"script",   "style",    "head",   "title",  "noscript",
                                        "template", "textarea", "select", "iframe", "object"};
// Each starts and ends a line of text. Table cells are absent because they add a space instead, so
// a row of plain cells stays on one line.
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

// No value means that the attribute is absent, an empty string that it is there without content.
// xmlGetProp hands over a copy that the caller must free, so the text is copied before xmlFree.
std::optional<std::string> Attribute(const xmlNode* node, const char* name) {
  xmlChar* const raw = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (raw == nullptr) {
    return std::nullopt;
  }
  std::string value(reinterpret_cast<const char*>(raw));
  xmlFree(raw);
  return value;
}

// The fallback replaces a missing attribute, not an empty one.
std::string AttributeOr(const xmlNode* node, const char* name, std::string fallback = {}) {
  return Attribute(node, name).value_or(std::move(fallback));
}

// Presence alone counts: disabled="false" still disables.
bool HasAttribute(const xmlNode* node, const char* name) {
  return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return text;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// A space is written only when another character follows it, which trims both ends: "  a   b "
// gives "a b".
std::string Collapse(std::string_view text) {
  std::string out;
  bool space = false;
  for (const char c : text) {
    if (IsSpace(c)) {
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
  // Breaks and spaces are only noted until the next character arrives. A noted break beats a noted
  // space, several breaks count as one, and those before the first or after the last character
  // write nothing: a, Break, Space, Break, b gives two lines with no blank one between.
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

class HtmlDocumentReader {
 public:
  explicit HtmlDocumentReader(HtmlDocument& document) : document_(document) {}

  void Read(const xmlNode* root) {
    // Comes before the walk because a label may stand after the control it names.
    CollectLabelsFor(root);
    Walk(root, Context{});
    // A field goes to the first form with that id, behind the fields the form already has, and is
    // dropped when no form carries the id. The empty test keeps a blank form attribute from
    // matching forms without an id.
    for (const auto& [formId, field] : detached_) {
      for (HtmlForm& form : document_.forms_) {
        if (!form.id.empty() && form.id == formId) {
          form.fields.push_back(field);
          break;
        }
      }
    }
    document_.visibleText_ = text_.Take();
    document_.textOutsideForms_ = outside_.Take();
  }

 private:
  // Where a node sits: its form, and how its text shows.
  struct Context {
    std::size_t form = kNoForm;
    bool preformatted = false;
    bool hidden = false;
    bool inForm = false;
    // The <label> the node sits in, if any.
    const xmlNode* label = nullptr;
  };

  // Goes along the siblings and reaches children through Element. Hidden text is skipped but
  // hidden elements are still visited, since controls, the title and the base address may sit in
  // them.
  void Walk(const xmlNode* node, Context context) {
    for (; node != nullptr; node = node->next) {
      if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        if (node->content != nullptr && !context.hidden) {
          const char* const content = reinterpret_cast<const char*>(node->content);
          text_.Text(content, context.preformatted);
          if (!context.inForm) {
            outside_.Text(content, context.preformatted);
          }
        }
      } else if (node->type == XML_ELEMENT_NODE) {
        Element(node, context);
      }
    }
  }

  void Element(const xmlNode* node, Context context) {
    const std::string_view name = NameOf(node);
    if (name == "form") {
      context.form = StartForm(node);
      context.inForm = true;
    } else if (IsControl(node)) {
      AddField(node, context);
    } else if (name == "label") {
      context.label = node;
    } else if (name == "title" && document_.title_.empty()) {
      document_.title_ = Collapse(TextContent(node));
    } else if (name == "base" && document_.baseHref_.empty()) {
      document_.baseHref_ = AttributeOr(node, "href");
    }
    if (context.hidden || OneOf(name, kHiddenElements)) {
      context.hidden = true;
      Walk(node->children, context);
      return;
    }
    if (name == "br") {
      Break();
    } else if (name == "td" || name == "th") {
      text_.Space();
      outside_.Space();
    }
    const bool block = OneOf(name, kBlockElements);
    if (block) {
      Break();
    }
    context.preformatted = context.preformatted || name == "pre";
    Walk(node->children, context);
    if (block) {
      Break();
    }
  }

  // Both writers get each break, even inside a form, so words before and after a form do not run
  // together in the text outside forms.
  void Break() {
    text_.Break();
    outside_.Break();
  }

  // Returns an index instead of a pointer, since adding a later form may move the storage of
  // forms_. Any method other than post, in whatever letter case, becomes get.
  std::size_t StartForm(const xmlNode* node) {
    HtmlForm form;
    form.id = AttributeOr(node, "id");
    form.name = AttributeOr(node, "name");
    form.action = Collapse(AttributeOr(node, "action"));
    form.method = Lower(AttributeOr(node, "method")) == "post" ? "post" : "get";
    document_.forms_.push_back(std::move(form));
    return document_.forms_.size() - 1;
  }

  // A form attribute outranks the form around the control, and its owner may come later in the
  // page, so the field is set aside. A control with neither is dropped. The label is worked out
  // before the field is moved away.
  void AddField(const xmlNode* node, const Context& context) {
    HtmlFormField field = ReadField(node);
    field.label = IsButtonType(field.type) ? Caption(node, field) : Label(node, field, context);
    if (const auto owner = Attribute(node, "form")) {
      detached_.emplace_back(*owner, std::move(field));
    } else if (context.form != kNoForm) {
      document_.forms_[context.form].fields.push_back(std::move(field));
    }
  }

  // <label for=...> anywhere in the page names the control with that id.
  void CollectLabelsFor(const xmlNode* node) {
    for (; node != nullptr; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) {
        continue;
      }
      if (NameOf(node) == "label") {
        if (const auto target = Attribute(node, "for"); target && !target->empty()) {
          labelsFor_.emplace_back(*target, LabelText(node));
        }
      }
      CollectLabelsFor(node->children);
    }
  }

  // The first source with words wins: a label pointing at the id, the label around the control,
  // three attributes in turn, then the text beside it. Labels without text are passed over.
  std::string Label(const xmlNode* node, const HtmlFormField& field, const Context& context) const {
    if (field.type == "hidden") {
      return {};
    }
    if (const auto id = Attribute(node, "id"); id && !id->empty()) {
      for (const auto& [target, text] : labelsFor_) {
        if (target == *id && !text.empty()) {
          return text;
        }
      }
    }
    if (context.label != nullptr) {
      if (std::string text = LabelText(context.label); !text.empty()) {
        return text;
      }
    }
    for (const char* attribute : {"placeholder", "aria-label", "title"}) {
      if (std::string text = Collapse(AttributeOr(node, attribute)); !text.empty()) {
        return text;
      }
    }
    // A checkbox or radio button takes the words after it, other fields those before: "Name"
    // followed by a text input labels that input.
    const bool checkable = field.type == "checkbox" || field.type == "radio";
    return checkable ? TextBeside(node->next, /*forward=*/true)
                     : TextBeside(node->prev, /*forward=*/false);
  }

  static bool IsButtonType(const std::string& type) {
    return type == "submit" || type == "button" || type == "image" || type == "reset";
  }

  // What a browser writes on a button.
  static std::string Caption(const xmlNode* node, const HtmlFormField& field) {
    // A button element shows its content and falls back to its value; an input shows its value
    // first, then a stock word for its type.
    if (NameOf(node) == "button") {
      std::string text = Collapse(TextContent(node));
      return text.empty() ? field.value : text;
    }
    if (!field.value.empty()) {
      return field.value;
    }
    if (field.type == "image") {
      return Collapse(AttributeOr(node, "alt", "Submit"));
    }
    return field.type == "reset" ? "Reset" : field.type == "submit" ? "Submit" : "";
  }

  static bool IsControl(const xmlNode* node) {
    const std::string_view name = NameOf(node);
    return name == "input" || name == "button" || name == "select" || name == "textarea";
  }

  // A label's own words, without the text of the controls inside it.
  static std::string LabelText(const xmlNode* label) {
    std::string text;
    AppendOwnText(label->children, text);
    return Collapse(text);
  }

  // Spaces around each child element keep apart words that only markup separates; Collapse later
  // removes the surplus. Controls and hidden elements are left out with all they contain, so a
  // label holding "Size" and a select yields "Size".
  static void AppendOwnText(const xmlNode* node, std::string& text) {
    for (; node != nullptr; node = node->next) {
      if (node->type == XML_TEXT_NODE && node->content != nullptr) {
        text += reinterpret_cast<const char*>(node->content);
      } else if (node->type == XML_ELEMENT_NODE && !IsControl(node) &&
                 !OneOf(NameOf(node), kHiddenElements)) {
        text += ' ';
        AppendOwnText(node->children, text);
        text += ' ';
      }
    }
  }

  // The nearest words beside a control within its line: stops at a line
  // break, a block or another control.
  static std::string TextBeside(const xmlNode* node, bool forward) {
    // Looks along the siblings. Blank text and comments are passed over, and an inline element
    // gives all its text.
    for (; node != nullptr; node = forward ? node->next : node->prev) {
      if (node->type == XML_ELEMENT_NODE &&
          (IsControl(node) || NameOf(node) == "br" || OneOf(NameOf(node), kBlockElements) ||
           OneOf(NameOf(node), kHiddenElements))) {
        return {};
      }
      if (node->type != XML_TEXT_NODE && node->type != XML_ELEMENT_NODE) {
        continue;
      }
      if (std::string text = Collapse(TextContent(node)); !text.empty()) {
        return text;
      }
    }
    return {};
  }

  static HtmlFormField ReadField(const xmlNode* node) {
    HtmlFormField field;
    const std::string_view element = NameOf(node);
    field.name = AttributeOr(node, "name");
    field.disabled = HasAttribute(node, "disabled") || InDisabledFieldset(node);
    if (element == "textarea") {
      field.type = "textarea";
      field.value = TextContent(node);
      // One newline at the very start counts as part of the markup; a second one stays in the
      // value.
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
      // Covers a type attribute that is present but empty, which the fallback above does not
      // replace.
      if (field.type.empty()) {
        field.type = "text";
      }
      const bool checkable = field.type == "checkbox" || field.type == "radio";
      field.value = AttributeOr(node, "value", checkable ? "on" : "");
      field.checked = checkable && HasAttribute(node, "checked");
    }
    return field;
  }

  static void ReadOptions(const xmlNode* select, HtmlFormField& field) {
    // The optional tells "nothing selected" from a selected option whose value is empty. Without a
    // selection the first option counts; with no options the value stays empty.
    std::optional<std::string> selected;
    CollectOptions(select->children, field.options, selected);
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
        // An option without a value attribute stands for its text. The first selected one wins,
        // and its value is copied before the move below.
        std::string value = Attribute(node, "value").value_or(Collapse(TextContent(node)));
        if (!selected && HasAttribute(node, "selected")) {
          selected = value;
        }
        options.push_back(std::move(value));
      } else if (node->type == XML_ELEMENT_NODE) {
        // Reaches options nested in other elements, such as groups; they join the one list in page
        // order.
        CollectOptions(node->children, options, selected);
      }
    }
  }

  // A disabled fieldset counts at whatever height above the control. The climb also meets the
  // document node, which IsElement turns down by its type.
  static bool InDisabledFieldset(const xmlNode* node) {
    for (const xmlNode* up = node->parent; up != nullptr; up = up->parent) {
      if (IsElement(up, "fieldset") && HasAttribute(up, "disabled")) {
        return true;
      }
    }
    return false;
  }

  HtmlDocument& document_;
  TextWriter text_;
  TextWriter outside_;
  std::vector<std::pair<std::string, HtmlFormField>> detached_;
  // Control id and the text of the <label for> that names it.
  std::vector<std::pair<std::string, std::string>> labelsFor_;
};

// The size check protects the cast to int below. The tree lives until the return, and the reader
// copies what it keeps into strings, so nothing in the result points into the tree.
HtmlDocument HtmlDocument::Parse(std::string_view html) {
  HtmlDocument document;
  if (html.empty() || html.size() > static_cast<std::size_t>(INT_MAX)) {
    return document;
  }
  EnsureHttpLibraries();
  // RECOVER keeps parsing past broken markup, NOERROR and NOWARNING silence libxml2's messages,
  // and NONET bars network access.
  constexpr int kOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                           HTML_PARSE_NONET | HTML_PARSE_COMPACT;
  const std::unique_ptr<xmlDoc, DocDeleter> doc(
      htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, nullptr, kOptions));
  if (doc == nullptr) {
    return document;
  }
  HtmlDocumentReader(document).Read(xmlDocGetRootElement(doc.get()));
  return document;
}

// The ids of all forms are tried before names, so a form whose id matches wins over an earlier one
// whose name does. Among equals the first is returned. The pointer leads into forms_ and is good
// while this document keeps that list unchanged.
const HtmlForm* HtmlDocument::FindForm(std::string_view idOrName) const {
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
