// Export macro of the framework core library. Symbols are hidden by default; what the
// core offers to its users is marked with KESTRO_CORE_EXPORT, the way a Windows DLL
// marks its exports.
#pragma once

#if defined(_WIN32)
#if defined(KESTRO_CORE_EXPORTS)
#define KESTRO_CORE_EXPORT __declspec(dllexport)
#else
#define KESTRO_CORE_EXPORT __declspec(dllimport)
#endif
#else
#define KESTRO_CORE_EXPORT __attribute__((visibility("default")))
#endif
