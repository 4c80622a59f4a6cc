// SPDX-License-Identifier: MIT
// Micro benchmarks of the rating model: run build/bench/rating_bench, and
// build/bench/rating_bench_soft for the same on the MPFR arithmetic
// (ZMR_DIFFERENTIAL on an x87 machine; on arm64 rating_bench is already MPFR).
#include <benchmark/benchmark.h>

#include "model/extended.h"
#include "model/format_rating.h"
#include "model/rating.h"
#include "model/text_to_number.h"
#if !ZMR_BENCH_MODEL_ONLY
#include "companion/rating_line.h"
#endif

namespace {

void FullComputation(benchmark::State& state) {
  zmr::ClassCoefficients current;
  zmr::LookUpClass("Фрегат", current);
  const zmr::RatingInputs inputs{"Фрегат", "3000", "14,5", "35,2", "0,45",
                                 "2000",   "150",  "450",  "24"};
  for (auto _ : state) {
    benchmark::DoNotOptimize(zmr::Rate(inputs, current, ","));
  }
}
BENCHMARK(FullComputation);

// The arithmetic alone: t1 .. t9, S, R80 and R from converted values.
void TermsToRating(benchmark::State& state) {
  zmr::ClassCoefficients current;
  zmr::LookUpClass("Фрегат", current);
  const auto value = [](const char* text) { return *zmr::TextToNumber(text, ","); };
  const zmr::FieldValues x{value("3000"), value("14,5"), value("35,2"), value("0,45"),
                           value("2000"), value("150"),  value("450")};
  zmr::RatingTrace trace;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zmr::RateValues(x, current.CaliberFactor24, current, trace));
    benchmark::DoNotOptimize(trace);
  }
}
BENCHMARK(TermsToRating);

// One 80-bit division, the costliest of the four operations.
void Division(benchmark::State& state) {
  zmr::Extended a = 3000;
  const zmr::Extended b = 115.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    zmr::Extended q = a / b;
    benchmark::DoNotOptimize(q);
  }
}
BENCHMARK(Division);

#if !ZMR_BENCH_MODEL_ONLY
void ClassLookUpAndComputation(benchmark::State& state) {
  const zmr::RatingInputs fields{"Баркас", "800", "13,2", "50,5", "0,6", "300", "40", "60", "12"};
  for (auto _ : state) {
    benchmark::DoNotOptimize(zmr::RateCase(fields, ","));
  }
}
BENCHMARK(ClassLookUpAndComputation);
#endif

void TextToNumber(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(zmr::TextToNumber("35,2", ","));
  }
}
BENCHMARK(TextToNumber);

void FormatRating(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(zmr::FormatRating(122.60187846266483));
  }
}
BENCHMARK(FormatRating);

void FormatRatingExponentForm(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(zmr::FormatRating(5.1e297));
  }
}
BENCHMARK(FormatRatingExponentForm);

}  // namespace

BENCHMARK_MAIN();
