#include "summary/SummaryFile.h"

#include "summary/Summary.h"

namespace quelt {

SummaryFile::SummaryFile() : SummaryFile("-") {}

SummaryFile::SummaryFile(const std::string& path) : file_(path, "summary") {
  Write(SummaryHeader());
}

}  // namespace quelt
