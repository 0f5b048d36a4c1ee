# The layer table of docs/architecture.md, checked against every #include of
# the layers' sources and of the tests, benchmarks and fuzz targets (which
# may include only what they link), and against circles of includes between
# the folders of one tier. The build runs it before compiling (CMakeLists.txt:
# target layer_check); run it by hand with
#   cmake -DVELMORA_ROOT=<source folder> -P cmake/CheckLayers.cmake
# Any include the table does not allow fails with the file, the header and the
# rule it breaks. Project headers are included by their path from the source
# root ("engine/base/Log.h"); system headers of the libraries below are told
# apart by name, every other <...> header is the C++ or C library's.
cmake_minimum_required(VERSION 3.25)

# ---- The table --------------------------------------------------------------
# velmora_layer_unit(NAME FOLDERS folder-or-file... [USES unit...] [LIBRARIES library...])
# A file belongs to the unit with the longest folder that contains it. A unit
# may include itself, the units it USES and the headers of its LIBRARIES.
macro(velmora_layer_unit name)
  cmake_parse_arguments(U "" "" "FOLDERS;USES;LIBRARIES" ${ARGN})
  list(APPEND VELMORA_UNITS ${name})
  set(VELMORA_UNIT_${name}_FOLDERS ${U_FOLDERS})
  set(VELMORA_UNIT_${name}_USES ${name} ${U_USES})
  set(VELMORA_UNIT_${name}_LIBRARIES ${U_LIBRARIES})
endmacro()

set(VELMORA_UNITS "")
set(engine_libraries GLES2 libpng libjpeg FreeType libplist zlib cJSON)
set(toolkit_units toolkit toolkit/paint toolkit/widgets toolkit/skeleton toolkit/layout)

# The engine in tiers: what everything rests on; the GL objects and the
# renderer; the texture cache; the scene graph with the action base and
# manager; the nodes and actions over it.
set(engine_units engine/base engine/render engine/texture engine/scene engine/nodes)
velmora_layer_unit(engine/base
  FOLDERS engine/base engine/math engine/files engine/image engine/events engine/platform
          engine/audio engine/input engine/scheduler
  LIBRARIES ${engine_libraries})
velmora_layer_unit(engine/render FOLDERS engine/render USES engine/base LIBRARIES ${engine_libraries})
velmora_layer_unit(engine/texture FOLDERS engine/texture
  USES engine/base engine/render LIBRARIES ${engine_libraries})
velmora_layer_unit(engine/scene FOLDERS engine/scene
  USES engine/base engine/render engine/texture LIBRARIES ${engine_libraries})
velmora_layer_unit(engine/nodes FOLDERS engine
  USES engine/base engine/render engine/texture engine/scene LIBRARIES ${engine_libraries})
velmora_layer_unit(skeleton FOLDERS engine/skeleton
  USES engine/base engine/render engine/texture LIBRARIES cJSON)
velmora_layer_unit(platform FOLDERS platform USES ${engine_units} LIBRARIES SDL2)
# The toolkit's core, then its parts over it; layouts build every kind of node.
velmora_layer_unit(toolkit FOLDERS toolkit USES ${engine_units} skeleton LIBRARIES cJSON JNI)
foreach(part paint widgets skeleton)
  velmora_layer_unit(toolkit/${part} FOLDERS toolkit/${part}
    USES toolkit ${engine_units} skeleton LIBRARIES cJSON)
endforeach()
velmora_layer_unit(toolkit/layout FOLDERS toolkit/layout
  USES toolkit toolkit/paint toolkit/widgets toolkit/skeleton ${engine_units} skeleton
  LIBRARIES cJSON)
velmora_layer_unit(ui FOLDERS ui USES ${toolkit_units} ${engine_units})
# The scenes: what every room shares, the street with the duty system every
# room reports to, then the rooms, which never include each other.
set(ui_and_below ui ${toolkit_units} ${engine_units})
velmora_layer_unit(scenes/common FOLDERS scenes/common USES ${ui_and_below})
velmora_layer_unit(scenes/street FOLDERS scenes/street USES scenes/common ${ui_and_below})
set(scene_units scenes/common scenes/street)
foreach(room salon show games)
  velmora_layer_unit(scenes/${room} FOLDERS scenes/${room} USES scenes/street scenes/common ${ui_and_below})
  list(APPEND scene_units scenes/${room})
endforeach()
# A new folder of rooms stands where the rooms do.
velmora_layer_unit(scenes FOLDERS scenes USES scenes/street scenes/common ${ui_and_below})
list(APPEND scene_units scenes)
velmora_layer_unit(app FOLDERS app USES ${scene_units} ${ui_and_below})
# The desktop executable puts the application into the host.
velmora_layer_unit(velmora FOLDERS platform/main.cpp USES app platform ${scene_units} ${ui_and_below})

