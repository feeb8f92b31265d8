# Writes OUT: the version and a hash of every file under SOURCES, so that an
# installed program sees when a package brings other data.
file(GLOB_RECURSE files RELATIVE ${SOURCES} ${SOURCES}/*)
list(SORT files)
set(all "${VERSION}\n")
foreach(f ${files})
  file(SHA256 ${SOURCES}/${f} h)
  string(APPEND all "${f} ${h}\n")
endforeach()
string(SHA256 stamp "${all}")
file(WRITE ${OUT} "${VERSION} ${stamp}\n")
