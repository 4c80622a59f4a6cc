// SPDX-License-Identifier: MIT
#include "model/ship_class_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace zmr {
namespace {

// The class table as tools/rating-oracle has it, typed there apart from the
// model's and written out by it with each coefficient's nearest double
// (model.pinned_tables_match_the_oracle keeps this file what the oracle
// gives). What this catches: a slip in either copy (a digit, a name, a
// count), rows swapped or missing, a group's value copied into the wrong row,
// a coefficient that is not the nearest double of its decimal. What it
// cannot: the same slip made in both copies.
struct PinnedClass {
  const char* name;
  struct {
    const char* decimal;
    double value;
  } coefficients[6];  // divisor, armament factor, calibre factors 12, 16, 24, 32
  std::int32_t count;

  ClassCoefficients Coefficients() const {
    return {coefficients[0].value,
            coefficients[1].value,
            coefficients[2].value,
            coefficients[3].value,
            coefficients[4].value,
            coefficients[5].value,
            count};
  }
};
const PinnedClass kPinnedClasses[] = {
#include "tests/model/pinned_classes.inc"
};

const PinnedClass& Pinned(std::string_view name) {
  for (const PinnedClass& row : kPinnedClasses) {
    if (row.name == name) return row;
  }
  ADD_FAILURE() << "the oracle has no class " << name;
  return kPinnedClasses[0];
}

TEST(ShipClassTable, EveryClassInBoxOrderAsTheOracleHasIt) {
  const auto& table = ShipClassTable();
  ASSERT_EQ(std::size(kPinnedClasses), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const PinnedClass& pinned = kPinnedClasses[i];
    SCOPED_TRACE(pinned.name);
    EXPECT_EQ(pinned.name, table[i].name);
    const ClassCoefficients& c = table[i].coefficients;
    const double model[6] = {c.ClassDivisor,    c.ArmamentFactor,  c.CaliberFactor12,
                             c.CaliberFactor16, c.CaliberFactor24, c.CaliberFactor32};
    for (std::size_t k = 0; k < 6; ++k) {
      EXPECT_EQ(pinned.coefficients[k].value, model[k])
          << "coefficient " << k << " should be " << pinned.coefficients[k].decimal;
    }
    EXPECT_EQ(pinned.count, c.ArmamentCount);
    // Looking a name up finds its own row, not an earlier one with equal floats.
    EXPECT_EQ(&table[i], FindShipClass(pinned.name));
  }
}

TEST(ShipClassLookUp, TextsThatNameNoClassLeaveTheCoefficientsAlone) {
  const struct {
    std::string text;
    const char* why;
  } cases[] = {
      {"", "empty box"},
      {"Тип корабля", "the placeholder is not a class"},
      {"Фрега", "last letter deleted"},
      {"фрегат", "lower case"},
      {"Фрегат ", "trailing blank"},
      {" Фрегат", "leading blank"},
      {"ФРЕГАТ", "upper case"},
      {"Галлеон\n", "a pasted line end"},
      {"ТГаллеон", "the blank of \"Т Галлеон\" matters"},
      {std::string("Фрегат\0", 13), "an embedded NUL does not end the text"},
  };
  const ClassCoefficients corvette = FindShipClass("Корвет")->coefficients;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ClassCoefficients current = corvette;
    EXPECT_FALSE(LookUpClass(c.text, current));
    EXPECT_EQ(corvette, current);
    ClassCoefficients fresh;
    EXPECT_FALSE(LookUpClass(c.text, fresh));
    EXPECT_EQ(ClassCoefficients{}, fresh) << "nothing recognised yet: all zero";
  }
}

TEST(ShipClassLookUp, AClassNameReplacesAllSevenValues) {
  ClassCoefficients current;
  ASSERT_TRUE(LookUpClass("Фрегат", current));
  ASSERT_TRUE(LookUpClass("Корвет", current));
  EXPECT_EQ(Pinned("Корвет").Coefficients(), current);

  // Two galleons that differ only by "Т " in front, and in every value but
  // the last calibre factor.
  ASSERT_TRUE(LookUpClass("Т Галлеон", current));
  EXPECT_EQ(Pinned("Т Галлеон").Coefficients(), current);
  ASSERT_TRUE(LookUpClass("Галлеон", current));
  EXPECT_EQ(Pinned("Галлеон").Coefficients(), current);
  EXPECT_NE(Pinned("Т Галлеон").Coefficients(), current);
}

}  // namespace
}  // namespace zmr
