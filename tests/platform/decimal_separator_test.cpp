// SPDX-License-Identifier: MIT
#include "platform/decimal_separator.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

// glibc's newlocale leaks the search path it builds from LOCPATH on every
// call; nothing of ours. Read by LeakSanitizer when the tests are built with
// it, unused otherwise. A pattern matches anywhere in a frame's name, so
// "argz_add_sep" holds whether the symboliser shows glibc's internal
// __argz_add_sep (debugging symbols installed) or its exported alias.
extern "C" const char* __lsan_default_suppressions() { return "leak:argz_add_sep\n"; }

namespace zmr {
namespace {

// The locales the cases need, built once per process into a folder of its
// own (LOCPATH), so the test depends neither on which locales the machine
// has generated nor on another run of itself. Removed at exit.
class PrivateLocales {
 public:
  static PrivateLocales& Get() {
    static PrivateLocales locales;
    return locales;
  }
  const std::filesystem::path& directory() const { return directory_; }
  const std::string& failure() const { return failure_; }

 private:
  PrivateLocales() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zmr-locales-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      failure_ = "cannot create a folder under " + std::filesystem::temp_directory_path().string();
      return;
    }
    directory_ = pattern;
    for (const auto& [source, charmap] :
         {std::pair{"ru_RU", "UTF-8"}, std::pair{"en_US", "UTF-8"}, std::pair{"ps_AF", "UTF-8"},
          std::pair{"ps_AF", "ISIRI-3342"}}) {
      const std::string name = std::string(source) + "." + charmap;
      const std::filesystem::path log = directory_ / (name + ".log");
      const std::string command = std::string("localedef -c -i ") + source + " -f " + charmap +
                                  " '" + (directory_ / name).string() + "' >'" + log.string() +
                                  "' 2>&1";
      // localedef warns, and may exit 1, about harmless details of a source;
      // whether the locale is there afterwards is what counts.
      const int status = std::system(command.c_str());
      if (!std::filesystem::exists(directory_ / name / "LC_NUMERIC")) {
        // localedef's own words say why.
        std::ifstream said(log);
        const std::string words((std::istreambuf_iterator<char>(said)),
                                std::istreambuf_iterator<char>());
        failure_ += "localedef could not build " + name + " (status " + std::to_string(status) +
                    "; Debian: locales): " + words + "; ";
      }
    }
  }
  ~PrivateLocales() {
    std::error_code ignored;
    if (!directory_.empty()) std::filesystem::remove_all(directory_, ignored);
  }

  std::filesystem::path directory_;
  std::string failure_;
};

class DecimalSeparatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A locale that cannot be built fails the test: a skip would hide it.
    ASSERT_EQ("", PrivateLocales::Get().failure());
    setenv("LOCPATH", PrivateLocales::Get().directory().c_str(), 1);
  }
  void TearDown() override {
    for (const char* variable : {"LOCPATH", "LANG", "LC_NUMERIC", "LC_ALL"}) unsetenv(variable);
  }
};

TEST_F(DecimalSeparatorTest, FollowsTheNumericLocaleAsUtf8) {
  struct Case {
    const char* lang;
    const char* lcNumeric;
    const char* lcAll;
    std::optional<std::string> separator;  // nothing: the locale tells none
    const char* why;
  } const cases[] = {
      {"ru_RU.UTF-8", nullptr, nullptr, ",", "Russian numbers use a comma"},
      {"en_US.UTF-8", nullptr, nullptr, ".", "English ones a full stop"},
      {"en_US.UTF-8", "ru_RU.UTF-8", nullptr, ",", "LC_NUMERIC outranks LANG"},
      {"ru_RU.UTF-8", "en_US.UTF-8", nullptr, ".", "only the numeric part counts"},
      {"ru_RU.UTF-8", "ru_RU.UTF-8", "en_US.UTF-8", ".", "LC_ALL outranks both"},
      {"ps_AF.UTF-8", nullptr, nullptr, "\u066B", "a mark outside ASCII (Pashto) comes as UTF-8"},
      {"en_US.UTF-8", "ps_AF.ISIRI-3342", nullptr, "\u066B",
       "the mark is the single byte 0xAE in the numeric locale's own codeset, not that of "
       "LC_CTYPE"},
      {nullptr, nullptr, "ps_AF.ISIRI-3342", "\u066B", "the same locale for every category"},
      {nullptr, nullptr, nullptr, ".", "no locale set is the C locale"},
      {"xx_YY.UTF-8", nullptr, nullptr, std::nullopt,
       "a locale that is not there tells none: the caller's default applies"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    for (const auto& [variable, value] :
         {std::pair{"LANG", c.lang}, std::pair{"LC_NUMERIC", c.lcNumeric},
          std::pair{"LC_ALL", c.lcAll}}) {
      if (value) {
        setenv(variable, value, 1);
      } else {
        unsetenv(variable);
      }
    }
    EXPECT_EQ(c.separator, UserDecimalSeparator());
    // The window reads the separator while it runs: the process's own
    // numeric locale, which printf and strtod follow, must stay "C".
    EXPECT_STREQ("C", setlocale(LC_NUMERIC, nullptr));
  }
}

}  // namespace
}  // namespace zmr
