/*
 * Opens the summary's destination and writes the header line before any row can follow.
 */
#include "summary/SummaryFile.h"

#include "summary/Summary.h"

namespace quelt {

SummaryFile::SummaryFile(bool loads) : SummaryFile("-", loads) {}

SummaryFile::SummaryFile(const std::string& path, bool loads) : file_(path, "summary") {
  Write(SummaryHeader(loads));
}

}  // namespace quelt
