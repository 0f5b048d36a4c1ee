# The end-to-end cases run the velmora executable itself.
if(TARGET velmora)
  add_dependencies(${VELMORA_TEST_TARGET} velmora)
  target_compile_definitions(${VELMORA_TEST_TARGET} PRIVATE VELMORA_EXECUTABLE="$<TARGET_FILE:velmora>"
                             VELMORA_GRAND_TOUR="${PROJECT_SOURCE_DIR}/tests/scripts/grand-tour.txt")
endif()
