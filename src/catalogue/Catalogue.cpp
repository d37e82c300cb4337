#include "catalogue/Catalogue.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

#include "catalogue/Readers.h"
#include "io/Platform.h"

namespace quelt {

namespace {

bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

// The last table read, with the rules it was read by and every byte its
// reader took: a reader that is given the same bytes gives the same table,
// and the bytes are read anyway, so most designs of a session parse nothing.
struct Parsed {
  bool named;
  std::string bytes;
  bool ended;  // the reader took the end of the file after the bytes
  SectionTable sections;
};

// Shared by the designs of every thread.
class LastParsed {
 public:
  std::shared_ptr<const Parsed> Get() {
    std::lock_guard<std::mutex> lock(mutex_);
    return last_;
  }
  void Set(std::shared_ptr<const Parsed> parsed) {
    std::lock_guard<std::mutex> lock(mutex_);
    last_ = std::move(parsed);
  }

 private:
  std::mutex mutex_;
  std::shared_ptr<const Parsed> last_;
};

LastParsed& Cache() {
  static LastParsed cache;
  return cache;
}

std::optional<CatalogueRefusal> Parse(ByteSource& in, bool named, const std::string& name,
                                      SectionTable& sections) {
  SkipByteOrderMark(in);
  if (!named) return ReadBundledText(in, sections);
  return StartsAsCsv(in) ? ReadCsv(in, name, sections) : ReadNamedText(in, name, sections);
}

// Parses the bytes of `in` unless they are those of the last table parsed.
// A failed read gives bytes that differ from any parsed ones, or no end of
// the file after them: it is always parsed, and refused there.
std::optional<CatalogueRefusal> ReadCached(ByteSource& in, bool named, const std::string& name,
                                           SectionTable& sections) {
  std::shared_ptr<const Parsed> last = Cache().Get();
  if (last && last->named == named && in.Ahead(last->bytes, last->ended)) {
    sections = last->sections;
    return std::nullopt;
  }
  in.Keep();
  SectionTable table;
  if (std::optional<CatalogueRefusal> refusal = Parse(in, named, name, table)) return refusal;
  if (std::optional<std::string> bytes = in.Kept()) {
    Cache().Set(
        std::make_shared<const Parsed>(Parsed{named, std::move(*bytes), in.Ended(), table}));
  }
  sections = std::move(table);
  return std::nullopt;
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
  // Sections.txt in the working directory is opened without looking for it
  // first; where it cannot be opened, it is looked for as always.
  std::string path = source.path;
  std::FILE* fp = source.named ? nullptr : std::fopen(path.c_str(), "r");
  if (fp == nullptr) {
    path = CataloguePath(source);
    fp = std::fopen(path.c_str(), "r");
  }
  if (fp == nullptr) {
    int error = errno;
    return source.named ? CannotBeRead(path, error) : MissingFile(path.c_str(), error);
  }
  // The bytes are read in blocks of their own: no stdio buffer in between.
  std::setvbuf(fp, nullptr, _IONBF, 0);
  ByteSource in(fp, read);
  std::optional<CatalogueRefusal> refusal = ReadCached(in, source.named, path, sections);
  std::fclose(fp);
  // A designation is looked for in the catalogue the user named, and the
  // messages say so; else in Sections.txt, wherever it was found.
  if (!refusal) sections.name = source.named ? source.path : "Sections.txt";
  return refusal;
}

}  // namespace quelt
