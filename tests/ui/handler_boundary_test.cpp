// SPDX-License-Identifier: MIT
#include "handler_boundary.h"

#include <new>
#include <stdexcept>

#include "qt_test_environment.h"

namespace zmr::testing {
namespace {

TEST(RunHandler, AnErrorIsShownAndWhatWasDoneStaysDone) {
  struct Case {
    std::function<void()> fail;
    QString shown;
    const char* why;
  } const cases[] = {
      {[] { throw std::bad_alloc(); }, "std::bad_alloc", "out of memory in the middle of a handler"},
      {[] { throw std::runtime_error("Ошибка"); }, "Ошибка", "any standard exception, UTF-8"},
      {[] { throw 42; }, "Unknown error", "even what is no exception class"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new record for each case, so the list compared below holds this case's error and no
    // earlier one.
    RecordedMessages record;
    RecordingMessageWindows windows(record);
    // The count is 1 before the throw and the second increment is never reached. Ending at 1 shows
    // both that the handler stopped there and that its earlier work was not undone.
    int done = 0;
    EXPECT_FALSE(RunHandler(windows, [&] {
      ++done;
      c.fail();
      ++done;
    }));
    EXPECT_EQ(1, done);
    EXPECT_EQ(QStringList{c.shown}, record.errors);
  }
}

TEST(RunHandler, AHandlerThatEndsShowsNothing) {
  RecordedMessages record;
  RecordingMessageWindows windows(record);
  // The return value tells the two outcomes apart: true when the handler ran to its end, false
  // when it threw.
  EXPECT_TRUE(RunHandler(windows, [] {}));
  EXPECT_TRUE(record.errors.isEmpty());
}

}  // namespace
}  // namespace zmr::testing
