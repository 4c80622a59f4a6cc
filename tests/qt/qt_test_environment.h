// SPDX-License-Identifier: MIT
// One QApplication for a whole test program, styled like the real one, and
// message windows that record instead of waiting for a person.
#pragma once

#include <QApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include "qt/message_windows.h"

namespace zmr::testing {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;

 private:
  QApplication* application_ = nullptr;
};

struct RecordedMessages {
  QStringList messages;
  QStringList errors;
};

// Records what the window would show, so that no test waits on a modal
// window.
class RecordingMessageWindows final : public zmr::qt::MessageWindows {
 public:
  explicit RecordingMessageWindows(RecordedMessages& record) : record_(record) {}
  void ShowMessage(const QString& text) override { record_.messages << text; }
  void ShowError(const QString& message) override { record_.errors << message; }

 private:
  RecordedMessages& record_;
};

}  // namespace zmr::testing
