// Compares FormatFixed with the C library's printf "%lf" on ten million
// random doubles (or the count given as the first argument) of the report's
// range: magnitudes from 10^-7 to 10^8, log-uniform, of either sign, with
// every eighth value a multiple of a power of two, so that exact halves of
// a millionth come up often. Prints the count compared and the first
// differences; the status is 1 if there are any. Built and run by
// `python3 bench/bench.py --format-check`; too long for the test suite.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "console/Format.h"

namespace {

double RandomValue(std::mt19937_64& random, long i) {
  std::uniform_real_distribution<double> exponent(-7.0, 8.0);
  double value = std::pow(10.0, exponent(random));
  if (i % 8 == 7) {
    // k / 2^j: with j from 1 to 40, a half millionth is exact for j >= 7.
    int j = 1 + static_cast<int>(random() % 40);
    value = std::ldexp(std::floor(std::ldexp(value, j)), -j);
  } else {
    // Random low bits: the decimal expansion is not a short one.
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits ^= random() & ((std::uint64_t{1} << 30) - 1);
    std::memcpy(&value, &bits, sizeof bits);
  }
  return (random() & 1) != 0 ? -value : value;
}

}  // namespace

int main(int argc, char** argv) {
  long count = argc > 1 ? std::atol(argv[1]) : 10000000;
  std::mt19937_64 random(20240612);
  long differences = 0;
  for (long i = 0; i < count; ++i) {
    double value = RandomValue(random, i);
    char expected[quelt::kLongestFixed + 1];
    int size = std::snprintf(expected, sizeof expected, "%lf", value);
    char text[quelt::kLongestFixed];
    char* end = quelt::FormatFixed(text, value);
    if (end - text == size && std::memcmp(text, expected, static_cast<std::size_t>(size)) == 0) {
      continue;
    }
    if (++differences <= 10) {
      std::printf("%a: %.*s instead of %s\n", value, static_cast<int>(end - text), text, expected);
    }
  }
  std::printf("%ld doubles compared with printf \"%%lf\": %ld differences\n", count, differences);
  return differences == 0 ? 0 : 1;
}
