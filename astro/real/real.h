// The two Real types of the astronomy library and the few operations the
// algorithms need beyond + - * / and comparisons. ASTRO87 computes with
// double, ASTROSW with SoftReal; the algorithms are templates over Real and
// never touch double directly, so both builds run the same steps. ASTROSW
// runs most of them in SoftReal's unpacked form (UnpackedSoftReal), which the
// operations here take too.
//
// Both builds must give bit-identical results, so every operation here is
// correctly rounded (or exact) in both, and conversions to integers are
// defined for every input, NaN and out-of-range values included.
#ifndef ORBICULA_ASTRO_REAL_REAL_H
#define ORBICULA_ASTRO_REAL_REAL_H

#include <cstdint>

#include "astro/real/softreal.h"

namespace astro {

// Integer -> Real (exact for every 32-bit value).
template <class R> R FromInt32(int32_t v);
template <> inline double FromInt32<double>(int32_t v) { return static_cast<double>(v); }
template <> inline SoftReal FromInt32<SoftReal>(int32_t v) { return SoftReal::FromInt32(v); }
template <> inline UnpackedSoftReal FromInt32<UnpackedSoftReal>(int32_t v) {
  return UnpackedSoftReal::FromInt32(v);
}

// Integer part toward zero as a 32-bit integer. NaN and values outside the
// 32-bit range give INT32_MIN, as the x86 conversion instruction does, so the
// result is defined and the same in both builds.
inline int32_t TruncToInt32(double x) {
  if (!(x > -2147483649.0 && x < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(x);
}
inline int32_t TruncToInt32(SoftReal x) { return x.TruncToInt32(); }

// Integer part toward zero as a Real (exact; NaN and infinities pass through).
inline double TruncReal(double x) {
  if (x != x) return x + x;  // a signalling NaN comes back quieted, as in SoftReal
  return __builtin_trunc(x);
}
inline SoftReal TruncReal(SoftReal x) { return x.Trunc(); }

// (x + 1.5 * 2^52) - 1.5 * 2^52: the nearest integer to x (ties to even) for
// |x| < 2^51, +0 when that is zero. SoftReal does it in one step.
inline double RoundViaMagicConstant(double x) { return (x + 0x1.8p52) - 0x1.8p52; }
inline SoftReal RoundViaMagicConstant(SoftReal x) { return x.RoundViaMagicConstant(); }

// Correctly rounded square root.
inline double SqrtOp(double x) { return __builtin_sqrt(x); }
inline SoftReal SqrtOp(SoftReal x) { return x.Sqrt(); }
inline UnpackedSoftReal SqrtOp(UnpackedSoftReal x) { return x.Sqrt(); }

// a * b and a - b where the caller has shown that nothing is rounded: the
// operations themselves for double and SoftReal; SoftReal's unpacked form
// has its own, without the rounding step.
template <class R> [[gnu::always_inline]] inline R ExactProduct(R a, R b) { return a * b; }
template <class R> [[gnu::always_inline]] inline R ExactDifference(R a, R b) { return a - b; }

// Absolute value (clears the sign bit).
inline double Abs(double x) { return __builtin_fabs(x); }
inline SoftReal Abs(SoftReal x) { return x.Abs(); }

}  // namespace astro

#endif
