// Compiled with -mgeneral-regs-only (see astro/CMakeLists.txt): every
// SoftReal operation must build without the FPU or vector registers, as the
// software build's core does. Nothing links this object.
#include "astro/real/real.h"
#include "astro/real/softreal.h"

namespace astro {

SoftReal GroCheckArithmetic(SoftReal a, SoftReal b) {
  SoftReal r = a + b;
  r += a - b;
  r -= a * b;
  r *= a / b;
  r /= -a;
  r = r + SoftReal(0.5) + a.Sqrt() + b.Abs() + a.Trunc() + SoftReal::FromInt32(a.TruncToInt32());
  return r + SqrtOp(b) + Abs(a) + TruncReal(b) + FromInt32<SoftReal>(TruncToInt32(a)) + SoftReal();
}

int GroCheckComparisons(SoftReal a, SoftReal b) {
  return (a == b) + 2 * (a != b) + 4 * (a < b) + 8 * (a <= b) + 16 * (a > b) + 32 * (a >= b);
}

uint64_t GroCheckBits(uint64_t x) { return SoftReal::FromBits(x).Bits(); }

}  // namespace astro
