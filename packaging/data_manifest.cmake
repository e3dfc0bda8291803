# data_manifest.cmake — lists every file of the game's data folder DIR in
# DIR/manifest.txt, one relative path a line, sorted. The game checks a
# data folder against this list before it opens its window. The file is
# rewritten only when the list changes.
file(GLOB_RECURSE files RELATIVE "${DIR}" "${DIR}/*")
list(REMOVE_ITEM files manifest.txt)
list(FILTER files EXCLUDE REGEX "\\.tmp$")
list(SORT files)
string(REPLACE ";" "\n" text "${files}")
set(text "${text}\n")
set(old "")
if(EXISTS "${DIR}/manifest.txt")
  file(READ "${DIR}/manifest.txt" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${DIR}/manifest.txt" "${text}")
endif()
