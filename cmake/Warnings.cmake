# One list of warning flags for every target of the project.
add_library(ostra_warnings INTERFACE)
target_compile_options(ostra_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
  -Wcast-align -Wformat=2
  $<$<BOOL:${OSTRA_WERROR}>:-Werror>)

# The libraries' own sources. What they keep for the process is never destroyed
# (<kestro/no_destructor.hpp>): hosts' static and thread-local objects are destroyed after
# ours and still call in from their destructors. Clang names every static that would be
# destroyed at exit; the ThreadSanitizer build (clang, warnings as errors) fails on one.
add_library(ostra_library_warnings INTERFACE)
target_link_libraries(ostra_library_warnings INTERFACE ostra_warnings)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(ostra_library_warnings INTERFACE -Wexit-time-destructors)
endif()
