#include "decimal_separator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// glibc's newlocale leaks the search path it builds from LOCPATH on every
// call (__argz_add_sep); nothing of ours. Read by LeakSanitizer when the
// tests are built with it, unused otherwise.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace zmr {
namespace {

// Builds the locales the cases need into a private directory (LOCPATH), so
// the test does not depend on which locales the machine has generated.
class DecimalSeparatorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    directory_ = std::filesystem::temp_directory_path() / "zmr-decimal-separator-locales";
    std::filesystem::create_directories(directory_);
    for (const auto& [source, charmap, name] :
         {std::tuple{"ru_RU", "UTF-8", "ru_RU.UTF-8"}, std::tuple{"ru_RU", "KOI8-R", "ru_RU.KOI8-R"},
          std::tuple{"ps_AF", "UTF-8", "ps_AF.UTF-8"}, std::tuple{"en_US", "UTF-8", "en_US.UTF-8"}}) {
      const std::string command = std::string("localedef -c -i ") + source + " -f " + charmap + " '" +
                                  (directory_ / name).string() + "' >/dev/null 2>&1";
      // localedef warns, and exits 1, about harmless details of some sources.
      (void)std::system(command.c_str());
      ASSERT_TRUE(std::filesystem::exists(directory_ / name)) << "localedef could not build " << name
                                                              << " (Debian: locales)";
    }
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(directory_); }

  void SetUp() override {
    setenv("LOCPATH", directory_.c_str(), 1);
    unsetenv("LC_ALL");
    unsetenv("LC_NUMERIC");
    unsetenv("LANG");
  }
  void TearDown() override { unsetenv("LOCPATH"); }

  static inline std::filesystem::path directory_;
};

TEST_F(DecimalSeparatorTest, FollowsTheNumericLocale) {
  struct Case {
    const char* lang;
    const char* lcNumeric;
    const char* lcAll;
    std::string separator;
    const char* why;
  } const cases[] = {
      {"ru_RU.UTF-8", nullptr, nullptr, ",", "Russian numbers use a comma"},
      {"en_US.UTF-8", nullptr, nullptr, ".", "English ones a full stop"},
      {"en_US.UTF-8", "ru_RU.UTF-8", nullptr, ",", "LC_NUMERIC outranks LANG"},
      {"ru_RU.UTF-8", "en_US.UTF-8", nullptr, ".", "only the numeric part counts"},
      {"ru_RU.UTF-8", "ru_RU.UTF-8", "en_US.UTF-8", ".", "LC_ALL outranks both"},
      {"ps_AF.UTF-8", nullptr, nullptr, "\u066B", "a mark outside ASCII (Pashto) comes as UTF-8"},
      {"en_US.UTF-8", "ru_RU.KOI8-R", nullptr, ",", "a numeric locale in another codeset"},
      {nullptr, nullptr, nullptr, ".", "no locale set is the C locale"},
      {"xx_YY.UTF-8", nullptr, nullptr, ".", "a locale that is not there falls back to C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    for (const auto& [variable, value] :
         {std::pair{"LANG", c.lang}, std::pair{"LC_NUMERIC", c.lcNumeric}, std::pair{"LC_ALL", c.lcAll}}) {
      if (value) {
        setenv(variable, value, 1);
      } else {
        unsetenv(variable);
      }
    }
    EXPECT_EQ(c.separator, UserDecimalSeparator());
  }
}

}  // namespace
}  // namespace zmr
