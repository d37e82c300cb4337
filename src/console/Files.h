#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace quelt {

/// Opens a new file `path` for writing in binary mode. Returns nullptr, with
/// errno set (EEXIST where anything is at `path`, a symbolic link included),
/// when it cannot be made.
std::FILE* CreateNewFile(const std::string& path);

/// Renames the file `from` to `to`, replacing a file at `to` in one step, so
/// that a reader of `to` finds the old file or the new one, never a part.
/// Returns the system's reason when it fails; changes nothing then. (Not
/// named ReplaceFile: windows.h makes that name a macro.)
std::optional<std::string> RenameOver(const std::string& from, const std::string& to);

}  // namespace quelt
