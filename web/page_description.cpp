// SPDX-License-Identifier: MIT
#include "page_description.h"

#include <cstdio>
#include <string_view>

#include "application_title.h"
#include "input_table.h"
#include "keystroke_filters.h"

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

// The window's facts beside its inputs' table.
constexpr zmr::Rect kClient{0, 0, 196, 317};  // exactly the background picture
constexpr zmr::Rect kClearButton{13, 287, 81, 22};
constexpr zmr::Rect kExitButton{105, 287, 81, 22};
constexpr zmr::Rect kRating{10, 255, 176, 24};
constexpr zmr::Rect kSlash{149, 196, 4, 16};
constexpr int kListRows = 8;  // an open list shows at most 8 items
constexpr int kItemHeight = 16;

Json& Font(Json& json, int pixelHeight, bool bold) {
  return json.Open('{')
      .Key("family")
      .String("Liberation Sans")
      .Key("size")
      .Int(pixelHeight)
      .Key("bold")
      .Int(bold ? 1 : 0)
      .Close('}');
}

const char* Keyboard(const InputRow& row) {
  if (row.kind == InputKind::Box) return "none";
  return row.filter == DecimalFilter ? "decimal" : "numeric";
}

}  // namespace

std::string PageDescription() {
  Json json;
  json.Open('{');
  json.Key("caption").String(kWindowCaption);
  json.Key("title").String(kApplicationTitle);
  json.Key("client").Rect(kClient);
  json.Key("inputs").Open('[');
  for (const InputRow& row : InputTable()) {
    json.Open('{');
    json.Key("designerName").String(row.designerName);
    json.Key("kind").String(row.kind == InputKind::Field ? "field" : "box");
    json.Key("maxLength").Int(row.maxLength);
    json.Key("tabPlace").Int(row.tabPlace);
    json.Key("name").String(row.accessibleName);
    json.Key("rect").Rect(row.rect);
    json.Key("keyboard").String(Keyboard(row));
    json.Key("items").Open('[');
    for (const std::string_view item : row.items) json.String(item);
    json.Close(']');
    json.Close('}');
  }
  json.Close(']');
  json.Key("inputFont");
  Font(json, 13, true);
  json.Key("listRows").Int(kListRows);
  json.Key("itemHeight").Int(kItemHeight);
  json.Key("buttons").Open('[');
  json.Open('{').Key("designerName").String("SpeedButton1").Key("caption").String("Очистить");
  json.Key("rect").Rect(kClearButton).Key("action").String("clear").Close('}');
  json.Open('{').Key("designerName").String("SpeedButton2").Key("caption").String("Выход");
  json.Key("rect").Rect(kExitButton).Key("action").String("exit").Close('}');
  json.Close(']');
  json.Key("buttonFont");
  Font(json, 13, true);
  json.Key("rating").Open('{').Key("designerName").String("Label1").Key("name").String("Рейтинг");
  json.Key("rect").Rect(kRating).Key("colour").String("#000080").Key("font");
  Font(json, 19, true);
  json.Close('}');
  json.Key("slash").Open('{').Key("designerName").String("Label2").Key("text").String("/");
  json.Key("rect").Rect(kSlash).Key("font");
  Font(json, 13, false);
  json.Close('}');
  json.Key("colours").Open('{').Key("white").String("#ffffff").Key("grey").String("GrayText");
  json.Key("text").String("CanvasText").Close('}');
  json.Close('}');
  return json.Take();
}

}  // namespace zmr
