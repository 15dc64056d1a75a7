#include "engine/numbers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

// Both libraries are used header-only so that every build, WebAssembly included, compiles the
// same conversion code instead of linking a platform's copy.
#define FMT_HEADER_ONLY
#include <fast_float/fast_float.h>
#include <fmt/format.h>

namespace engine {

namespace {

// The shortest round-trip digits of v and their decimal exponent: v = d.ddd * 10^exponent.
struct Digits {
  char digits[32];
  int count = 0;
  int exponent = 0;
};

template <class T>
Digits shortestDigits(T v) {
  // fmt's default form is the shortest round trip, written plain or with an exponent: collect
  // its significant digits and where its point stands.
  char text[64];
  const auto end = fmt::format_to_n(text, sizeof text - 1, "{}", v).out;
  *end = '\0';
  Digits d;
  int pointAt = -1;  // digits (significant or leading zeros) before the point
  int seen = 0;      // digits read, leading zeros included
  int leadingZeros = 0;
  const char* p = text;
  for (; *p && *p != 'e'; ++p) {
    if (*p == '.') {
      pointAt = seen;
      continue;
    }
    if (*p < '0' || *p > '9') continue;
    ++seen;
    if (d.count == 0 && *p == '0') {
      ++leadingZeros;
      continue;
    }
    d.digits[d.count++] = *p;
  }
  if (pointAt < 0) pointAt = seen;
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  d.exponent = pointAt - leadingZeros - 1 + (*p == 'e' ? std::atoi(p + 1) : 0);
  return d;
}

// Integers too wide for their shortest digits: to_chars writes the exact integer, which is as
// short as the shortest digits padded with zeros and closer to the value.
template <class T>
void appendExactInteger(std::string& out, T v) {
  char text[400];
  const auto end = fmt::format_to_n(text, sizeof text, "{:.0f}", double(v)).out;
  out.append(text, end);
}

template <class T>
void appendShortestOf(std::string& out, T v) {
  if (std::isnan(v)) {
    out += std::signbit(v) ? "-nan" : "nan";
    return;
  }
  if (std::isinf(v)) {
    out += v < 0 ? "-inf" : "inf";
    return;
  }
  if (std::signbit(v)) out.push_back('-');
  if (v == 0) {
    out.push_back('0');
    return;
  }
  const Digits d = shortestDigits(std::fabs(v));
  const int n = d.count, e = d.exponent;
  // Lengths without the sign: scientific "d[.ddd]e±XX" (two exponent digits at least) against
  // plain "ddd000", "dd.dd" or "0.000ddd".
  const int expDigits = std::abs(e) >= 100 ? 3 : 2;
  const int scientific = n + (n > 1 ? 1 : 0) + 2 + expDigits;
  const int plain = e >= n - 1 ? e + 1 : e >= 0 ? n + 1 : n + 1 - e;
  if (plain <= scientific) {
    if (e >= n - 1) {
      if (e > n - 1) {
        appendExactInteger(out, std::fabs(v));
        return;
      }
      out.append(d.digits, n);
    } else if (e >= 0) {
      out.append(d.digits, e + 1);
      out.push_back('.');
      out.append(d.digits + e + 1, n - e - 1);
    } else {
      out += "0.";
      out.append(-e - 1, '0');
      out.append(d.digits, n);
    }
    return;
  }
  out.push_back(d.digits[0]);
  if (n > 1) {
    out.push_back('.');
    out.append(d.digits + 1, n - 1);
  }
  out.push_back('e');
  out.push_back(e < 0 ? '-' : '+');
  const int a = std::abs(e);
  if (a >= 100) out.push_back(char('0' + a / 100));
  out.push_back(char('0' + a / 10 % 10));
  out.push_back(char('0' + a % 10));
}

// Whether the number text in [first, last) has a digit other than 0 before its exponent.
bool hasNonZeroDigit(const char* first, const char* last) {
  for (const char* p = first; p != last && *p != 'e' && *p != 'E'; ++p)
    if (*p >= '1' && *p <= '9') return true;
  return false;
}

template <class T>
std::from_chars_result parseNumberOf(const char* first, const char* last, T& out) {
  T value{};
  const auto r = fast_float::from_chars(first, last, value);
  if (r.ec != std::errc()) return {r.ptr, r.ec};
  const char* digits = first + (first != last && *first == '-' ? 1 : 0);
  const bool named =
      digits != last && (*digits == 'i' || *digits == 'I' || *digits == 'n' || *digits == 'N');
  if (!named) {
    // The library rounds out-of-range values to infinity or zero; the standard calls them errors.
    if (std::isinf(value) || (value == 0 && hasNonZeroDigit(first, r.ptr)))
      return {r.ptr, std::errc::result_out_of_range};
  }
  out = value;
  return {r.ptr, std::errc()};
}

}  // namespace

void appendShortest(std::string& out, double v) {
  appendShortestOf(out, v);
}
void appendShortest(std::string& out, float v) {
  appendShortestOf(out, v);
}

std::string shortest(double v) {
  std::string s;
  appendShortest(s, v);
  return s;
}
std::string shortest(float v) {
  std::string s;
  appendShortest(s, v);
  return s;
}

std::from_chars_result parseNumber(const char* first, const char* last, double& out) {
  return parseNumberOf(first, last, out);
}
std::from_chars_result parseNumber(const char* first, const char* last, float& out) {
  return parseNumberOf(first, last, out);
}

std::uint64_t bitsOf(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}
std::uint32_t bitsOf(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

}  // namespace engine
