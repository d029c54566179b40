// Export macro of the standard bindings library.
#pragma once

#if defined(_WIN32)
#if defined(KESTRO_STD_EXPORTS)
#define KESTRO_STD_EXPORT __declspec(dllexport)
#else
#define KESTRO_STD_EXPORT __declspec(dllimport)
#endif
#else
#define KESTRO_STD_EXPORT __attribute__((visibility("default")))
#endif
