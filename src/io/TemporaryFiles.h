#pragma once

#include <string>

namespace quelt {

/// Keeps the name of a temporary file not committed yet where a signal
/// handler reads it without allocating. Returns its slot, or -1 when every
/// slot is taken or the name is too long (the file is then not removed on
/// a signal). Any thread may call it.
int KeepTemporary(const std::string& path);
/// Keeps the descriptor the file in `slot` is open on (none for -1).
void KeepTemporaryDescriptor(int slot, int fd);
/// Forgets the name in `slot` (none for -1).
void ForgetTemporary(int slot);
/// Calls `remove` with each name kept and its descriptor (-1 when none is
/// kept). Async-signal-safe when `remove` is.
void ForEachTemporary(void (*remove)(const char* path, int fd));

}  // namespace quelt
