// SPDX-License-Identifier: MIT
#include "ship_class_table.h"

#include <gtest/gtest.h>

#include <string>

namespace zmr {
namespace {

// The table as the class box offers it, written out again by hand. What this
// catches: a typo in either copy (a digit, a name, a count), rows swapped or
// missing, a group's value copied into the wrong row. What it cannot catch:
// the same slip made in both copies, since nothing here derives the values;
// and a decimal that reads the same as a double but was meant otherwise. The
// worked examples and the pinned ratings, which use these values, would show
// such a slip only for the classes they rate.
struct ExpectedRow {
  const char* name;
  double divisor, armament, c12, c16, c24, c32;
  int count;
};
constexpr ExpectedRow kExpected[] = {
    {"Мановар", 0.7, 2.24, 3.557, 3.809, 4.145, 4.18, 102},
    {"Бэттлшип", 0.7, 2.24, 3.557, 3.809, 4.145, 4.18, 80},
    {"Линкор", 0.7, 2.24, 3.557, 3.809, 4.145, 4.18, 66},
    {"Варшип", 0.7, 2.24, 3.557, 3.809, 4.145, 4.18, 56},
    {"Фрегат", 0.7, 2.24, 3.557, 3.809, 4.145, 4.18, 46},
    {"Т Галлеон", 0.7, 2.24, 3.557, 3.809, 4.145, 4.18, 36},
    {"Корвет", 0.75, 0.64, 3.5125, 3.7825, 4.1425, 4.18, 32},
    {"Пинас", 0.8, 0.36, 3.467, 3.755, 4.14, 4.18, 18},
    {"Галлеон", 0.8, 0.36, 3.467, 3.755, 4.14, 4.18, 20},
    {"Бриг", 0.8, 0.36, 3.467, 3.755, 4.14, 4.18, 16},
    {"Флейт", 0.8, 0.36, 3.467, 3.755, 4.14, 4.18, 18},
    {"Каравелла", 0.8, 0.36, 3.467, 3.755, 4.14, 4.18, 30},
    {"Шхуна", 0.8, 0.36, 3.467, 3.755, 4.14, 4.18, 20},
    {"Люггер", 0.95, 0.24, 3.334, 3.676, 4.132, 4.0, 12},
    {"Шлюп", 0.95, 0.24, 3.334, 3.676, 4.132, 4.0, 16},
    {"Барк", 0.95, 0.24, 3.334, 3.676, 4.132, 4.0, 16},
    {"Баркас", 1.3, 0.16, 2.95, 3.45, 3.95, 4.0, 8},
};

TEST(ShipClassTable, EveryClassInBoxOrderWithItsCoefficients) {
  const auto& table = ShipClassTable();
  ASSERT_EQ(std::size(kExpected), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const ExpectedRow& e = kExpected[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.name, table[i].name);
    const ClassCoefficients expected{e.divisor, e.armament, e.c12, e.c16, e.c24, e.c32, e.count};
    EXPECT_EQ(expected, table[i].coefficients);
    // Looking a name up finds its own row, not an earlier one with equal floats.
    EXPECT_EQ(&table[i], FindShipClass(e.name));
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
  EXPECT_EQ((ClassCoefficients{0.75, 0.64, 3.5125, 3.7825, 4.1425, 4.18, 32}), current);

  // Two galleons that differ only by "Т " in front.
  ASSERT_TRUE(LookUpClass("Т Галлеон", current));
  EXPECT_EQ(36, current.ArmamentCount);
  EXPECT_EQ(0.7, current.ClassDivisor);
  ASSERT_TRUE(LookUpClass("Галлеон", current));
  EXPECT_EQ(20, current.ArmamentCount);
  EXPECT_EQ(0.8, current.ClassDivisor);
}

}  // namespace
}  // namespace zmr
