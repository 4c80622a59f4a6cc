// Micro benchmarks of the rating model: run build/bench/rating_bench.
#include <benchmark/benchmark.h>

#include "format_rating.h"
#include "rating.h"
#include "rating_line.h"
#include "text_to_number.h"

namespace {

void FullComputation(benchmark::State& state) {
  zmr::ClassCoefficients current;
  zmr::LookUpClass("Фрегат", current);
  const zmr::RatingInputs inputs{"Фрегат", {"3000", "2000", "14,5", "35,2", "0,45", "150", "450"}, "24"};
  for (auto _ : state) {
    benchmark::DoNotOptimize(zmr::Rate(inputs, current, ","));
  }
}
BENCHMARK(FullComputation);

void ClassLookUpAndComputation(benchmark::State& state) {
  const zmr::CaseTexts fields{"Баркас", "800", "13,2", "50,5", "0,6", "300", "40", "60", "12"};
  for (auto _ : state) {
    benchmark::DoNotOptimize(zmr::RateCase(fields, ","));
  }
}
BENCHMARK(ClassLookUpAndComputation);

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
