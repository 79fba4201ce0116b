target_sources(dravenfold_shared PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/map_grid.h
  ${CMAKE_CURRENT_LIST_DIR}/cDatabase.h ${CMAKE_CURRENT_LIST_DIR}/cDatabase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cWorldMap.h ${CMAKE_CURRENT_LIST_DIR}/cWorldMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cStage.h ${CMAKE_CURRENT_LIST_DIR}/cStage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cTestPlay.h ${CMAKE_CURRENT_LIST_DIR}/cTestPlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cWndPosInfo.h ${CMAKE_CURRENT_LIST_DIR}/cWndPosInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cEditConfig.h ${CMAKE_CURRENT_LIST_DIR}/cEditConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_objects.h ${CMAKE_CURRENT_LIST_DIR}/project_objects.cpp)
