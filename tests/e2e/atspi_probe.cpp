// SPDX-License-Identifier: MIT
// Prints what a screen reader finds in a running program, one accessible per
// line, tab-separated: depth, role, name, description, text, "focused" for
// the one with the keyboard focus, "enabled" for one that can be used, and
// the screen position of its centre.
//   atspi-probe APPLICATION_NAME     the tree of that application
//   atspi-probe --list               the names of all applications
//   atspi-probe --menu               waits (10 s at most) until an item of a
//                                    popup menu takes the focus, then prints
//                                    that menu
//   atspi-probe --press APPLICATION_NAME BUTTON
//                                    presses that application's push button
//                                    as a screen reader does: for a window
//                                    that no X11 tool can reach (Wayland)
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
  bool enabled = false;
  if (AtspiStateSet* states = atspi_accessible_get_state_set(accessible)) {
    focused = atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
    enabled = atspi_state_set_contains(states, ATSPI_STATE_ENABLED);
    g_object_unref(states);
  }
  // Where it is on the screen: its centre, for a click.
  int x = -1;
  int y = -1;
  if (AtspiComponent* component = atspi_accessible_get_component_iface(accessible)) {
    if (AtspiRect* box = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr)) {
      x = box->x + box->width / 2;
      y = box->y + box->height / 2;
      g_free(box);
    }
    g_object_unref(component);
  }
  std::printf("%d\t%s\t%s\t%s\t%s\t%s\t%s\t%d\t%d\n", depth, Flat(role).c_str(), Flat(name).c_str(),
              Flat(description).c_str(), Flat(text).c_str(), focused ? "focused" : "",
              enabled ? "enabled" : "", x, y);
  const int children = atspi_accessible_get_child_count(accessible, nullptr);
  for (int i = 0; i < children; ++i) {
    if (AtspiAccessible* child = atspi_accessible_get_child_at_index(accessible, i, nullptr)) {
      Dump(child, depth + 1);
      g_object_unref(child);
    }
  }
}

// A popup menu is no child of its application in the tree (Qt leaves
// popups out); a screen reader meets it through the focus of its items.
// Prints the menu of the first menu item that takes the focus.
bool menuFound = false;

void OnFocus(const AtspiEvent* event) {
  if (menuFound || event->detail1 != 1 || event->source == nullptr) return;
  if (atspi_accessible_get_role(event->source, nullptr) != ATSPI_ROLE_MENU_ITEM) return;
  if (AtspiAccessible* menu = atspi_accessible_get_parent(event->source, nullptr)) {
    Dump(menu, 0);
    std::fflush(stdout);
    g_object_unref(menu);
    menuFound = true;
    atspi_event_quit();
  }
}

int WaitForMenu() {
  AtspiEventListener* listener = atspi_event_listener_new_simple(OnFocus, nullptr);
  if (!atspi_event_listener_register(listener, "object:state-changed:focused", nullptr)) return 1;
  std::printf("listening\n");
  std::fflush(stdout);
  g_timeout_add_seconds(
      10,
      [](void*) -> gboolean {
        atspi_event_quit();
        return FALSE;
      },
      nullptr);
  atspi_event_main();
  g_object_unref(listener);
  return menuFound ? 0 : 1;
}

// The first push button named name below accessible, or null.
AtspiAccessible* FindButton(AtspiAccessible* accessible, const char* name) {
  if (atspi_accessible_get_role(accessible, nullptr) == ATSPI_ROLE_PUSH_BUTTON &&
      Take(atspi_accessible_get_name(accessible, nullptr)) == name) {
    return static_cast<AtspiAccessible*>(g_object_ref(accessible));
  }
  const int children = atspi_accessible_get_child_count(accessible, nullptr);
  for (int i = 0; i < children; ++i) {
    AtspiAccessible* child = atspi_accessible_get_child_at_index(accessible, i, nullptr);
    if (child == nullptr) continue;
    AtspiAccessible* found = FindButton(child, name);
    g_object_unref(child);
    if (found != nullptr) return found;
  }
  return nullptr;
}

int Press(AtspiAccessible* app, const char* button) {
  AtspiAccessible* found = FindButton(app, button);
  if (found == nullptr) {
    std::fprintf(stderr, "atspi-probe: no push button named %s\n", button);
    return 1;
  }
  bool pressed = false;
  if (AtspiAction* action = atspi_accessible_get_action_iface(found)) {
    pressed = atspi_action_get_n_actions(action, nullptr) > 0 &&
              atspi_action_do_action(action, 0, nullptr);
    g_object_unref(action);
  }
  g_object_unref(found);
  if (!pressed) std::fprintf(stderr, "atspi-probe: %s cannot be pressed\n", button);
  return pressed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool press = argc == 4 && std::strcmp(argv[1], "--press") == 0;
  if (argc != 2 && !press) {
    std::fprintf(stderr,
                 "usage: atspi-probe APPLICATION_NAME | --list | --menu | --press APPLICATION_NAME "
                 "BUTTON\n");
    return 2;
  }
  if (atspi_init() > 1) {
    std::fprintf(stderr, "atspi-probe: no accessibility bus\n");
    return 1;
  }
  if (std::strcmp(argv[1], "--menu") == 0) return WaitForMenu();
  const bool list = std::strcmp(argv[1], "--list") == 0;
  const char* wanted = press ? argv[2] : argv[1];
  AtspiAccessible* desktop = atspi_get_desktop(0);
  const int apps = atspi_accessible_get_child_count(desktop, nullptr);
  int found = 0;
  for (int i = 0; i < apps; ++i) {
    AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
    if (app == nullptr) continue;
    const std::string name = Take(atspi_accessible_get_name(app, nullptr));
    if (list) {
      std::printf("%s\n", name.c_str());
    } else if (name == wanted && press) {
      const int status = Press(app, argv[3]);
      g_object_unref(app);
      g_object_unref(desktop);
      return status;
    } else if (name == wanted) {
      Dump(app, 0);
      ++found;
    }
    g_object_unref(app);
  }
  g_object_unref(desktop);
  return list || found > 0 ? 0 : 1;
}
