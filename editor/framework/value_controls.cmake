# The value controls of the Editor's dialogs, their rules, the name lists and the input dialogs.
set(DRAVENFOLD_VALUE_CONTROL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/value_edit_rules.h ${CMAKE_CURRENT_LIST_DIR}/value_edit_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_edit_rules.h ${CMAKE_CURRENT_LIST_DIR}/text_edit_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/name_lists.h ${CMAKE_CURRENT_LIST_DIR}/name_lists.cpp)
add_library(dravenfold_editor_values STATIC ${DRAVENFOLD_VALUE_CONTROL_SOURCES})
dravenfold_target_options(dravenfold_editor_values)
target_link_libraries(dravenfold_editor_values PUBLIC dravenfold_shared dravenfold_platform_ui)
