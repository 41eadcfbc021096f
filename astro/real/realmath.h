// Sin, Cos, ArcTan and Sqrt written once over Real.
//
// Both builds must return the same bits, so these use only operations that
// are correctly rounded (or exact) for double and SoftReal alike: + - * /,
// negation, comparisons and the helpers of real.h. No library maths, no
// fused multiply-add, no look at the representation. Constants are binary64
// literals; tools/realmath_fit.py derives them.
//
// Accuracy: within one unit in the last place of the C library's sin, cos
// and atan, for |x| <= kMaxReducible (Sin, Cos) and for every double
// (ArcTan). Sin and Cos of a larger or infinite argument return NaN, and a
// NaN argument gives NaN.
#ifndef ORBICULA_ASTRO_REAL_REALMATH_H
#define ORBICULA_ASTRO_REAL_REALMATH_H

#include <cstdint>

#include "astro/real/real.h"

namespace astro {

template <class R> R Sqrt(R x) { return SqrtOp(x); }

namespace realmath_detail {

// Largest |x| that the reduction below takes. Up to here the quadrant number
// n fits in 20 bits, so n times each 33-bit piece of pi/2 is exact. The
// library meets angles up to about 26,000 radians; this leaves ample room.
template <class R> constexpr R kMaxReducible() { return R(1647099.0); }

// x - n pi/2 = hi + lo with |hi + lo| <= pi/4 (plus a rounding error), and
// the quadrant n mod 4.
template <class R> struct Reduced {
  R hi;
  R lo;
  int32_t quadrant;
};

// Cody-Waite reduction with pi/2 in three 33-bit pieces and a tail. The
// first step carries 86 bits of pi/2, so its error is about |x| 2^-86; that
// is below 2^-64 of the result unless |result| < |x| 2^-22, when x lies
// close to a multiple of pi/2 and the difference cancels. Only then are the
// second (119 bits, for |result| down to |x| 2^-55) and third (152 bits)
// steps taken. No double in range comes closer than about 2^-61 to a
// multiple of pi/2, so every one is reduced to full precision.
template <class R> [[gnu::always_inline]] inline Reduced<R> ReduceHalfPiSteps(R x) {
  // Nearest integer to x * 2/pi: adding and subtracting 1.5 * 2^52 rounds
  // away the fraction (exact for |x * 2/pi| < 2^51).
  const R n = RoundViaMagicConstant(x * R(0x1.45f306dc9c883p-1));
  // n has at most 20 bits and the piece 33: the product is exact, and so is
  // the difference, x lying within a factor of two of it.
  R r = ExactDifference(x, ExactProduct(n, R(0x1.921fb54400000p0)));
  R w = n * R(0x1.0b4611a626331p-34);
  R hi = r - w;
  const R ax = Abs(x);
  if (Abs(hi) < ax * R(0x1p-22)) {
    R t = r;
    w = n * R(0x1.0b4611a600000p-34);
    r = t - w;
    w = n * R(0x1.3198a2e037073p-69) - ((t - r) - w);
    hi = r - w;
    if (Abs(hi) < ax * R(0x1p-55)) {
      t = r;
      w = n * R(0x1.3198a2e000000p-69);
      r = t - w;
      w = n * R(0x1.b839a252049c1p-104) - ((t - r) - w);
      hi = r - w;
    }
  }
  const R lo = (r - hi) - w;
  return {hi, lo, TruncToInt32(n) & 3};
}

// Out of line for R itself; the unpacked form takes the steps inline, so that
// the parts of its result stay in registers.
template <class R> Reduced<R> ReduceHalfPi(R x) { return ReduceHalfPiSteps(x); }

// sin(x + y) for |x| <= pi/4, |y| tiny against x:
// sin(x) = x + x^3 S(x^2), and sin(x + y) ~ sin(x) + y (1 - x^2 / 2).
template <class R> [[gnu::always_inline]] inline R SinKernelSteps(R x, R y) {
  const R z = x * x;
  const R w = z * z;
  const R r = R(0x1.111111110f730p-7) +
              z * (R(-0x1.a01a019be9217p-13) + z * R(0x1.71de35552b4e5p-19)) +
              z * w * (R(-0x1.ae5e4b83ddd92p-26) + z * R(0x1.5d8b559184426p-33));
  const R v = z * x;
  return x - ((z * (R(0.5) * y - v * r) - y) - v * R(-0x1.5555555555548p-3));
}

// cos(x + y) for |x| <= pi/4: cos(x) = 1 - x^2 / 2 + x^4 C(x^2), and
// cos(x + y) ~ cos(x) - x y. 1 - x^2/2 is formed with its rounding error
// carried along, so the result stays within an ulp near x = pi/4 too.
template <class R> [[gnu::always_inline]] inline R CosKernelSteps(R x, R y) {
  const R z = x * x;
  const R w = z * z;
  const R r = z * (R(0x1.555555555554bp-5) +
                   z * (R(-0x1.6c16c16c15015p-10) + z * R(0x1.a01a019c8f254p-16))) +
              w * w *
                  (R(-0x1.27e4f7f19152dp-22) +
                   z * (R(0x1.1ee9dbcf06a33p-29) + z * R(-0x1.8fa6848ebaf39p-37)));
  const R hz = R(0.5) * z;
  const R one_minus_hz = R(1.0) - hz;
  return one_minus_hz + (((R(1.0) - one_minus_hz) - hz) + (z * r - x * y));
}

// Out of line for R itself; the unpacked form takes the steps inline, as
// with the reduction.
template <class R> R SinKernel(R x, R y) { return SinKernelSteps(x, y); }
template <class R> R CosKernel(R x, R y) { return CosKernelSteps(x, y); }

// NaN for an argument that Sin and Cos do not reduce (NaN stays NaN).
template <class R> R NotReducible(R x) { return (x - x) / (x - x); }

// atan(x) = x - x^3 T(x^2) for |x| <= 7/16; returns x^3 T(x^2) / x = z T(z)
// split in two halves that evaluate side by side.
template <class R> R ArcTanTail(R x) {
  const R z = x * x;
  const R w = z * z;
  const R s1 =
      z * (R(0x1.555555555550bp-2) +
           w * (R(0x1.2492491ff378dp-3) +
                w * (R(0x1.745cdba6e6ff4p-4) +
                     w * (R(0x1.10d6030c71496p-4) +
                          w * (R(0x1.97a0ce6dfed76p-5) + w * R(0x1.0a7fdda256db4p-6))))));
  const R s2 =
      w * (R(-0x1.999999998e7ecp-3) +
           w * (R(-0x1.c71c6fdb322b9p-4) +
                w * (R(-0x1.3b0f2082b7c9fp-4) +
                     w * (R(-0x1.ddddc072bc678p-5) + w * R(-0x1.2b184ef503983p-5)))));
  return s1 + s2;
}

template <class R> struct SinCosPair {
  R sin;
  R cos;
};
// Sin, Cos and SinCos of the reduced angle (x - n pi/2 in the quadrant), for
// the unpacked form: the quadrant picks the kernel, and a sign flip (exact,
// and without a branch) does the rest, so each kernel is laid out once.
// Sin, Cos and SinCos below spell the same switch out for R itself: through
// these helpers the double build's inlining would change, and with it its
// speed.
template <class R> [[gnu::always_inline]] inline R SinOfReduced(const Reduced<R>& a) {
  const R v = (a.quadrant & 1) ? CosKernelSteps(a.hi, a.lo) : SinKernelSteps(a.hi, a.lo);
  return NegatedIf(v, a.quadrant & 2);
}
template <class R> [[gnu::always_inline]] inline R CosOfReduced(const Reduced<R>& a) {
  const R v = (a.quadrant & 1) ? SinKernelSteps(a.hi, a.lo) : CosKernelSteps(a.hi, a.lo);
  return NegatedIf(v, (a.quadrant + 1) & 2);
}
template <class R> [[gnu::always_inline]] inline SinCosPair<R> SinCosOfReduced(const Reduced<R>& a) {
  const R s = SinKernelSteps(a.hi, a.lo);
  const R c = CosKernelSteps(a.hi, a.lo);
  const bool odd = a.quadrant & 1;
  return {NegatedIf(odd ? c : s, a.quadrant & 2), NegatedIf(odd ? s : c, (a.quadrant + 1) & 2)};
}

// A Real type may offer R::Unpacked: the same arithmetic, bit for bit,
// without packing every intermediate, for values that stay normal. The steps
// run in that form first; if the arguments are not normal, or the result
// does not come out normal, they run again over R itself.
template <class R>
concept HasUnpacked = requires { typename R::Unpacked; };

// The unpacked form itself: the functions below take it as well, for the
// formulas that run in it. Whatever SoftReal would not give a normal result
// for comes out spoilt.
template <class R>
concept UnpackedForm = requires { requires R::kUnpackedForm; };

// Sin, Cos and SinCos of an unpacked x with |x| <= kMaxReducible, with the
// steps in the unchecked form where that is safe: for x zero or
// |x| >= 2^-100, every intermediate of the reduction and the kernels is zero
// or lies between about 2^-900 and 2^22. (n is 0 or within 1..2^21, so the
// products with the pieces of pi/2 lie above 2^-104 n; the reduced hi is
// zero or above 2^-100, lo zero or a multiple of a unit above 2^-160; the
// kernels multiply at most a few powers of hi^2 with constants above 2^-37;
// and a sum of such values is zero or a multiple of the unit of its smaller
// term.) A smaller x gives spoilt, and the caller runs the steps over R.
template <class U> [[gnu::always_inline]] inline bool UncheckedIsSafe(U x) {
  return !(Abs(x) < U(0x1p-100)) || x.IsZero();
}
template <class U> [[gnu::always_inline]] inline U SinUnpacked(U x) {
  if (!UncheckedIsSafe(x)) [[unlikely]]
    return U::Spoilt();
  return SinOfReduced(ReduceHalfPiSteps(x.template As<false>())).template As<true>();
}
template <class U> [[gnu::always_inline]] inline U CosUnpacked(U x) {
  if (!UncheckedIsSafe(x)) [[unlikely]]
    return U::Spoilt();
  return CosOfReduced(ReduceHalfPiSteps(x.template As<false>())).template As<true>();
}
template <class U> [[gnu::always_inline]] inline SinCosPair<U> SinCosUnpacked(U x) {
  if (!UncheckedIsSafe(x)) [[unlikely]]
    return {U::Spoilt(), U::Spoilt()};
  const auto u = SinCosOfReduced(ReduceHalfPiSteps(x.template As<false>()));
  return {u.sin.template As<true>(), u.cos.template As<true>()};
}

// True with the result in r if the unpacked form gave a normal one.
template <class R, class Steps, class... Args> bool TryUnpacked(R& r, Steps steps, Args... args) {
  using U = typename R::Unpacked;
  if (!(U::Admits(args) && ...)) [[unlikely]]
    return false;
  const U u = steps(U::Of(args)...);
  if (!u.IsNormal()) [[unlikely]]
    return false;
  r = u.ToReal();
  return true;
}

}  // namespace realmath_detail

using realmath_detail::SinCosPair;

// Sine of x radians.
template <class R> R Sin(R x) {
  using namespace realmath_detail;
  if (!(Abs(x) <= kMaxReducible<R>())) return NotReducible(x);
  if constexpr (HasUnpacked<R>) {
    R r;
    if (TryUnpacked(r, [](auto v) { return SinUnpacked(v); }, x)) [[likely]]
      return r;
  }
  const Reduced<R> a = ReduceHalfPi(x);
  switch (a.quadrant) {
    case 0: return SinKernel(a.hi, a.lo);
    case 1: return CosKernel(a.hi, a.lo);
    case 2: return -SinKernel(a.hi, a.lo);
    default: return -CosKernel(a.hi, a.lo);
  }
}

// Cosine of x radians.
template <class R> R Cos(R x) {
  using namespace realmath_detail;
  if (!(Abs(x) <= kMaxReducible<R>())) return NotReducible(x);
  if constexpr (HasUnpacked<R>) {
    R r;
    if (TryUnpacked(r, [](auto v) { return CosUnpacked(v); }, x)) [[likely]]
      return r;
  }
  const Reduced<R> a = ReduceHalfPi(x);
  switch (a.quadrant) {
    case 0: return CosKernel(a.hi, a.lo);
    case 1: return -SinKernel(a.hi, a.lo);
    case 2: return -CosKernel(a.hi, a.lo);
    default: return SinKernel(a.hi, a.lo);
  }
}

// Sine and cosine of one angle: the bits of Sin(x) and Cos(x), from one
// range reduction.
template <class R> SinCosPair<R> SinCos(R x) {
  using namespace realmath_detail;
  if (!(Abs(x) <= kMaxReducible<R>())) {
    const R nan = NotReducible(x);
    return {nan, nan};
  }
  if constexpr (HasUnpacked<R>) {
    using U = typename R::Unpacked;
    if (U::Admits(x)) [[likely]] {
      const SinCosPair<U> u = SinCosUnpacked(U::Of(x));
      if (u.sin.IsNormal() && u.cos.IsNormal()) [[likely]]
        return {u.sin.ToReal(), u.cos.ToReal()};
    }
  }
  const Reduced<R> a = ReduceHalfPi(x);
  const R s = SinKernel(a.hi, a.lo);
  const R c = CosKernel(a.hi, a.lo);
  switch (a.quadrant) {
    case 0: return {s, c};
    case 1: return {c, -s};
    case 2: return {-s, -c};
    default: return {-c, s};
  }
}

// Arctangent of x in radians, in [-pi/2, pi/2]; ArcTan(+-inf) = +-pi/2.
//
// |x| is brought near 0 by atan(x) = atan(c) + atan((x - c) / (1 + c x))
// with c = 0, 1/2, 1, 3/2 or infinity, chosen by interval, so the reduced
// argument stays within 7/16; atan(c) is held as a head and a tail.
template <class R> R ArcTan(R x) {
  using namespace realmath_detail;
  const R ax = Abs(x);
  if (ax < R(0.4375)) {
    if (ax < R(0x1p-27)) return x;  // atan(x) rounds to x; keeps the sign of 0
    if constexpr (HasUnpacked<R>) {
      R r;
      if (TryUnpacked(r, [](auto v) { return v - v * ArcTanTail(v); }, x)) [[likely]]
        return r;
    }
    return x - x * ArcTanTail(x);
  }
  if (!(ax < R(0x1p66))) {
    if (x != x) return x + x;
    // pi/2 - 1/|x| rounds to pi/2 here.
    return x < R(0.0) ? R(-0x1.921fb54442d18p0) : R(0x1.921fb54442d18p0);
  }
  R t, hi, lo;
  if (ax < R(1.1875)) {
    if (ax < R(0.6875)) {
      t = (R(2.0) * ax - R(1.0)) / (R(2.0) + ax);
      hi = R(0x1.dac670561bb4fp-2);
      lo = R(0x1.a2b7f222f65e2p-56);
    } else {
      t = (ax - R(1.0)) / (ax + R(1.0));
      hi = R(0x1.921fb54442d18p-1);
      lo = R(0x1.1a62633145c07p-55);
    }
  } else if (ax < R(2.4375)) {
    t = (ax - R(1.5)) / (R(1.0) + R(1.5) * ax);
    hi = R(0x1.f730bd281f69bp-1);
    lo = R(0x1.007887af0cbbdp-56);
  } else {
    t = R(-1.0) / ax;
    hi = R(0x1.921fb54442d18p0);
    lo = R(0x1.1a62633145c07p-54);
  }
  R z;
  if constexpr (HasUnpacked<R>) {
    if (!TryUnpacked(z, [](auto t_, auto hi_, auto lo_) { return hi_ - ((t_ * ArcTanTail(t_) - lo_) - t_); },
                     t, hi, lo)) [[unlikely]]
      z = hi - ((t * ArcTanTail(t) - lo) - t);
  } else {
    z = hi - ((t * ArcTanTail(t) - lo) - t);
  }
  return x < R(0.0) ? -z : z;
}

// The same functions over the unpacked form, for the formulas that run in
// it: the bits of the Real functions wherever the result comes out normal.
template <realmath_detail::UnpackedForm U> U Sin(U x) {
  using namespace realmath_detail;
  if (!(Abs(x) <= kMaxReducible<U>())) [[unlikely]]
    return U::Spoilt();
  return SinUnpacked(x);
}
template <realmath_detail::UnpackedForm U> U Cos(U x) {
  using namespace realmath_detail;
  if (!(Abs(x) <= kMaxReducible<U>())) [[unlikely]]
    return U::Spoilt();
  return CosUnpacked(x);
}
template <realmath_detail::UnpackedForm U> [[gnu::always_inline]] inline SinCosPair<U> SinCos(U x) {
  using namespace realmath_detail;
  if (!(Abs(x) <= kMaxReducible<U>())) [[unlikely]]
    return {U::Spoilt(), U::Spoilt()};
  return SinCosUnpacked(x);
}
// Through SoftReal's ArcTan, which runs its own kernel unpacked.
template <realmath_detail::UnpackedForm U> U ArcTan(U x) {
  if (x.IsZero()) return x;
  if (!x.IsNormal()) [[unlikely]]
    return U::Spoilt();
  return U::FromReal(ArcTan(x.ToReal()));
}

}  // namespace astro

#endif
