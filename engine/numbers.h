// Numbers as text without the C library's floating-point conversions, which some standard
// libraries lack and others round differently: the same value gives the same text everywhere.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace engine {

// The shortest text that reads back to exactly v, as std::to_chars(first, last, v) writes it:
// plain digits or an exponent ("1e+20"), whichever is shorter (plain on a tie); "inf", "-inf",
// "nan" for the special values.
void appendShortest(std::string& out, double v);
void appendShortest(std::string& out, float v);
std::string shortest(double v);
std::string shortest(float v);

// Reads a decimal number at the start of [first, last) as std::from_chars does: an optional '-',
// digits with an optional point and exponent, or inf/infinity/nan; no '+' or blanks in front.
// A value beyond the type's range (either way) is result_out_of_range and leaves out unchanged.
std::from_chars_result parseNumber(const char* first, const char* last, double& out);
std::from_chars_result parseNumber(const char* first, const char* last, float& out);

// The bits of a value, for comparisons that must tell -0 from 0 and one NaN from another.
std::uint64_t bitsOf(double v);
std::uint32_t bitsOf(float v);

}  // namespace engine
