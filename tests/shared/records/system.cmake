# Tests of the system settings record, its terms and menus.
target_sources(test_shared PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/system_test_support.h ${CMAKE_CURRENT_LIST_DIR}/system_stream.h ${CMAKE_CURRENT_LIST_DIR}/system_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_system_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_system_upgrades.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_system_checks.cpp)
