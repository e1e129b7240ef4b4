# Strict warnings for the project's own targets.
function(parkloop_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# Adds every .cpp below DIR (recursively) to TARGET. New files are picked up at the next build.
function(parkloop_sources target dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  target_sources(${target} PRIVATE ${_srcs})
endfunction()
