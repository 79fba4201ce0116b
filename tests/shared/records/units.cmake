target_sources(test_shared PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/record_test_util.h
  ${CMAKE_CURRENT_LIST_DIR}/test_skill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skill_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skill_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_class.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_chara.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_chara_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_ai.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_put_enemy.cpp)
