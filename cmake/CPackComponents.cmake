# Read by cpack before each package it makes: the install components that go
# into it. The .deb carries Debian's copyright file and changelog in place of
# LICENSE; the .tar.gz and the .zip carry LICENSE.
list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 quelt_build)
if(CPACK_GENERATOR STREQUAL "DEB")
  set(quelt_parts program debian)
else()
  set(quelt_parts program licence)
endif()
set(CPACK_INSTALL_CMAKE_PROJECTS "")
foreach(part IN LISTS quelt_parts)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${quelt_build} quelt ${part} /)
endforeach()
