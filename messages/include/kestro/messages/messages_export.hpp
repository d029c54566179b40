// Export macro of the message records and the format engine. They are compiled once
// into a static library: the bindings export them, the core keeps a hidden copy.
#pragma once

#if defined(_WIN32)
#define OSTRA_MESSAGES_EXPORT
#else
#define OSTRA_MESSAGES_EXPORT __attribute__((visibility("default")))
#endif
