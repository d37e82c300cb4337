#include "catalogue/Catalogue.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "catalogue/Readers.h"
#include "console/Platform.h"

namespace quelt {

namespace {

bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

std::optional<CatalogueRefusal> ReadNamed(SectionTable& sections, const std::string& path,
                                          const ReadFn& read) {
  std::FILE* fp = std::fopen(path.c_str(), "r");
  if (fp == nullptr) return CannotBeRead(path, errno);
  ByteSource in(fp, read);
  SkipByteOrderMark(in);
  std::optional<CatalogueRefusal> refusal =
      StartsAsCsv(in) ? ReadCsv(in, path, sections) : ReadNamedText(in, path, sections);
  std::fclose(fp);
  return refusal;
}

}  // namespace

std::string CataloguePath(const CatalogueSource& source) {
  if (source.named || Exists(source.path)) return source.path;
  // A program run from its installation, away from any Sections.txt.
  std::filesystem::path folder = InstalledDataFolder();
  if (!folder.empty() && Exists(folder / source.path)) return (folder / source.path).string();
  return source.path;
}

std::optional<CatalogueRefusal> ReadCatalogue(SectionTable& sections, const CatalogueSource& source,
                                              const ReadFn& read) {
  std::string path = CataloguePath(source);
  if (!source.named) return ReadSections(sections, path.c_str(), read);
  return ReadNamed(sections, path, read);
}

}  // namespace quelt
