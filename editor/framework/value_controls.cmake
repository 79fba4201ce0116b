# The value controls of the Editor's dialogs, their rules, the name lists and the input dialogs.
target_sources(dravenfold_editor_framework PRIVATE
  value_edit_rules.h value_edit_rules.cpp
  text_edit_rules.h text_edit_rules.cpp
  name_lists.h name_lists.cpp
  CTRL_EDIT_CLASS.h
  CTRL_SPIN_CLASS.h
  CTRL_EDITVAL_CLASS.h CTRL_EDITVAL_CLASS.cpp
  CTRL_CHECK_CLASS.h CTRL_CHECK_CLASS.cpp
  CTRL_COMBO_CLASS.h CTRL_COMBO_CLASS.cpp
  CTRL_SLIDER_CLASS.h CTRL_SLIDER_CLASS.cpp
  CTRL_EDITSTR_CLASS.h CTRL_EDITSTR_CLASS.cpp
  DLG_INPUT.h DLG_INPUT.cpp
  DLG_INPUT_STR.h DLG_INPUT_STR.cpp
  input_dialogs.h input_dialogs.cpp
  combo_previews.h combo_previews.cpp
  project_relative_path.h project_relative_path.cpp)
target_link_libraries(dravenfold_editor_framework PUBLIC dravenfold_resources)
