// What the topic sources of the library's arithmetic share. Included only by
// them (day_numbers.cpp, ephemeris_time.cpp, ...).
//
// Every step is written in the order the formulas give it, with no
// reassociation, so that the double and SoftReal builds, both correctly
// rounded, produce the same bits. Integer parts are truncations toward zero.
// Sums of integer parts are formed as integers before they become reals.
// 32-bit and 16-bit integer results wrap (modular conversion), so
// out-of-range arguments give meaningless numbers rather than undefined
// behaviour.
#ifndef ORBICULA_ASTRO_CORE_DETAIL_H
#define ORBICULA_ASTRO_CORE_DETAIL_H

#include <cstdint>
#include <type_traits>

#include "astro/real/real.h"
#include "astro/real/realmath.h"

namespace astro::detail {

// The Real of the build a source is compiled for: each topic source is
// compiled once per build and instantiates its topic with this type.
#ifdef ASTRO_SOFTWARE_REAL
using BuildReal = SoftReal;
#else
using BuildReal = double;
#endif

// 32-bit results of integer arithmetic, wrapping instead of overflowing.
constexpr int32_t W32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
constexpr int16_t W16(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

template <class R> inline R I(int32_t v) { return FromInt32<R>(v); }

// The form a formula runs in: R itself, or R's unpacked form where R has
// one. The unpacked form rounds every step as R does, without packing each
// intermediate; it holds only normal values and zeros, and anything else
// spoils the result. The formulas are written once as templates over the
// form; a build that has the unpacked form runs them in it and, where a
// result comes out spoilt (not normal), runs them again over R itself.
template <class R> struct EvaluationOf { using type = R; };
template <realmath_detail::HasUnpacked R> struct EvaluationOf<R> { using type = typename R::Unpacked; };
template <class R> using Evaluation = typename EvaluationOf<R>::type;

template <class E, class R> [[gnu::always_inline]] inline E Enter(R x) {
  if constexpr (std::is_same_v<E, R>) return x;
  else return E::FromReal(x);
}
// Runs the steps over R itself where the unpacked form gave up: kept out of
// line, so that the rare case neither slows nor bloats the common one.
template <class Steps> [[gnu::noinline]] auto Packed(Steps steps) { return steps(); }

// True, with the value in r, if x is a normal value (always, for R itself).
template <class R, class E> [[gnu::always_inline]] inline bool Leave(E x, R& r) {
  if constexpr (std::is_same_v<E, R>) {
    r = x;
    return true;
  } else {
    if (!x.IsNormal()) [[unlikely]]
      return false;
    r = x.ToReal();
    return true;
  }
}

// Angles are in degrees and become radians through this factor, with exactly
// these digits; ArcTan results come back through the second one.
template <class R> inline R SinDeg(R a) { return Sin(a * R(0.0174532925)); }
template <class R> inline R CosDeg(R a) { return Cos(a * R(0.0174532925)); }
// Both of one angle from one reduction: the bits of SinDeg and CosDeg.
template <class R> inline SinCosPair<R> SinCosDeg(R a) { return SinCos(a * R(0.0174532925)); }
template <class R> inline R ArcTanDeg(R x) { return ArcTan(x) * R(57.2957795785523); }
template <class R> inline R ArcSinDeg(R x) { return ArcTanDeg(x / Sqrt(R(1.0) - x * x)); }
template <class R> inline R ArcCosDeg(R x) {
  R a = ArcTanDeg(Sqrt(R(1.0) - x * x) / x);
  if (a < R(0.0)) a = a + R(180.0);
  return a;
}

// Nearest integer; only used where the value is within a rounding error of one.
template <class R> inline int32_t RoundToInt32(R x) {
  return x < R(0.0) ? TruncToInt32(x - R(0.5)) : TruncToInt32(x + R(0.5));
}

}  // namespace astro::detail

#endif
