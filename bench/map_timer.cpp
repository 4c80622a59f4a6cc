// SPDX-License-Identifier: MIT
// Starts a program and reports how long it took until its first top-level
// window was mapped, then its memory and the processor time it used once
// idle:
//   map-timer [--idle-ms N] PROGRAM [ARGS...]
// prints "map_ms=... cpu_ms=... rss_kib=... pss_kib=... anon_kib=..." and
// ends the program. cpu_ms is user and system time of all its threads, from
// exec until it is ended; idle, it adds nothing.
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Memory {
  long rss = -1;
  long pss = -1;
  long anonymous = -1;
};

// Rss, Pss and anonymous memory from /proc/PID/smaps_rollup, in KiB.
Memory MemoryOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string key;
  long value;
  std::string unit;
  Memory memory;
  while (in >> key) {
    if (key == "Rss:" && in >> value >> unit)
      memory.rss = value;
    else if (key == "Pss:" && in >> value >> unit)
      memory.pss = value;
    else if (key == "Anonymous:" && in >> value >> unit)
      memory.anonymous = value;
    else
      in.ignore(1 << 10, '\n');
  }
  return memory;
}

double Milliseconds(const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; }

}  // namespace

int main(int argc, char** argv) {
  int idleMs = 1500;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--idle-ms") == 0) {
    idleMs = std::atoi(argv[2]);
    first = 3;
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: map-timer [--idle-ms N] PROGRAM [ARGS...]\n");
    return 2;
  }
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "map-timer: no X display\n");
    return 1;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[first], argv + first);
    _exit(127);
  }
  double mapMs = -1;
  pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
  while (mapMs < 0) {
    if (poll(&fd, 1, 20000) <= 0) break;
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && mapMs < 0) {
        mapMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
      }
      std::free(event);
    }
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) break;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(idleMs));
  const Memory memory = MemoryOf(pid);
  // SIGKILL, not SIGTERM: the time the program spends ending is no part of
  // its start, and a killed program spends none.
  kill(pid, SIGKILL);
  int status;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  xcb_disconnect(x);
  if (mapMs < 0) {
    std::fprintf(stderr, "map-timer: %s mapped no window\n", argv[first]);
    return 1;
  }
  std::printf("map_ms=%.1f cpu_ms=%.1f rss_kib=%ld pss_kib=%ld anon_kib=%ld\n", mapMs,
              Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime), memory.rss, memory.pss,
              memory.anonymous);
  return 0;
}
