# The web page, built by emscripten: the core and the page's calls into it
# compiled to WebAssembly in one script (the WebAssembly and the catalogue
# inside it), then that script and the page's own HTML, style sheet and
# scripts put together into one file, build-web/quelt.html, that opens from
# a file or any static server and fetches nothing.
add_executable(quelt_page_core src/web/PageDesigns.cpp src/web/PageExports.cpp)
target_link_libraries(quelt_page_core PRIVATE quelt_core)
# The core refuses a schedule row by throwing and catching: exceptions on,
# as WebAssembly's own (Chromium 95, Firefox 100, Safari 15.2 and later), far
# quicker than those emulated through JavaScript.
target_compile_options(quelt_core PUBLIC -fwasm-exceptions)
target_link_options(quelt_page_core PRIVATE -fwasm-exceptions)
set_target_properties(quelt_page_core PROPERTIES OUTPUT_NAME quelt-core SUFFIX .js)
target_link_options(quelt_page_core PRIVATE
  -sSINGLE_FILE=1
  -sENVIRONMENT=worker
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_quelt_member,_quelt_schedule,_quelt_designations
  -sEXPORTED_RUNTIME_METHODS=ccall,FS
  "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/Sections.txt@/quelt/Sections.txt")
set_property(TARGET quelt_page_core APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/Sections.txt)

set(QUELT_PAGE_PARTS ${CMAKE_SOURCE_DIR}/web/quelt.html ${CMAKE_SOURCE_DIR}/web/quelt.css
    ${CMAKE_SOURCE_DIR}/web/page.js ${CMAKE_SOURCE_DIR}/web/worker.js)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/quelt.html
  COMMAND ${CMAKE_COMMAND} -DWEB=${CMAKE_SOURCE_DIR}/web
          -DCORE=$<TARGET_FILE:quelt_page_core> -DOUT=${CMAKE_BINARY_DIR}/quelt.html
          -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/WebPageAssemble.cmake
  DEPENDS quelt_page_core ${QUELT_PAGE_PARTS} ${CMAKE_SOURCE_DIR}/cmake/WebPageAssemble.cmake
  COMMENT "The web page quelt.html")
add_custom_target(quelt_page ALL DEPENDS ${CMAKE_BINARY_DIR}/quelt.html)
