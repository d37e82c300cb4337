#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "io/ByteSource.h"

namespace quelt {

/// Where ReadNumbers stopped.
enum class NumbersEnd {
  Full,    // `most` numbers read; nothing after the last one was read
  End,     // the end of the file
  Word,    // text that is not a number, or a token longer than kLongestToken
  Failed,  // a failed read, before the file ended: ByteSource::error() says why
};

/// Reads numbers the way "%lf" reads them one after another, appending them
/// to `values`, until `values` holds `most` numbers or the file ends, a word
/// stops the reading, or a read fails. The bytes after a number's end are
/// never read once `values` is full.
NumbersEnd ReadNumbers(ByteSource& in, std::vector<double>& values, std::size_t most);

/// Reads `text` whole as one number, as ReadNumbers reads a token that holds
/// one number and nothing else; returns false for any other text.
bool ParseCatalogueNumber(std::string_view text, double& value);

}  // namespace quelt
