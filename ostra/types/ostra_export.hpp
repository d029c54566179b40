// Export macro of the bindings library.
#pragma once

#if defined(_WIN32)
#if defined(OSTRA_BINDINGS_EXPORTS)
#define OSTRA_EXPORT __declspec(dllexport)
#else
#define OSTRA_EXPORT __declspec(dllimport)
#endif
#else
#define OSTRA_EXPORT __attribute__((visibility("default")))
#endif
