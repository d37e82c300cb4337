#pragma once

#include <cstdint>
#include <string_view>

namespace quelt {

/// A set of bytes, such as the blanks a reader takes off a field: one
/// look-up a byte.
class ByteSet {
 public:
  constexpr explicit ByteSet(std::string_view bytes) {
    for (char c : bytes) bits_[Byte(c) / 64] |= std::uint64_t{1} << (Byte(c) % 64);
  }
  constexpr bool Has(char c) const { return (bits_[Byte(c) / 64] >> (Byte(c) % 64)) & 1; }
  /// For a byte as ByteSource and getc give it, 0 to 255, or EOF (no member).
  constexpr bool Has(int c) const { return c >= 0 && c < 256 && Has(static_cast<char>(c)); }

 private:
  static constexpr unsigned Byte(char c) { return static_cast<unsigned char>(c); }
  std::uint64_t bits_[4] = {};
};

/// `text` without the bytes of `blanks` at either end.
inline std::string_view Trimmed(std::string_view text, const ByteSet& blanks) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && blanks.Has(text[first])) ++first;
  while (last > first && blanks.Has(text[last - 1])) --last;
  return text.substr(first, last - first);
}

}  // namespace quelt
