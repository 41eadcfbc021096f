// Compiled with -mgeneral-regs-only (see CMakeLists.txt): the SoftReal
// instantiations of Sin, Cos, SinCos, ArcTan and Sqrt must build without the FPU or
// vector registers, as the software build's core does. Nothing links this.
#include "astro/real/realmath.h"

namespace astro {

template SoftReal Sin<SoftReal>(SoftReal);
template SoftReal Cos<SoftReal>(SoftReal);
template SinCosPair<SoftReal> SinCos<SoftReal>(SoftReal);
template SoftReal ArcTan<SoftReal>(SoftReal);
template SoftReal Sqrt<SoftReal>(SoftReal);

}  // namespace astro
