# One list of warning flags for every target of the project.
add_library(ostra_warnings INTERFACE)
target_compile_options(ostra_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
  -Wcast-align -Wformat=2
  $<$<BOOL:${OSTRA_WERROR}>:-Werror>)
