#include "decimal_separator.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <string>

// glibc's newlocale leaks the search path it builds from LOCPATH on every
// call (__argz_add_sep); nothing of ours. Read by LeakSanitizer when the
// tests are built with it, unused otherwise.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace zmr {
namespace {

// Builds the locales the cases need once per process, into a folder of its
// own (LOCPATH), so the test depends neither on which locales the machine
// has generated nor on another run of itself in parallel. Returns what went
// wrong, with localedef's own words, or nothing.
std::string BuildLocales(const std::filesystem::path& directory) {
  std::string failure;
  for (const auto& [source, charmap, name] :
       {std::tuple{"ru_RU", "UTF-8", "ru_RU.UTF-8"}, std::tuple{"ru_RU", "KOI8-R", "ru_RU.KOI8-R"},
        std::tuple{"ps_AF", "UTF-8", "ps_AF.UTF-8"}, std::tuple{"en_US", "UTF-8", "en_US.UTF-8"}}) {
    const std::filesystem::path log = directory / (std::string(name) + ".log");
    const std::string command = std::string("localedef -c -i ") + source + " -f " + charmap + " '" +
                                (directory / name).string() + "' >'" + log.string() + "' 2>&1";
    // localedef warns, and exits 1, about harmless details of some sources;
    // whether the locale is there afterwards is what counts.
    (void)std::system(command.c_str());
    if (!std::filesystem::exists(directory / name / "LC_NUMERIC")) {
      std::ifstream said(log);
      const std::string output((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
      failure += std::string("localedef could not build ") + name + " (Debian: locales): " + output + "\n";
    }
  }
  return failure;
}

// A failure here fails each test: an assertion in SetUpTestSuite would
// only mark the suite skipped, which ctest counts as passed.
class DecimalSeparatorTest : public ::testing::Test {
 protected:
  struct Locales {
    std::filesystem::path directory;
    std::string failure;
    Locales() {
      std::string pattern = (std::filesystem::temp_directory_path() / "zmr-ui-locales-XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) {
        failure = "cannot create a folder in " + std::filesystem::temp_directory_path().string();
        return;
      }
      directory = pattern;
      failure = BuildLocales(directory);
    }
    ~Locales() {
      std::error_code ignored;
      if (!directory.empty()) std::filesystem::remove_all(directory, ignored);
    }
  };

  void SetUp() override {
    static const Locales locales;
    ASSERT_EQ("", locales.failure);
    setenv("LOCPATH", locales.directory.c_str(), 1);
    unsetenv("LC_ALL");
    unsetenv("LC_NUMERIC");
    unsetenv("LANG");
  }
  void TearDown() override { unsetenv("LOCPATH"); }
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
