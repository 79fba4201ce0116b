# Checks the include directions of the layers: nothing in platform/ includes shared/, game/ or
# editor/; nothing in shared/ includes game/ or editor/; game/ and editor/ never include each
# other. Run as `cmake -DROOT=<source folder> -P layer_includes.cmake`.
set(rules
  "platform|shared/|game/|editor/"
  "shared|game/|editor/"
  "game|editor/"
  "editor|game/")
set(failures "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts layer)
  file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      foreach(target IN LISTS parts)
        if(line MATCHES "^#include \"${target}")
          file(RELATIVE_PATH shown "${ROOT}" "${source}")
          string(APPEND failures "${shown}: ${line}\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "includes against the layers:\n${failures}")
endif()