# The libraries' headers, by the name inside <...>.
set(VELMORA_LIBRARY_SDL2 "^(SDL2/|SDL[._])")
set(VELMORA_LIBRARY_EGL "^(EGL|KHR)/")
set(VELMORA_LIBRARY_GLES2 "^(GLES[23]?|GL)/")
set(VELMORA_LIBRARY_libpng "^(png|pngconf)\\.h$")
set(VELMORA_LIBRARY_libjpeg "^(jpeglib|jerror|jconfig|jmorecfg|turbojpeg)\\.h$")
set(VELMORA_LIBRARY_FreeType "^(ft2build\\.h$|freetype/)")
set(VELMORA_LIBRARY_libplist "^plist/")
set(VELMORA_LIBRARY_zlib "^(zlib|zconf)\\.h$")
set(VELMORA_LIBRARY_cJSON "^(cjson/|cJSON\\.h$)")
set(VELMORA_LIBRARY_JNI "^jni(_md)?\\.h$")
set(VELMORA_LIBRARY_GoogleTest "^(gtest|gmock|benchmark)/")
set(VELMORA_LIBRARIES SDL2 EGL GLES2 libpng libjpeg FreeType libplist zlib cJSON JNI GoogleTest)

# ---- The tests, benchmarks and fuzz targets ---------------------------------
# A test folder mirrors the layer it tests (cmake/TestLayer.cmake) and links
# that layer, the layers below it and the test support; its extra.cmake may
# link more. The benchmarks and fuzz targets link what their CMakeLists.txt
# says. Each may include only what it links: the layers', their libraries'
# and GoogleTest's headers, its own folder's, and tests/support (which links
# the platform and the engine).
include("${CMAKE_CURRENT_LIST_DIR}/TestLayer.cmake")
set(VELMORA_LAYER_engine_BELOW engine)
set(VELMORA_LAYER_skeleton_BELOW skeleton engine)
set(VELMORA_LAYER_platform_BELOW platform engine)
set(VELMORA_LAYER_toolkit_BELOW toolkit skeleton engine)
set(VELMORA_LAYER_ui_BELOW ui toolkit skeleton engine)
set(VELMORA_LAYER_scenes_BELOW scenes ui toolkit skeleton engine)
set(VELMORA_LAYER_app_BELOW app scenes ui toolkit skeleton engine)
set(VELMORA_LAYERS engine skeleton platform toolkit ui scenes app)

# ---- The check --------------------------------------------------------------
# The unit of a project path (empty when no unit's folder holds it).
function(velmora_unit_of path out)
  set(best "")
  set(best_length 0)
  foreach(unit IN LISTS VELMORA_UNITS)
    foreach(folder IN LISTS VELMORA_UNIT_${unit}_FOLDERS)
      string(LENGTH "${folder}" length)
      if(length GREATER best_length AND (path STREQUAL folder OR path MATCHES "^${folder}/"))
        set(best "${unit}")
        set(best_length ${length})
      endif()
    endforeach()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The layer (library) a unit is part of.
