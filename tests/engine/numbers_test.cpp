/*
 * Checks that engine::shortest and engine::parseNumber behave like std::to_chars and
 * std::from_chars. Fixed tables pin the exact text of chosen values and the parser's error codes.
 * Where the standard library offers floating-point to_chars, random bit patterns and round numbers
 * are also compared with it and read back. The tables need no such library support, so they hold
 * on every platform.
 */
#include "engine/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/random.h"

namespace {

struct TextCase {
  double value;
  const char* text;
};

// Forms the trace and the store write, from what std::to_chars prints for them.
TEST(NumbersTest, ShortestForms) {
  const std::vector<TextCase> cases = {
      {0, "0"},
      {-0.0, "-0"},
      {1, "1"},
      {0.5, "0.5"},
      {-2.25, "-2.25"},
      {1.0 / 60, "0.016666666666666666"},
      {320, "320"},
      {123456, "123456"},
      {1e20, "1e+20"},
      {123456789012345678e3, "123456789012345683968"},  // an exact wide integer
      {1e21, "1e+21"},
      {1e22, "1e+22"},
      {0.001, "0.001"},
      {0.0001, "1e-04"},
      {1e-5, "1e-05"},
      {1.5e-7, "1.5e-07"},
      {1e100, "1e+100"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::nan(""), "nan"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(engine::shortest(c.value), c.text) << c.text;
  EXPECT_EQ(engine::shortest(0.1f), "0.1");  // a float gives the float's shortest digits
  EXPECT_EQ(engine::shortest(1.0f / 3), "0.33333334");
  EXPECT_EQ(engine::shortest(16777216.0f), "16777216");
  EXPECT_EQ(engine::shortest(3e38f), "3e+38");
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
template <class T>
std::string standardText(T v) {
  // 512 characters is far more than the shortest form of a double takes, so the end pointer alone
  // gives the text.
  char buf[512];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Where the standard library has the floating-point conversions, both must agree everywhere:
// random bit patterns cover every exponent, round integers the wide plain forms.
template <class T, class Bits>
void compareWithStandard(engine::Random& r, int count) {
  for (int i = 0; i < count; ++i) {
    Bits bits = Bits(r.next());
    // A double's pattern takes two draws, the first in the upper half. The branch is if constexpr
    // because shifting a 32-bit pattern by 32 would be undefined.
    if constexpr (sizeof(Bits) == 8) bits = (bits << 32) | r.next();
    T v;
    std::memcpy(&v, &bits, sizeof v);
    // A NaN's payload bits do not survive being written as text, so the bit comparison below could
    // not hold. Infinities stay in.
    if (std::isnan(v)) continue;
    ASSERT_EQ(engine::shortest(v), standardText(v)) << "bits " << bits;
    T back = 0;
    const std::string text = engine::shortest(v);
    const auto res = engine::parseNumber(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(res.ec, std::errc()) << text;
    // Comparing bits instead of values tells -0 from 0, which compare equal.
    ASSERT_EQ(engine::bitsOf(back), engine::bitsOf(v)) << text;
  }
  for (int e = 0; e < 40; ++e) {
    for (int m = 1; m < 200; m += 7) {
      // For small e the random addend changes the last digits; for large e rounding absorbs it. As
      // a float, 10 to the 39th is infinity, so the last round compares "inf" here and "0" for the
      // quotient below.
      const T v = T(m) * std::pow(T(10), T(e)) + T(r.between(0, 9));
      ASSERT_EQ(engine::shortest(v), standardText(v)) << m << "e" << e;
      const T w = T(m) / std::pow(T(10), T(e));
      ASSERT_EQ(engine::shortest(w), standardText(w)) << m << "e-" << e;
    }
  }
}

TEST(NumbersTest, AgreesWithTheStandardLibrary) {
  // The fixed seed makes a failing pattern come up again on the next run.
  engine::Random r(2024);
  compareWithStandard<double, std::uint64_t>(r, 200000);
  compareWithStandard<float, std::uint32_t>(r, 200000);
}
#endif

struct ParseCase {
  const char* text;
  std::errc ec;
  std::size_t used;  // characters read
  double value;      // when read
};

TEST(NumbersTest, ParsesLikeFromChars) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<ParseCase> cases = {
      {"1", std::errc(), 1, 1},
      {"-2.5", std::errc(), 4, -2.5},
      {"0.016666666666666666", std::errc(), 20, 1.0 / 60},
      {"1e3", std::errc(), 3, 1000},
      {"1.5E-2x", std::errc(), 6, 0.015},
      {".5", std::errc(), 2, 0.5},
      {"5.", std::errc(), 2, 5},
      {"12 13", std::errc(), 2, 12},
      {"inf", std::errc(), 3, inf},
      {"-Infinity", std::errc(), 9, -inf},
      {"0e999", std::errc(), 5, 0},
      {"+1", std::errc::invalid_argument, 0, 0},
      {" 1", std::errc::invalid_argument, 0, 0},
      {"", std::errc::invalid_argument, 0, 0},
      {"x", std::errc::invalid_argument, 0, 0},
      {"-", std::errc::invalid_argument, 0, 0},
      {"1e400", std::errc::result_out_of_range, 5, 0},
      {"-1e400", std::errc::result_out_of_range, 6, 0},
      {"1e-400", std::errc::result_out_of_range, 6, 0},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    // No case expects 7, so a parser that writes to the value on failure shows up.
    double v = 7;
    const char* end = c.text + std::strlen(c.text);
    const auto r = engine::parseNumber(c.text, end, v);
    EXPECT_EQ(r.ec, c.ec);
    if (c.ec == std::errc()) {
      // Reading stops at the first character that cannot continue the number: "1.5E-2x" uses 6
      // characters and leaves the x.
      EXPECT_EQ(std::size_t(r.ptr - c.text), c.used);
      EXPECT_EQ(v, c.value);
    } else {
      EXPECT_EQ(v, 7);  // an error leaves the value as it was
      if (c.ec == std::errc::result_out_of_range) {
        // A number out of range is still consumed whole, 5 characters for "1e400". For
        // invalid_argument the count is not compared.
        EXPECT_EQ(std::size_t(r.ptr - c.text), c.used);
      }
    }
  }
  float f = 0;
  const char big[] = "1e39";  // fine as a double, too large for a float
  EXPECT_EQ(engine::parseNumber(big, big + 4, f).ec, std::errc::result_out_of_range);
  const char nan[] = "nan";
  double d = 0;
  EXPECT_EQ(engine::parseNumber(nan, nan + 3, d).ec, std::errc());
  EXPECT_TRUE(std::isnan(d));
}

}  // namespace
