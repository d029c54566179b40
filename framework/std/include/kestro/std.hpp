// Everything the standard bindings stand-in offers.
#pragma once

#include <kestro/core.hpp>
#include <kestro/std/conversion.hpp>
#include <kestro/std/definitions.hpp>
#include <kestro/std/std_export.hpp>
#include <kestro/std/types.hpp>
