#include "io/Platform.h"

#include <windows.h>

#include <string>

namespace quelt {

std::filesystem::path ExecutableFolder() {
  // The buffer grows until the whole name fits: a long path is cut short
  // with the buffer's size returned.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    DWORD size = GetModuleFileNameW(nullptr, &name[0], static_cast<DWORD>(name.size()));
    if (size == 0) return {};
    if (size < name.size()) {
      name.resize(size);
      return std::filesystem::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

std::filesystem::path InstalledDataFolder() { return ExecutableFolder(); }

}  // namespace quelt
