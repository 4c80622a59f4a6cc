# SPDX-License-Identifier: MIT
# The Win32 window replaying the recorded sessions (session_replay.cpp)
# under wine on an Xvfb of its own, its states compared byte for byte with
# those the form gives on its recording view: the native session_states,
# which the Windows build cannot run, named by ZMR_SESSION_STATES at test
# time (tools/cross-windows passes the native build's).
add_executable(win32_session_replay session_replay.cpp)
target_link_libraries(win32_session_replay PRIVATE zmr::win32_window zmr::session zmr::warnings)
target_include_directories(win32_session_replay PRIVATE ${PROJECT_SOURCE_DIR})
# The program's resources: its picture, and the manifest that makes the
# window aware of the screen's density as the program's is.
target_sources(win32_session_replay PRIVATE $<TARGET_OBJECTS:zmr_win32_resources>)
add_test(NAME win32_session_replay
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/session_replay_wine_test.sh ${CMAKE_BINARY_DIR}
          $<TARGET_FILE:win32_session_replay>)
# Passes only on the script's own last line: a run cut short, or a wine
# ended under it, cannot pass.
set_tests_properties(win32_session_replay PROPERTIES TIMEOUT 3600 RUN_SERIAL ON
  PASS_REGULAR_EXPRESSION "session_replay_wine_test: [0-9]+ sessions, every state equal"
  SKIP_REGULAR_EXPRESSION "session_replay_wine_test: skipped")
