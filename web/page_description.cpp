// SPDX-License-Identifier: MIT
#include "web/page_description.h"

#include <cstdio>
#include <string_view>

#include "form/application_title.h"
#include "form/input_table.h"
#include "form/window_layout.h"

namespace zmr {
namespace {

// A JSON writer for the few shapes below: objects, arrays, strings, ints.
class Json {
 public:
  Json& Open(char bracket) {
    Comma();
    text_ += bracket;
    first_ = true;
    return *this;
  }
  Json& Close(char bracket) {
    text_ += bracket;
    first_ = false;
    return *this;
  }
  Json& Key(std::string_view key) {
    String(key);
    text_ += ':';
    first_ = true;
    return *this;
  }
  Json& String(std::string_view value) {
    Comma();
    text_ += '"';
    for (const char c : value) {
      if (c == '"' || c == '\\') {
        text_ += '\\';
        text_ += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
        text_ += escaped;
      } else {
        text_ += c;
      }
    }
    text_ += '"';
    return *this;
  }
  Json& Int(int value) {
    Comma();
    text_ += std::to_string(value);
    return *this;
  }
  Json& Rect(const zmr::Rect& r) {
    return Open('[').Int(r.left).Int(r.top).Int(r.width).Int(r.height).Close(']');
  }
  std::string Take() { return std::move(text_); }

 private:
  void Comma() {
    if (!first_) text_ += ',';
    first_ = false;
  }
  std::string text_;
  bool first_ = true;
};

Json& Font(Json& json, const FontSpec& font) {
  json.Open('{').Key("families").Open('[');
  for (const std::string_view family : kFontFamilies) json.String(family);
  return json.Close(']')
      .Key("size")
      .Int(font.pixelHeight)
      .Key("bold")
      .Int(font.bold ? 1 : 0)
      .Close('}');
}

Json& CssColour(Json& json, const zmr::Colour& c) {
  char css[8];
  std::snprintf(css, sizeof css, "#%02x%02x%02x", c.red, c.green, c.blue);
  return json.String(css);
}

// The keyboard a phone shows for the input (the inputmode attribute).
const char* Keyboard(NumberKind number) {
  switch (number) {
    case NumberKind::Whole:
      return "numeric";
    case NumberKind::Decimal:
      return "decimal";
    case NumberKind::None:
      break;
  }
  return "none";
}

// What the script does with a control: draws the picture, presses Clear or
// Exit, shows the slash or the rating.
const char* ControlName(FixedControl control) {
  switch (control) {
    case FixedControl::Picture:
      return "picture";
    case FixedControl::ClearButton:
      return "clear";
    case FixedControl::ExitButton:
      return "exit";
    case FixedControl::Slash:
      return "slash";
    case FixedControl::Rating:
      return "rating";
  }
  return "";
}

const char* RoleName(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::PushButton:
      return "button";
    case AccessibleRole::StaticText:
      return "text";
    case AccessibleRole::None:
      break;
  }
  return "none";
}

}  // namespace

std::string PageDescription() {
  Json json;
  json.Open('{');
  json.Key("caption").String(kWindowCaption);
  json.Key("title").String(kApplicationTitle);
  json.Key("client").Rect({0, 0, kClientSize.width, kClientSize.height});
  json.Key("inputs").Open('[');
  for (const InputRow& row : InputTable()) {
    json.Open('{');
    json.Key("designerName").String(row.designerName);
    json.Key("kind").String(row.kind == InputKind::Field ? "field" : "box");
    json.Key("maxLength").Int(row.maxLength);
    json.Key("name").String(row.accessibleName);
    json.Key("rect").Rect(row.rect);
    json.Key("keyboard").String(Keyboard(row.number));
    json.Key("items").Open('[');
    for (const std::string_view item : row.items) json.String(item);
    json.Close(']');
    json.Close('}');
  }
  json.Close(']');
  json.Key("inputFont");
  Font(json, kInputFont);
  json.Key("listRows").Int(kListRows);
  json.Key("itemHeight").Int(kListItemHeight);
  json.Key("controls").Open('[');
  for (const FixedControlRow& row : FixedControlTable()) {
    json.Open('{');
    json.Key("control").String(ControlName(row.control));
    json.Key("designerName").String(row.designerName);
    json.Key("rect").Rect(row.rect);
    json.Key("text").String(row.text);
    json.Key("font");
    Font(json, row.font);
    json.Key("name").String(row.accessibleName);
    json.Key("role").String(RoleName(row.role));
    json.Close('}');
  }
  json.Close(']');
  // The fixed colours as CSS writes them; the desktop's as CSS's system
  // colours, which the browser takes from the desktop it runs on.
  json.Key("colours").Open('{');
  json.Key("white");
  CssColour(json, kWhite);
  json.Key("grey").String("GrayText");
  json.Key("rating");
  CssColour(json, kNavy);
  json.Key("text").String("CanvasText");
  json.Close('}');
  json.Close('}');
  return json.Take();
}

}  // namespace zmr
