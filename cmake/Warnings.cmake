# Strict warnings for every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wold-style-cast
                    -Woverloaded-virtual -Wcast-align -Wnull-dereference)
if(NUBO_WERROR)
  add_compile_options(-Werror)
endif()
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
if(NUBO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(NUBO_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Every library carries the fuzzer's coverage and the sanitizers, so that a target that runs the
  # whole program sees inside it.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
