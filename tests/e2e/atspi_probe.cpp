// Prints what a screen reader finds in a running program, one accessible per
// line, tab-separated: depth, role, name, description, text, and "focused"
// for the one with the keyboard focus.
//   atspi-probe APPLICATION_NAME     the tree of that application
//   atspi-probe --list               the names of all applications
#include <atspi/atspi.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string Take(gchar* s) {
  std::string out = s ? s : "";
  g_free(s);
  return out;
}

// Tabs and line ends would break the line format.
std::string Flat(std::string s) {
  for (char& c : s) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return s;
}

void Dump(AtspiAccessible* accessible, int depth) {
  const std::string role = Take(atspi_accessible_get_role_name(accessible, nullptr));
  const std::string name = Take(atspi_accessible_get_name(accessible, nullptr));
  const std::string description = Take(atspi_accessible_get_description(accessible, nullptr));
  std::string text;
  if (AtspiText* t = atspi_accessible_get_text_iface(accessible)) {
    text = Take(atspi_text_get_text(t, 0, -1, nullptr));
    g_object_unref(t);
  }
  bool focused = false;
  if (AtspiStateSet* states = atspi_accessible_get_state_set(accessible)) {
    focused = atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
    g_object_unref(states);
  }
  std::printf("%d\t%s\t%s\t%s\t%s\t%s\n", depth, Flat(role).c_str(), Flat(name).c_str(),
              Flat(description).c_str(), Flat(text).c_str(), focused ? "focused" : "");
  const int children = atspi_accessible_get_child_count(accessible, nullptr);
  for (int i = 0; i < children; ++i) {
    if (AtspiAccessible* child = atspi_accessible_get_child_at_index(accessible, i, nullptr)) {
      Dump(child, depth + 1);
      g_object_unref(child);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: atspi-probe APPLICATION_NAME | --list\n");
    return 2;
  }
  if (atspi_init() > 1) {
    std::fprintf(stderr, "atspi-probe: no accessibility bus\n");
    return 1;
  }
  const bool list = std::strcmp(argv[1], "--list") == 0;
  AtspiAccessible* desktop = atspi_get_desktop(0);
  const int apps = atspi_accessible_get_child_count(desktop, nullptr);
  int found = 0;
  for (int i = 0; i < apps; ++i) {
    AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
    if (app == nullptr) continue;
    const std::string name = Take(atspi_accessible_get_name(app, nullptr));
    if (list) {
      std::printf("%s\n", name.c_str());
    } else if (name == argv[1]) {
      Dump(app, 0);
      ++found;
    }
    g_object_unref(app);
  }
  g_object_unref(desktop);
  return list || found > 0 ? 0 : 1;
}
