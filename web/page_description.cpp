// SPDX-License-Identifier: MIT
#include "web/page_description.h"

#include <cstdio>
#include <string_view>

#include "form/application_title.h"
#include "form/character_codes.h"
#include "form/input_table.h"
#include "form/item_stepping.h"
#include "form/window_layout.h"
#include "web/page_view.h"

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
    return Open('{')
        .Key("left")
        .Int(r.left)
        .Key("top")
        .Int(r.top)
        .Key("width")
        .Int(r.width)
        .Key("height")
        .Int(r.height)
        .Close('}');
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
  char css[24];
  std::snprintf(css, sizeof css, "rgb(%d, %d, %d)", c.red, c.green, c.blue);
  return json.String(css);
}

// A desktop colour as the page paints it. The grey is the classic one,
// painted solid: a browser's own (CSS GrayText) differs from engine to
// engine. Text is the browser's own colour for it, which follows forced
// colours too; the frames' shades are a light desktop's.
Json& CssColour(Json& json, DesktopColour colour) {
  switch (colour) {
    case DesktopColour::GreyText:
      return CssColour(json, kClassicGreyText);
    case DesktopColour::WindowText:
      return json.String("CanvasText");
    case DesktopColour::ButtonShadow:
      return CssColour(json, Colour{160, 160, 160});
    case DesktopColour::ButtonHighlight:
      return CssColour(json, Colour{255, 255, 255});
  }
  return json.String("CanvasText");
}

const char* Keyboard(const InputRow& row) {
  switch (row.number) {
    case NumberKind::None:
      return "none";
    case NumberKind::Whole:
      return "numeric";
    case NumberKind::Decimal:
      return "decimal";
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
    if (row.kind == InputKind::Box) {
      // The button's arrow, down from the button's top.
      json.Key("arrowTop").Int(ArrowTop(BoxButtonHeight(row.rect.height)));
    }
    json.Key("keyboard").String(Keyboard(row));
    json.Key("items").Open('[');
    for (const std::string_view item : row.items) json.String(item);
    json.Close(']');
    json.Close('}');
  }
  json.Close(']');
  json.Key("inputFont");
  Font(json, kInputFont);
  json.Key("listRows").Int(kListRows);
  json.Key("listPageStep").Int(kListPageStep);
  json.Key("itemHeight").Int(kListItemHeight);
  // What a field and a box are made of, in pixels at the window's own size.
  json.Key("makeUp").Open('{');
  json.Key("fieldFrame").Int(kFieldFrameWidth);
  json.Key("boxFrame").Int(kBoxFrameWidth);
  json.Key("boxButton").Int(kBoxButtonWidth);
  json.Key("textMargin").Int(kTextMargin);
  json.Key("arrow").Open('{');
  json.Key("width").Int(kArrowWidth);
  json.Key("height").Int(kArrowHeight);
  json.Key("left").Int(kArrowLeft);
  json.Close('}');
  json.Close('}');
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
  json.Key("colours").Open('{');
  json.Key("white");
  CssColour(json, kWhite);
  json.Key("grey");
  CssColour(json, kUnfocusedInput);
  json.Key("text");
  CssColour(json, kInputText);
  json.Key("fieldFrame");
  CssColour(json, kFieldFrame);
  json.Key("boxFrameOuter");
  CssColour(json, kBoxFrameOuter);
  json.Key("boxFrameInner");
  CssColour(json, kBoxFrameInner);
  json.Key("rating");
  CssColour(json, kNavy);
  json.Close('}');
  // The error window shows the model's messages (and the C++ runtime's),
  // which are English in a Russian window.
  json.Key("errorLanguage").String("en");
  json.Key("viewOrders").Open('[');
  for (const std::string_view order : kPageViewOrders) json.String(order);
  json.Close(']');
  json.Key("focusCauses").Open('{');
  for (const auto& [cause, name] : kPageFocusCauses) json.Key(name).Int(static_cast<int>(cause));
  json.Close('}');
  // The codes a key types, as the form's filters know them; Ctrl with a
  // letter types the letter's control code (Ctrl+A 1 to Ctrl+Z 26).
  json.Key("codes").Open('{');
  json.Key("backspace").Int(static_cast<int>(kBackspace));
  json.Key("lineFeed").Int(static_cast<int>(kLineFeed));
  json.Key("enter").Int(static_cast<int>(kEnter));
  json.Key("escape").Int(static_cast<int>(kEscape));
  json.Key("delete").Int(static_cast<int>(kDelete));
  json.Key("control").Open('{');
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    json.Key(std::string_view(&letter, 1)).Int(letter & 0x1f);
  }
  json.Close('}');
  json.Close('}');
  json.Close('}');
  return json.Take();
}

}  // namespace zmr
