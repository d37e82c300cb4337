# Puts the web page together: web/quelt.html with its style sheet inline and
# the page's script, and the worker's script with the core, each kept as
# text in a script element that the page reads (the worker is started from a
# Blob of that text, since a page opened from a file may start no worker
# from a file). Run by cmake -P with WEB, CORE, OUT and VERSION.
file(READ ${WEB}/quelt.html page)
file(READ ${WEB}/quelt.css style)
file(READ ${WEB}/page.js script)
file(READ ${WEB}/worker.js worker)
file(READ ${CORE} core)
# Text inside a script element ends at "</script" and changes its reading
# at "<!--": neither may appear in what is put there.
foreach(part script worker core)
  string(TOLOWER "${${part}}" lower)
  string(FIND "${lower}" "</script" close)
  string(FIND "${lower}" "<!--" comment)
  if(NOT close EQUAL -1 OR NOT comment EQUAL -1)
    message(FATAL_ERROR "the page's ${part} holds </script or <!--")
  endif()
endforeach()
string(REPLACE "@QUELT_STYLE@" "${style}" page "${page}")
string(REPLACE "@QUELT_VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@QUELT_WORKER@" "${worker}\n${core}" page "${page}")
string(REPLACE "@QUELT_SCRIPT@" "${script}" page "${page}")
file(WRITE ${OUT} "${page}")
