/*
 * Turns one case of nine texts into a line that starts with its kind of outcome. RateBatchLine
 * cuts a tab-separated line into fields and passes them to RateCase only when there are exactly
 * nine. RateCase looks up the class coefficients, rates the case and maps the alternative held by
 * the outcome to a kind and a line. Neither keeps state between calls.
 */
#include "rating_line.h"

#include <variant>

#include "rating.h"

namespace zmr {

RatedLine RateCase(const std::array<std::string_view, 9>& fields, std::string_view separator) {
  ClassCoefficients current;
  LookUpClass(fields[0], current);
  const RatingInputs inputs{fields[0],
                            {fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7]},
                            fields[8]};
  const RatingOutcome outcome = Rate(inputs, current, separator);
  if (const auto* label = std::get_if<RatingLabel>(&outcome)) {
    return {LineKind::Rating, "rating\t" + label->text};
  }
  if (std::holds_alternative<RatingNoClass>(outcome)) {
    return {LineKind::Message, "message\t" + std::string(kNoClassMessage)};
  }
  if (const auto* failure = std::get_if<RatingFailure>(&outcome)) {
    return {LineKind::Error, "error\t" + std::string(failure->name()) + "\t" + failure->message};
  }
  return {LineKind::Incomplete, "incomplete"};
}

RatedLine RateBatchLine(std::string_view line, std::string_view separator) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::array<std::string_view, 9> fields;
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    const std::string_view field =
        line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    // Fields past the ninth are counted but not stored, so the message can give the real number.
    // An empty line counts as one field, and a trailing tab adds an empty one.
    if (count < fields.size()) fields[count] = field;
    ++count;
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (count != fields.size()) {
    return {LineKind::Invalid,
            "invalid\texpected 9 tab-separated fields, got " + std::to_string(count)};
  }
  return RateCase(fields, separator);
}

}  // namespace zmr
