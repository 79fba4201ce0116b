# Stand-ins for records built on another branch; replaced by theirs when the branches meet.
target_sources(dravenfold_shared PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cCmd.h ${CMAKE_CURRENT_LIST_DIR}/cCateg.h
  ${CMAKE_CURRENT_LIST_DIR}/cCmd.cpp ${CMAKE_CURRENT_LIST_DIR}/cCateg.cpp)
