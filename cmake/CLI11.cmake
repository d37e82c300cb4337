# CLI11, the command-line parser: header-only, its headers in a folder CLI/
# (Debian's libcli11-dev puts them in /usr/include/CLI). Linking the interface
# target quelt_cli11 puts them on the include path: `#include <CLI/CLI.hpp>`.
#
# A cross compiler must never see the build machine's /usr/include: the
# cross-build gets a copy of the CLI/ folder alone, made in the build folder
# at configure time, and includes that.
find_path(QUELT_CLI11_INCLUDE_DIR CLI/CLI.hpp
          PATHS /usr/include /usr/local/include
          NO_CMAKE_FIND_ROOT_PATH
          DOC "Folder holding CLI11's CLI/ headers (Debian: libcli11-dev)")
if(NOT QUELT_CLI11_INCLUDE_DIR)
  message(FATAL_ERROR "CLI11 not found (CLI/CLI.hpp): install libcli11-dev, "
                      "or set QUELT_CLI11_INCLUDE_DIR to the folder holding CLI/")
endif()

add_library(quelt_cli11 INTERFACE)
if(CMAKE_CROSSCOMPILING)
  set(QUELT_CLI11_COPY ${CMAKE_BINARY_DIR}/cli11)
  # Afresh at each configure, so the copy is exactly the headers found.
  file(REMOVE_RECURSE ${QUELT_CLI11_COPY})
  file(COPY ${QUELT_CLI11_INCLUDE_DIR}/CLI DESTINATION ${QUELT_CLI11_COPY})
  target_include_directories(quelt_cli11 SYSTEM INTERFACE ${QUELT_CLI11_COPY})
else()
  target_include_directories(quelt_cli11 SYSTEM INTERFACE ${QUELT_CLI11_INCLUDE_DIR})
endif()
