#pragma once

#include <filesystem>

namespace quelt {

/// The folder that holds the running program, as the system tells it
/// (/proc/self/exe, GetModuleFileName); empty when it cannot tell.
std::filesystem::path ExecutableFolder();

/// The folder of the data files installed with the program: share/quelt
/// beside the program's bin folder on Linux, the program's own folder on
/// Windows, as the zip lays it out; empty when the program's folder is
/// unknown.
std::filesystem::path InstalledDataFolder();

}  // namespace quelt
