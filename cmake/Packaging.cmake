# Install rules and packages (cpack in the build folder).
# `cmake --install build --prefix P` on Linux: the program in P/bin, the
# catalogue (and the same table with column names) in P/share/quelt, the
# README and LICENSE in P/share/doc/quelt, the manual page in
# P/share/man/man1; cpack makes a .deb and a .tar.gz of that, the .deb with
# Debian's copyright file and changelog in place of LICENSE.
# Windows: a .zip with quelt.exe beside the catalogue, the README and LICENSE,
# so the unzipped folder runs a design at once.
#
# The install components: program (everything a user runs and reads),
# licence (LICENSE) and debian (the .deb's own files, installed only by cpack);
# cmake/CPackComponents.cmake picks them for each package.

set(QUELT_MAINTAINER "QUELT maintainers <quelt@invalid>" CACHE STRING
    "Maintainer of the .deb, as Debian writes it: name <e-mail address>")
set(QUELT_DEBIAN_RELEASE 1)
set(QUELT_DEBIAN_VERSION ${PROJECT_VERSION}-${QUELT_DEBIAN_RELEASE})

set(QUELT_CATALOGUE ${CMAKE_SOURCE_DIR}/Sections.txt ${CMAKE_SOURCE_DIR}/w-sections.csv)
if(WIN32)
  install(TARGETS quelt RUNTIME DESTINATION . COMPONENT program)
  install(FILES ${QUELT_CATALOGUE} ${CMAKE_SOURCE_DIR}/README.md DESTINATION . COMPONENT program)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT licence)
  set(CPACK_GENERATOR ZIP)
else()
  include(GNUInstallDirs)
  set(QUELT_DEBIAN_DIR ${CMAKE_BINARY_DIR}/debian)

  # The copyright file in Debian's machine-readable format, made from LICENSE:
  # its copyright line and MIT permission text for the program, its last
  # paragraphs for the section table.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
  file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
  string(FIND "${licence}" "Permission is hereby granted" program_at)
  set(data_heading "\nThe section table\n")
  string(FIND "${licence}" "${data_heading}" data_at)
  string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" holders "${licence}")
  set(QUELT_LICENCE_HOLDERS ${CMAKE_MATCH_1})
  if(program_at EQUAL -1 OR data_at EQUAL -1 OR NOT holders)
    message(FATAL_ERROR "LICENSE lacks its copyright line, the MIT permission text or the paragraph on the section table")
  endif()
  math(EXPR program_length "${data_at} - ${program_at}")
  string(SUBSTRING "${licence}" ${program_at} ${program_length} QUELT_LICENCE_PROGRAM)
  string(LENGTH "${data_heading}" data_heading_length)
  math(EXPR data_at "${data_at} + ${data_heading_length}")
  string(SUBSTRING "${licence}" ${data_at} -1 QUELT_LICENCE_DATA)
  foreach(text QUELT_LICENCE_PROGRAM QUELT_LICENCE_DATA)
    # One space before each line, " ." for a blank one.
    string(STRIP "${${text}}" ${text})
    string(REGEX REPLACE "\n\n+" "\n.\n" ${text} "${${text}}")
    string(REPLACE "\n" "\n " ${text} " ${${text}}")
  endforeach()
  configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/copyright.in ${QUELT_DEBIAN_DIR}/copyright @ONLY)

  # The changelog, dated when configured (or at SOURCE_DATE_EPOCH where set).
  string(TIMESTAMP QUELT_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in ${QUELT_DEBIAN_DIR}/changelog.Debian @ONLY)

  # Compressed as part of the program's build, so `--target quelt` is enough
  # for `cmake --install`.
  set(QUELT_MAN_PAGE ${CMAKE_BINARY_DIR}/man/quelt.1.gz)
  set(QUELT_CHANGELOG ${QUELT_DEBIAN_DIR}/changelog.Debian.gz)
  add_custom_command(OUTPUT ${QUELT_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/docs/quelt.1 -DOUT=${QUELT_MAN_PAGE}
            -P ${CMAKE_SOURCE_DIR}/cmake/Gzip.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/quelt.1 ${CMAKE_SOURCE_DIR}/cmake/Gzip.cmake
    VERBATIM)
  add_custom_command(OUTPUT ${QUELT_CHANGELOG}
    COMMAND ${CMAKE_COMMAND} -DIN=${QUELT_DEBIAN_DIR}/changelog.Debian -DOUT=${QUELT_CHANGELOG}
            -P ${CMAKE_SOURCE_DIR}/cmake/Gzip.cmake
    DEPENDS ${QUELT_DEBIAN_DIR}/changelog.Debian ${CMAKE_SOURCE_DIR}/cmake/Gzip.cmake
    VERBATIM)
  add_custom_target(quelt_docs DEPENDS ${QUELT_MAN_PAGE} ${QUELT_CHANGELOG})
  add_dependencies(quelt quelt_docs)

  install(TARGETS quelt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  install(FILES ${QUELT_CATALOGUE} DESTINATION ${CMAKE_INSTALL_DATADIR}/quelt COMPONENT program)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)
  install(FILES ${QUELT_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)
  install(FILES ${QUELT_DEBIAN_DIR}/copyright ${QUELT_CHANGELOG}
          DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
  set(CPACK_GENERATOR DEB TGZ)
endif()

set(CPACK_PACKAGE_NAME quelt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR QUELT)
set(CPACK_PACKAGE_CONTACT ${QUELT_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Limit-states design of steel W-shape columns, beams and beam-columns")
# The long description of the .deb, one line of the control file a line.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "QUELT designs hot-rolled steel W-shape members to the Canadian limit-states"
  "rules (CSA S16): a column under axial compression, a beam under moment and"
  "a beam-column under both. From a text menu, or for every row of a member"
  "schedule in CSV, it searches a bundled table of 203 W shapes for the"
  "lightest section that passes every check, refines the effective length"
  "factor from the framing members, and writes the design report, a summary"
  "row per member and an HTML calculation sheet.")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/CPackComponents.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QUELT_DEBIAN_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
