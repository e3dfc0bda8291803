# Writes the build's version, its date and time as YYYYMMDD-HHMM in UTC, to
# OUT. string(TIMESTAMP) takes SOURCE_DATE_EPOCH when it is set, so a
# reproducible build gets the version of its sources. The file is rewritten
# only when the text changes.
string(TIMESTAMP version "%Y%m%d-%H%M" UTC)
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL "${version}\n")
  file(WRITE "${OUT}" "${version}\n")
endif()