function(velmora_layer_of_unit unit out)
  string(REGEX REPLACE "/.*" "" layer "${unit}")
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# The library whose header `name` is, or empty for the standard library.
function(velmora_library_of name out)
  set(${out} "" PARENT_SCOPE)
  foreach(library IN LISTS VELMORA_LIBRARIES)
    if(name MATCHES "${VELMORA_LIBRARY_${library}}")
      set(${out} "${library}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# The problem with a <...> include of a unit allowed `libraries`, or empty.
function(velmora_system_include_problem name libraries who out)
  velmora_library_of("${name}" library)
  if(library AND NOT library IN_LIST libraries)
    set(${out} "<${name}> is ${library}'s, which ${who} may not use" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The #include lines of a file as "<name" or "\"name" entries.
function(velmora_includes_of path out)
  file(STRINGS "${path}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(includes "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      list(APPEND includes "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
    endif()
  endforeach()
  set(${out} "${includes}" PARENT_SCOPE)
endfunction()

# Whether folder `to` is reached from folder `from` through the recorded
# includes between folders of one unit (folder_edges_<folder>).
function(velmora_folder_reaches from to out)
  set(seen "${from}")
  set(queue "${from}")
  while(queue)
    list(POP_FRONT queue current)
    foreach(next IN LISTS folder_edges_${current})
      if(next STREQUAL to)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
      if(NOT next IN_LIST seen)
        list(APPEND seen "${next}")
        list(APPEND queue "${next}")
      endif()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(velmora_check_layers root out_errors)
  set(patterns "")
  foreach(unit IN LISTS VELMORA_UNITS)
    foreach(folder IN LISTS VELMORA_UNIT_${unit}_FOLDERS)
      if(folder MATCHES "\\.(h|cpp)$")
        list(APPEND patterns "${root}/${folder}")
      else()
        list(APPEND patterns "${root}/${folder}/*.h" "${root}/${folder}/*.cpp")
      endif()
    endforeach()
  endforeach()
  file(GLOB_RECURSE files RELATIVE "${root}" ${patterns})
  list(REMOVE_DUPLICATES files)
  list(SORT files)
  set(errors "")
  set(folder_pairs "")
  foreach(file IN LISTS files)
    velmora_unit_of("${file}" unit)
    get_filename_component(file_folder "${file}" DIRECTORY)
    velmora_includes_of("${root}/${file}" includes)
    foreach(include IN LISTS includes)
      string(SUBSTRING "${include}" 0 1 kind)
      string(SUBSTRING "${include}" 1 -1 name)
      set(problem "")
      if(kind STREQUAL "\"")
        get_filename_component(folder "${name}" DIRECTORY)
        if(NOT DEFINED unit_of_folder_${folder})
          velmora_unit_of("${name}" unit_of_folder_${folder})
        endif()
        set(target "${unit_of_folder_${folder}}")
        if(target STREQUAL "" OR NOT EXISTS "${root}/${name}")
          set(problem "\"${name}\" is not a header of a layer (include by the path from the source root)")
        elseif(NOT target IN_LIST VELMORA_UNIT_${unit}_USES)
          set(problem "\"${name}\" belongs to ${target}, which ${unit} may not include")
        elseif(target STREQUAL unit AND NOT folder STREQUAL file_folder)
          # Folders of one tier may include each other, but never in a circle.
          if(NOT "${file_folder}>${folder}" IN_LIST folder_pairs)
            list(APPEND folder_pairs "${file_folder}>${folder}")
            list(APPEND folder_edges_${file_folder} "${folder}")
            set(folder_example_${file_folder}>${folder} "${file}: \"${name}\"")
            set(folder_unit_${file_folder} "${unit}")
          endif()
        endif()
      else()
        velmora_system_include_problem("${name}" "${VELMORA_UNIT_${unit}_LIBRARIES}" "${unit}" problem)
      endif()
      if(problem)
        list(APPEND errors "${file}: ${problem}")
      endif()
    endforeach()
  endforeach()
  foreach(pair IN LISTS folder_pairs)
    string(REPLACE ">" ";" ends "${pair}")
    list(GET ends 0 from)
    list(GET ends 1 to)
    velmora_folder_reaches("${to}" "${from}" cycle)
    if(cycle)
      list(APPEND errors
           "${folder_example_${pair}} closes a circle of includes between folders of ${folder_unit_${from}} (${to} leads back to ${from})")
    endif()
  endforeach()
  set(${out_errors} "${errors}" PARENT_SCOPE)
endfunction()

# The layers a CMake file links with target_link_libraries (other words, such
# as GTest::gtest_main or benchmark::benchmark, are not layers).
function(velmora_linked_layers cmake_file out)
  set(layers "")
  if(EXISTS "${cmake_file}")
    file(READ "${cmake_file}" text)
    string(REGEX MATCHALL "target_link_libraries\\([^)]*\\)" calls "${text}")
    foreach(call IN LISTS calls)
      string(REGEX MATCHALL "[A-Za-z_:]+" words "${call}")
      foreach(word IN LISTS words)
        if(word IN_LIST VELMORA_LAYERS)
          list(APPEND layers ${VELMORA_LAYER_${word}_BELOW})
        endif()
      endforeach()
    endforeach()
  endif()
  list(REMOVE_DUPLICATES layers)
  set(${out} "${layers}" PARENT_SCOPE)
endfunction()

# The libraries the units of `layers` may use, and GoogleTest.
function(velmora_libraries_of_layers layers out)
  set(libraries GoogleTest)
  foreach(unit IN LISTS VELMORA_UNITS)
    velmora_layer_of_unit("${unit}" layer)
    if(layer IN_LIST layers)
      list(APPEND libraries ${VELMORA_UNIT_${unit}_LIBRARIES})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES libraries)
  set(${out} "${libraries}" PARENT_SCOPE)
endfunction()

# The test folder (below tests/) of a path in tests/, "support" for the support
# library; empty outside tests/.
function(velmora_test_folder_of path out)
  if(path MATCHES "^tests/support(/|$)")
    set(${out} support PARENT_SCOPE)
  elseif(path MATCHES "^tests/(.+)/[^/]+$")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# What the files of a test folder, tests/support, bench or fuzz may include:
# <prefix>_LAYERS, <prefix>_LIBRARIES, <prefix>_WHO.
macro(velmora_allowed_for group root prefix)
  if("${group}" STREQUAL "support")
    set(${prefix}_LAYERS platform engine)
    set(${prefix}_WHO "tests/support")
  elseif("${group}" MATCHES "^(bench|fuzz)$")
    velmora_linked_layers("${root}/${group}/CMakeLists.txt" ${prefix}_LAYERS)
    list(JOIN ${prefix}_LAYERS ", " _linked)
    set(${prefix}_WHO "${group}/ (linking ${_linked})")
  else()
    velmora_test_layer("${group}" _layer)
    velmora_linked_layers("${root}/tests/${group}/extra.cmake" _extra)
    set(${prefix}_LAYERS ${VELMORA_LAYER_${_layer}_BELOW} ${_extra})
    list(REMOVE_DUPLICATES ${prefix}_LAYERS)
    set(${prefix}_WHO "a test of ${_layer} (tests/${group})")
  endif()
  velmora_libraries_of_layers("${${prefix}_LAYERS}" ${prefix}_LIBRARIES)
endmacro()

function(velmora_check_tests root out_errors)
  file(GLOB_RECURSE files RELATIVE "${root}"
       "${root}/tests/*.h" "${root}/tests/*.cpp" "${root}/bench/*.h" "${root}/bench/*.cpp"
       "${root}/fuzz/*.h" "${root}/fuzz/*.cpp")
  list(FILTER files EXCLUDE REGEX "^tests/fixtures/")
  list(SORT files)
  set(errors "")
  foreach(file IN LISTS files)
    get_filename_component(file_folder "${file}" DIRECTORY)
    if(file MATCHES "^(bench|fuzz)/")
      set(group "${CMAKE_MATCH_1}")
    else()
      velmora_test_folder_of("${file}" group)
    endif()
    if(NOT DEFINED allowed_${group}_WHO)
      velmora_allowed_for("${group}" "${root}" allowed_${group})
    endif()
    set(who "${allowed_${group}_WHO}")
    velmora_includes_of("${root}/${file}" includes)
    foreach(include IN LISTS includes)
      string(SUBSTRING "${include}" 0 1 kind)
      string(SUBSTRING "${include}" 1 -1 name)
      set(problem "")
      if(kind STREQUAL "<")
        velmora_system_include_problem("${name}" "${allowed_${group}_LIBRARIES}" "${who}" problem)
      elseif(EXISTS "${root}/${file_folder}/${name}")
        # Beside the file (or below it); a way out of its folder hides what it reaches.
        get_filename_component(target "/${file_folder}/${name}" ABSOLUTE BASE_DIR "/")
        if(NOT target MATCHES "^/${file_folder}/")
          set(problem "\"${name}\" lies outside ${file_folder} (include it by its path)")
        endif()
      elseif(file MATCHES "^tests/" AND EXISTS "${root}/tests/${name}")
        velmora_test_folder_of("tests/${name}" target_group)
        if(NOT target_group STREQUAL "support")
          velmora_test_layer("${target_group}" target_layer)
          if(NOT target_layer IN_LIST allowed_${group}_LAYERS)
            set(problem "\"${name}\" is a header of the tests of ${target_layer}, which ${who} may not include")
          endif()
        endif()
      elseif(name MATCHES "^(tests|bench|fuzz)/")
        set(problem "\"${name}\": test headers go by their path from tests/ (or beside the file)")
      elseif(NOT EXISTS "${root}/${name}")
        set(problem "\"${name}\" is not a header of a layer, of tests/ or beside the file")
      else()
        velmora_unit_of("${name}" target)
        velmora_layer_of_unit("${target}" target_layer)
        if(target STREQUAL "" OR NOT target_layer IN_LIST allowed_${group}_LAYERS)
          if(target STREQUAL "")
            set(target_layer "no layer")
          endif()
          set(problem "\"${name}\" belongs to ${target_layer}, which ${who} may not include")
        endif()
      endif()
      if(problem)
        list(APPEND errors "${file}: ${problem}")
      endif()
    endforeach()
  endforeach()
  set(${out_errors} "${errors}" PARENT_SCOPE)
endfunction()

if(NOT VELMORA_ROOT)
  message(FATAL_ERROR "CheckLayers: pass -DVELMORA_ROOT=<source folder>")
endif()
get_filename_component(VELMORA_ROOT "${VELMORA_ROOT}" ABSOLUTE)
velmora_check_layers("${VELMORA_ROOT}" errors)
velmora_check_tests("${VELMORA_ROOT}" test_errors)
list(APPEND errors ${test_errors})
list(LENGTH errors count)
if(count GREATER 0)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "${count} include(s) break the layer table of docs/architecture.md:\n  ${text}")
endif()
if(VELMORA_STAMP)
  file(TOUCH "${VELMORA_STAMP}")
endif()
