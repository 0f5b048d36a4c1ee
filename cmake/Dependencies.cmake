# Every third-party library the project uses, as dep:: imported targets.
# All of them are Debian packages installed by scripts/setup.sh.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

function(velmora_pkg target module)
  pkg_check_modules(${target}_PC REQUIRED IMPORTED_TARGET ${module})
  add_library(dep::${target} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(dep::${target} INTERFACE PkgConfig::${target}_PC)
endfunction()

velmora_pkg(gles glesv2)
velmora_pkg(png libpng)
velmora_pkg(jpeg libjpeg)
velmora_pkg(freetype freetype2)
velmora_pkg(plist libplist-2.0)
velmora_pkg(zlib zlib)
velmora_pkg(cjson libcjson)
velmora_pkg(sdl2 sdl2)
velmora_pkg(sdl2_mixer SDL2_mixer)

# JNI: headers for the bridge; libjvm only for the tests that start a JVM.
# Debian's JDK is preferred over whatever JAVA_HOME a machine happens to carry.
foreach(jdk /usr/lib/jvm/java-17-openjdk-amd64 /usr/lib/jvm/java-17-openjdk-arm64 /usr/lib/jvm/default-java)
  if(EXISTS "${jdk}/include/jni.h")
    set(JAVA_HOME "${jdk}")
    set(ENV{JAVA_HOME} "${jdk}")
    break()
  endif()
endforeach()
find_package(JNI REQUIRED COMPONENTS JVM)
add_library(dep::jni INTERFACE IMPORTED GLOBAL)
target_include_directories(dep::jni INTERFACE ${JNI_INCLUDE_DIRS})
add_library(dep::jvm INTERFACE IMPORTED GLOBAL)
target_link_libraries(dep::jvm INTERFACE ${JAVA_JVM_LIBRARY})
# Only javac, found beside the JDK's headers: FindJava would run `java -version`
# on every configure, and each JVM start leaves /tmp/hsperfdata_<user> behind.
find_program(Java_JAVAC_EXECUTABLE javac HINTS "${JAVA_HOME}/bin")

if(VELMORA_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(VELMORA_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
