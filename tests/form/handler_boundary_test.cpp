// SPDX-License-Identifier: MIT
#include "form/handler_boundary.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "tests/form/recording_view.h"

namespace zmr::testing {
namespace {

TEST(RunHandler, AnErrorIsShownWithItsFullStopAndWhatWasDoneStaysDone) {
  struct Case {
    std::function<void()> fail;
    std::string shown;
    const char* why;
  } const cases[] = {
      {[] { throw std::bad_alloc(); }, "error [std::bad_alloc.]",
       "out of memory in the middle of a handler"},
      {[] { throw std::runtime_error("Ошибка"); }, "error [Ошибка.]",
       "any standard exception, UTF-8"},
      {[] { throw std::runtime_error("Done."); }, "error [Done.]", "one full stop, not two"},
      {[] { throw 42; }, "error [Unknown error.]", "even what is no exception class"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    RecordingView view;
    int done = 0;
    EXPECT_FALSE(RunHandler(view, [&] {
      ++done;
      c.fail();
      ++done;
    }));
    EXPECT_EQ(1, done);
    EXPECT_EQ(std::vector<std::string>{c.shown}, view.log);
  }
}

TEST(RunHandler, AHandlerThatEndsShowsNothing) {
  RecordingView view;
  EXPECT_TRUE(RunHandler(view, [] {}));
  EXPECT_TRUE(view.log.empty());
}

TEST(RunHandler, AnErrorWindowThatFailsTooIsTheEnd) {
  RecordingView view;
  view.failWhileShowingError = true;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(RunHandler(view, [] { throw std::runtime_error("first"); }));
  EXPECT_EQ("An error could not be shown: first\n", ::testing::internal::GetCapturedStderr());
  EXPECT_EQ(std::vector<std::string>{"error [first.]"}, view.log);
}

}  // namespace
}  // namespace zmr::testing
