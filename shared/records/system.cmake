# The system settings record with its terms, menus and small records.
target_sources(dravenfold_shared PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cSystem.h ${CMAKE_CURRENT_LIST_DIR}/cSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cParamInfo.h ${CMAKE_CURRENT_LIST_DIR}/cParamInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cIni.h ${CMAKE_CURRENT_LIST_DIR}/cIni.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cElem.h ${CMAKE_CURRENT_LIST_DIR}/cElem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cEdBack_Unused.h ${CMAKE_CURRENT_LIST_DIR}/cEdBack_Unused.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemBackup.h ${CMAKE_CURRENT_LIST_DIR}/SystemBackup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/system_defaults.h ${CMAKE_CURRENT_LIST_DIR}/system_defaults.cpp)
