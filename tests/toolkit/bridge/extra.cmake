# The JNI bridge test starts a real JVM in-process: it needs libjvm and the
# compiled stand-in of the Java part.
set(_java_out "${CMAKE_CURRENT_BINARY_DIR}/bridge_classes")
set(_java_src "${CMAKE_CURRENT_SOURCE_DIR}/fixtures/bridge/kq/utils/KQUtils.java")
add_custom_command(OUTPUT "${_java_out}/kq/utils/KQUtils.class"
  COMMAND ${Java_JAVAC_EXECUTABLE} -J-XX:-UsePerfData -d "${_java_out}" "${_java_src}"
  DEPENDS "${_java_src}" COMMENT "Compiling the Java stand-in for the bridge tests")
add_custom_target(bridge_java_classes DEPENDS "${_java_out}/kq/utils/KQUtils.class")
add_dependencies(${VELMORA_TEST_TARGET} bridge_java_classes)
target_link_libraries(${VELMORA_TEST_TARGET} PRIVATE dep::jvm)
target_compile_definitions(${VELMORA_TEST_TARGET} PRIVATE KQ_BRIDGE_CLASSPATH="${_java_out}")
# The JVM relies on its own SIGSEGV handler (implicit null checks), which the
# sanitizer must leave alone.
set(VELMORA_TEST_ENV "${VELMORA_TEST_ENV_HEADLESS};ASAN_OPTIONS=${VELMORA_ASAN_OPTIONS}:handle_segv=0:allow_user_segv_handler=1;${VELMORA_LSAN_OPTIONS}")
