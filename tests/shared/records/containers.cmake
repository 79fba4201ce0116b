target_sources(test_shared PRIVATE ${CMAKE_CURRENT_LIST_DIR}/test_containers.cpp ${CMAKE_CURRENT_LIST_DIR}/test_project_files.cpp)
