# Link-time optimisation for the shipped game and the benchmarks of a g++ Release build. The libraries'
# objects carry both the optimiser's intermediate form and ordinary machine code ("fat" objects): the
# game and the benchmarks link through the optimiser, while the test programs and tools link the
# ordinary code as before, so their links do not optimise the whole game again.
# Off by default: it takes a few per cent off the game's frame and makes every change to a library
# relink the game and each benchmark through the optimiser; a build one ships turns it on.
option(PARKLOOP_LTO "Link the game and the benchmarks with link-time optimisation (g++ Release builds)" OFF)
set(PARKLOOP_LTO_ACTIVE OFF)
if(PARKLOOP_LTO AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE STREQUAL "Release"
   AND NOT PARKLOOP_SANITIZE AND NOT PARKLOOP_FUZZ)
  set(PARKLOOP_LTO_ACTIVE ON)
  # The linker would optimise any program whose objects carry the intermediate form: the programs not
  # marked by parkloop_lto_program say no (a -fno-lto anywhere on a link line turns it off).
  add_link_options("$<$<NOT:$<BOOL:$<TARGET_PROPERTY:PARKLOOP_LTO_PROGRAM>>>:-fno-lto>")
endif()
# The optimiser's jobs per link; the builds keep to four jobs on a shared machine.
set(PARKLOOP_LTO_JOBS 4 CACHE STRING "Parallel jobs of one link-time optimised link")

# Libraries whose objects the optimised programs read.
function(parkloop_lto_objects)
  if(PARKLOOP_LTO_ACTIVE)
    foreach(target IN LISTS ARGN)
      target_compile_options(${target} PRIVATE -flto=${PARKLOOP_LTO_JOBS} -ffat-lto-objects)
    endforeach()
  endif()
endfunction()

# Programs linked through the optimiser.
function(parkloop_lto_program target)
  if(PARKLOOP_LTO_ACTIVE)
    set_target_properties(${target} PROPERTIES PARKLOOP_LTO_PROGRAM ON)
    target_compile_options(${target} PRIVATE -flto=${PARKLOOP_LTO_JOBS})
    target_link_options(${target} PRIVATE -flto=${PARKLOOP_LTO_JOBS})
    # g++ 12 reports false overflows in std::string's append once it inlines it across files.
    if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_link_options(${target} PRIVATE -Wno-stringop-overflow)
    endif()
  endif()
endfunction()
