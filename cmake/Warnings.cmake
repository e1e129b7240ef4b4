# Strict warnings for the project's own targets.
function(parkloop_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # g++ 12 reports false -Wrestrict overlaps inside std::string at -O2/-O3 (GCC bug 105329).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# Adds every .cpp below DIR (recursively) to TARGET, except those below the folders of DIR named
# after EXCLUDE. New files are picked up at the next build.
function(parkloop_sources target dir)
  cmake_parse_arguments(PARSE_ARGV 2 _arg "" "" "EXCLUDE")
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  foreach(_folder IN LISTS _arg_EXCLUDE)
    list(FILTER _srcs EXCLUDE REGEX "^${dir}/${_folder}/")
  endforeach()
  target_sources(${target} PRIVATE ${_srcs})
endfunction()

# libFuzzer's coverage for a library or fuzz target of a -DPARKLOOP_FUZZ=ON build. The tests are left
# out: clang 14 cannot emit coverage tables for some coroutine frames they use.
function(parkloop_fuzz_coverage target)
  if(PARKLOOP_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()
