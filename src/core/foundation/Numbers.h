#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

// The leading-number value of a text: skips leading blanks, reads an optional
// sign, digits, an optional decimal point with digits and an optional exponent,
// and stops at the first character that does not fit. 0 when no digit was read
// ("150g" gives 150, " 3 " gives 3, a word or "" give 0). Full-width digits are
// not digits.
double LeadingNumber(std::string_view text);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2).
double RoundEven(double v);

// Rounds to `decimals` places, halves to the even neighbour, on the decimal
// value as written with 15 significant digits.
double RoundEvenTo(double v, int decimals);

// Formats a number with a format pattern such as "0", "0.0", "#0.0", "#0.00",
// "0000.00", "#,##0" or "0;-0; " (sections for positive; negative; zero).
// Halves round away from zero, on the number's decimal text of 15 significant
// digits, so 2.675 gives "2.68" with "0.00".
std::string FormatNumber(double v, std::string_view pattern);

// The same for a single-precision value: it is first taken as its decimal text
// of 7 significant digits, as a single is written.
std::string FormatSingle(float v, std::string_view pattern);

// A double as a single-precision value; a value that a single cannot hold
// (beyond about 3.4e38, or not a number) gives 0 instead of undefined behaviour.
float ToSingle(double v);

// A double as a 16-bit integer: the nearest whole number (halves to the even
// neighbour), no further than -32768..32767; not a number gives 0.
std::int16_t ToInt16(double v);

// Shortest plain text of a number as the settings and lists store it:
// up to 15 significant digits for a double, 7 for a single, no trailing zeros,
// no decimal point for whole numbers ("1224", "0.5", "-3").
std::string NumberText(double v);
std::string SingleText(float v);

}  // namespace foundation
