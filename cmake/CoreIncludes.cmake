# Fails when a file of the core includes what the layers forbid:
#  - every core file (app/ monitor/ ui/ log/ settings/ controls/) includes only standard C++ headers,
#    other core files, resources/ and the ports (platform/NAME.h, never platform/linux|qt|sim|draw/);
#  - a pure file (PURE: the pure library's sources, comma-separated, and their headers) includes only
#    standard C++ headers, other pure files, resources/ and the value headers of platform/.
# Usage: cmake -DROOT=DIR -DPURE=a.cpp,b.cpp -P CoreIncludes.cmake
cmake_minimum_required(VERSION 3.25)

set(standard
    algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes climits
    cmath compare complex concepts cstddef cstdint cstdio cstdlib cstring ctime deque exception
    functional initializer_list iterator limits list map memory new numbers numeric optional queue
    random ranges ratio set span stack stdexcept string string_view system_error tuple type_traits
    typeindex typeinfo unordered_map unordered_set utility variant vector version)
set(core_folders app monitor ui log settings controls)
set(value_headers platform/Geometry.h platform/LittleEndian.h)
set(pure_headers ui/RectMath.h)

string(REPLACE "," ";" pure_sources "${PURE}")
set(pure_files)
foreach(source IN LISTS pure_sources)
  file(RELATIVE_PATH source "${ROOT}" "${source}")
  string(REGEX REPLACE "\\.cpp$" ".h" header "${source}")
  list(APPEND pure_files "${source}" "${header}")
endforeach()
list(APPEND pure_files ${pure_headers})

set(faults 0)
foreach(folder IN LISTS core_folders)
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    list(FIND pure_files "${file}" pure)
    file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "<([^>]+)>")
        list(FIND standard "${CMAKE_MATCH_1}" known)
        if(known EQUAL -1)
          message("${file}: <${CMAKE_MATCH_1}> is not a standard C++ header")
          math(EXPR faults "${faults} + 1")
        endif()
      elseif(line MATCHES "\"([^\"]+)\"")
        set(target "${CMAKE_MATCH_1}")
        if(pure GREATER -1)
          list(FIND pure_files "${target}" other_pure)
          list(FIND value_headers "${target}" value)
          if(other_pure EQUAL -1 AND value EQUAL -1 AND NOT target MATCHES "^resources/")
            message("${file}: \"${target}\" is not pure; the pure library reaches no port")
            math(EXPR faults "${faults} + 1")
          endif()
        elseif(NOT target MATCHES "^(app|monitor|ui|log|settings|controls|resources)/" AND
               NOT target MATCHES "^platform/[^/]+\\.h$")
          message("${file}: \"${target}\" is behind the ports")
          math(EXPR faults "${faults} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} forbidden include(s) in the core")
endif()
