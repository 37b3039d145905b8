// Compile-time checks of the scalar widths the file formats and renderer rely on.
#include "base/Qe_Types.h"

static_assert(sizeof(Qe_Int) == 4 && sizeof(Qe_UInt) == 4, "32-bit integers");
static_assert(sizeof(Qe_Fixed) == 4, "16.16 fixed point is 32 bits");
static_assert(sizeof(Qe_Value) == 4, "coordinates are 32-bit floats");
static_assert(sizeof(Qe_UTF16) == 2, "UTF-16 code units");
