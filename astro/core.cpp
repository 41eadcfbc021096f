// Compiled once per library build: with ASTRO_SOFTWARE_REAL defined it
// instantiates the arithmetic over SoftReal (and is compiled without the
// floating-point unit), otherwise over double.
#include "astro/core_impl.h"

namespace astro {
#ifdef ASTRO_SOFTWARE_REAL
template struct Core<SoftReal>;
#else
template struct Core<double>;
#endif
}  // namespace astro
