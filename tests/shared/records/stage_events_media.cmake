target_sources(test_shared PRIVATE
  records/record_bytes.h
  records/test_stage_records.cpp
  records/test_event_records.cpp
  records/test_event_actions.cpp
  records/test_media_records.cpp
  vocabulary/test_vocabulary.cpp
  project/test_project_paths.cpp
  project/test_default_data.cpp
  project/test_game_files.cpp)
