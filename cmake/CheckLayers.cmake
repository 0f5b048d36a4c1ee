# The layer table of docs/architecture.md, checked against every #include of
# the layers' sources. The build runs it before compiling (CMakeLists.txt:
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

# The engine in three tiers: what everything rests on, drawing, and the nodes.
velmora_layer_unit(engine/base
  FOLDERS engine/base engine/math engine/files engine/image engine/events engine/platform
          engine/audio engine/input engine/scheduler
  LIBRARIES ${engine_libraries})
velmora_layer_unit(engine/drawing FOLDERS engine/render engine/texture
  USES engine/base LIBRARIES ${engine_libraries})
velmora_layer_unit(engine/nodes FOLDERS engine
  USES engine/base engine/drawing LIBRARIES ${engine_libraries})
velmora_layer_unit(skeleton FOLDERS engine/skeleton
  USES engine/base engine/drawing LIBRARIES cJSON)
velmora_layer_unit(platform FOLDERS platform
  USES engine/base engine/drawing engine/nodes LIBRARIES SDL2)
# The toolkit's core, then its parts over it; layouts build every kind of node.
velmora_layer_unit(toolkit FOLDERS toolkit
  USES engine/base engine/drawing engine/nodes skeleton LIBRARIES cJSON JNI)
foreach(part paint widgets skeleton)
  velmora_layer_unit(toolkit/${part} FOLDERS toolkit/${part}
    USES toolkit engine/base engine/drawing engine/nodes skeleton LIBRARIES cJSON)
endforeach()
velmora_layer_unit(toolkit/layout FOLDERS toolkit/layout
  USES toolkit toolkit/paint toolkit/widgets toolkit/skeleton engine/base engine/drawing engine/nodes skeleton
  LIBRARIES cJSON)
velmora_layer_unit(ui FOLDERS ui USES ${toolkit_units} engine/base engine/drawing engine/nodes)
# The scenes: what every room shares, the street with the duty system every
# room reports to, then the rooms, which never include each other.
set(ui_and_below ui ${toolkit_units} engine/base engine/drawing engine/nodes)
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

function(velmora_check_layers root out_errors out_count)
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
  set(count 0)
  foreach(file IN LISTS files)
    velmora_unit_of("${file}" unit)
    file(STRINGS "${root}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(kind "${CMAKE_MATCH_1}")
      set(name "${CMAKE_MATCH_2}")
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
        endif()
      else()
        velmora_library_of("${name}" library)
        if(library AND NOT library IN_LIST VELMORA_UNIT_${unit}_LIBRARIES)
          set(problem "<${name}> is ${library}'s, which ${unit} may not use")
        endif()
      endif()
      if(problem)
        list(APPEND errors "${file}: ${problem}")
        math(EXPR count "${count} + 1")
      endif()
    endforeach()
  endforeach()
  set(${out_errors} "${errors}" PARENT_SCOPE)
  set(${out_count} ${count} PARENT_SCOPE)
endfunction()

if(NOT VELMORA_ROOT)
  message(FATAL_ERROR "CheckLayers: pass -DVELMORA_ROOT=<source folder>")
endif()
velmora_check_layers("${VELMORA_ROOT}" errors count)
if(count GREATER 0)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "${count} include(s) break the layer table of docs/architecture.md:\n  ${text}")
endif()
if(VELMORA_STAMP)
  file(TOUCH "${VELMORA_STAMP}")
endif()
