#pragma once

#include <string_view>

namespace quelt {

/// `text` without the bytes of `blanks` at either end.
std::string_view Trimmed(std::string_view text, std::string_view blanks);

}  // namespace quelt
