// SoftReal: IEEE-754 binary64 computed with integer instructions only.
//
// ASTROSW does all of its real arithmetic with this type and is compiled with
// -mgeneral-regs-only, so nothing here may need the FPU or vector registers.
// ASTRO87 computes the same steps with double, and both builds must agree bit
// for bit, so every operation returns exactly what x86-64 SSE2 gives:
//  - round to nearest, ties to even; subnormals in and out (no flush to
//    zero); overflow to infinity; signed zeros;
//  - a NaN operand gives the first NaN operand, quieted (the left one if
//    both are NaN); an invalid operation (inf - inf, 0 * inf, 0 / 0,
//    inf / inf, sqrt of a negative non-zero) gives the default NaN
//    0xFFF8000000000000; x / 0 gives a signed infinity;
//  - no exceptions, flags or global state.
//
// The hot path of + - * / handles two normal operands; zeros, subnormals,
// infinities and NaNs go to out-of-line functions, and so does a result that
// leaves the normal range.
#ifndef ORBICULA_ASTRO_REAL_SOFTREAL_H
#define ORBICULA_ASTRO_REAL_SOFTREAL_H

#include <bit>
#include <cstdint>

#define ORBICULA_SR_HOT [[gnu::always_inline]] inline
#define ORBICULA_SR_COLD [[gnu::noinline]] inline

namespace astro {

namespace softreal_detail {

inline constexpr uint64_t kSign = 0x8000000000000000u;
inline constexpr uint64_t kInf = 0x7FF0000000000000u;  // also the exponent mask
inline constexpr uint64_t kFrac = 0x000FFFFFFFFFFFFFu;
inline constexpr uint64_t kHidden = 0x0010000000000000u;
inline constexpr uint64_t kQuiet = 0x0008000000000000u;
inline constexpr uint64_t kDefaultNaN = 0xFFF8000000000000u;

__extension__ typedef unsigned __int128 u128;
__extension__ typedef __int128 i128;

constexpr bool IsNaN(uint64_t x) { return (x << 1) > (kInf << 1); }
constexpr bool IsInf(uint64_t x) { return (x << 1) == (kInf << 1); }
constexpr bool IsZero(uint64_t x) { return (x << 1) == 0; }
constexpr uint32_t ExpField(uint64_t x) { return static_cast<uint32_t>(x >> 52) & 0x7FF; }
// Both exponent fields in 1..2046.
constexpr bool BothNormal(uint64_t a, uint64_t b) {
  return ExpField(a) - 1 < 0x7FEu && ExpField(b) - 1 < 0x7FEu;
}

// Internal form of a finite non-zero value: value = sig * 2^(exp - 1075)
// with sig in [2^52, 2^53). Subnormals get exp <= 0.
struct Unpacked {
  int32_t exp;
  uint64_t sig;
};
constexpr Unpacked Unpack(uint64_t x) {
  uint32_t e = ExpField(x);
  uint64_t f = x & kFrac;
  if (e != 0) return {static_cast<int32_t>(e), f | kHidden};
  int shift = __builtin_clzll(f) - 11;
  return {1 - shift, f << shift};
}

// x >> n, with any bit shifted out ORed into bit 0. Needs x < 2^63.
ORBICULA_SR_HOT uint64_t ShiftRightJam(uint64_t x, uint32_t n) {
  n = n < 63 ? n : 63;
  return (x >> n) | static_cast<uint64_t>((x & ((uint64_t{1} << n) - 1)) != 0);
}

// Rounding works on a significand with its leading one at bit 62: bits
// 10..62 are kept and bits 0..9 decide. The exact value may lie a little
// above sig (up = 1) or a little below it (down = 1), by less than one unit
// of bit 0; keeping that apart from sig lets the callers leave it off their
// critical path. Only an exact half (bits 0..9 = 0x200) cares: it rounds up
// if the value is above, down if below, and to even otherwise.
ORBICULA_SR_HOT uint64_t RoundSig(uint64_t sig, uint64_t up, uint64_t down) {
  uint64_t t = ((sig >> 10) | up) & ~down & 1;
  return (sig + 0x1FF + t) >> 10;
}

ORBICULA_SR_COLD uint64_t RoundPackOutOfRange(uint64_t sign, int32_t exp, uint64_t sig, uint64_t up,
                                              uint64_t down) {
  if (exp > 0) return sign | kInf;
  // Subnormal (or zero) result: shift onto the subnormal grid, then round.
  // A carry into bit 52 gives the smallest normal, as it should.
  sig = down ? ((sig - 1) | 1) : (sig | up);
  return sign | RoundSig(ShiftRightJam(sig, static_cast<uint32_t>(1 - exp)), 0, 0);
}

// Packs sign * (sig +- up/down) * 2^(exp - 1085), sig in [2^62, 2^63),
// rounded to binary64. exp is the biased exponent before rounding.
ORBICULA_SR_HOT uint64_t RoundPack(uint64_t sign, int32_t exp, uint64_t sig, uint64_t up, uint64_t down) {
  if (static_cast<uint32_t>(exp - 1) >= 2046u) [[unlikely]]
    return RoundPackOutOfRange(sign, exp, sig, up, down);
  // The hidden bit of the rounded significand adds one to (exp - 1); a carry
  // out of the significand moves on into the exponent (and to infinity from
  // the top binade), which is exactly the right result.
  return sign + (static_cast<uint64_t>(exp - 1) << 52) + RoundSig(sig, up, down);
}

// As RoundPack, for a sig whose leading one is at bit 62 (top = 1) or 61
// (top = 0); exp is the exponent for top = 1.
ORBICULA_SR_HOT uint64_t RoundPack2(uint64_t sign, int32_t exp, uint64_t sig, uint64_t top, uint64_t up,
                                    uint64_t down) {
  // Whether the leading one sits at bit 62 or 61 is close to a coin toss for
  // most operands, so a branch on it mispredicts often: shift instead.
  const uint32_t low = static_cast<uint32_t>(top ^ 1);
  exp -= static_cast<int32_t>(low);
  sig <<= low;
  if (static_cast<uint32_t>(exp - 1) >= 2046u) [[unlikely]]
    return RoundPackOutOfRange(sign, exp, sig, up, down);
  return sign + (static_cast<uint64_t>(exp - 1) << 52) + RoundSig(sig, up, down);
}

// ---- addition ------------------------------------------------------------

// Both operands finite and non-zero: sign bits, exponents and significands
// in [2^52, 2^53) as Unpack gives them.
ORBICULA_SR_HOT uint64_t AddCore(uint64_t signA, int32_t ea, uint64_t ma, uint64_t signB, int32_t eb,
                                 uint64_t mb) {
  // Order by exponent only; with equal exponents the near path below sorts
  // out which significand is larger.
  int32_t d = ea - eb;
  bool swap = d < 0;
  uint64_t sign = swap ? signB : signA;
  int32_t e = swap ? eb : ea;
  uint64_t big = swap ? mb : ma;
  uint64_t small = swap ? ma : mb;
  uint32_t shift = static_cast<uint32_t>(swap ? -d : d);
  // From 55 bits apart on, the smaller operand is below a quarter of the
  // larger one's last place and cannot change it (so the larger one is
  // normal). Cutting at 60 keeps the shifts below within range.
  if (shift > 60) [[unlikely]]
    return sign + (static_cast<uint64_t>(e - 1) << 52) + big;
  if (signA == signB) {
    // Leading one at bit 61, room for the carry.
    big <<= 9;
    small <<= 9;
    uint64_t aligned = small >> shift;
    uint64_t lost = static_cast<uint64_t>((small & ((uint64_t{1} << shift) - 1)) != 0);
    uint64_t sum = big + aligned;  // in [2^61, 2^63); what was lost lies above it
    return RoundPack2(sign, e + 1, sum, sum >> 62, lost, 0);
  }
  // Leading one at bit 62.
  big <<= 10;
  small <<= 10;
  uint64_t aligned = small >> shift;
  uint64_t diff = big - aligned;
  if (shift >= 2) {
    // Far apart: at most one bit cancels. What was lost lies below diff.
    uint64_t lost = static_cast<uint64_t>((small & ((uint64_t{1} << shift) - 1)) != 0);
    return RoundPack2(sign, e, diff, diff >> 62, 0, lost);  // diff in (2^61, 2^63)
  }
  // Near: nothing was lost, but any number of bits may cancel, and with equal
  // exponents the result may change sign.
  if (diff == 0) [[unlikely]]
    return 0;  // exact cancellation gives +0 when rounding to nearest
  uint64_t neg = 0 - (diff >> 63);
  diff = (diff ^ neg) - neg;
  sign ^= neg & kSign;
  int lz = __builtin_clzll(diff);
  return RoundPack(sign, e + 1 - lz, diff << (lz - 1), 0, 0);
}

ORBICULA_SR_HOT uint64_t AddNormal(uint64_t a, uint64_t b) {
  return AddCore(a & kSign, static_cast<int32_t>(ExpField(a)), (a & kFrac) | kHidden, b & kSign,
                 static_cast<int32_t>(ExpField(b)), (b & kFrac) | kHidden);
}

// a + b where neither is a NaN and not both are normal.
ORBICULA_SR_COLD uint64_t AddNoNaN(uint64_t a, uint64_t b) {
  if (IsInf(a)) return (IsInf(b) && ((a ^ b) & kSign)) ? kDefaultNaN : a;
  if (IsInf(b)) return b;
  if (IsZero(a)) return IsZero(b) ? (a & b) : b;  // -0 + -0 = -0, else +0
  if (IsZero(b)) return a;
  Unpacked ua = Unpack(a), ub = Unpack(b);
  return AddCore(a & kSign, ua.exp, ua.sig, b & kSign, ub.exp, ub.sig);
}

ORBICULA_SR_COLD uint64_t AddSpecial(uint64_t a, uint64_t b) {
  if (IsNaN(a)) return a | kQuiet;
  if (IsNaN(b)) return b | kQuiet;
  return AddNoNaN(a, b);
}

// The NaN of b comes out with its own sign, so the sign of b is flipped only
// after the NaN checks.
ORBICULA_SR_COLD uint64_t SubSpecial(uint64_t a, uint64_t b) {
  if (IsNaN(a)) return a | kQuiet;
  if (IsNaN(b)) return b | kQuiet;
  return AddNoNaN(a, b ^ kSign);
}

ORBICULA_SR_HOT uint64_t Add(uint64_t a, uint64_t b) {
  if (BothNormal(a, b)) [[likely]]
    return AddNormal(a, b);
  return AddSpecial(a, b);
}

ORBICULA_SR_HOT uint64_t Sub(uint64_t a, uint64_t b) {
  if (BothNormal(a, b)) [[likely]]
    return AddNormal(a, b ^ kSign);
  return SubSpecial(a, b);
}

// ---- multiplication ------------------------------------------------------

// Full 64 x 64 -> 128 product. As two 64-bit outputs GCC keeps both halves
// in registers; through unsigned __int128 it tends to spill the low half.
ORBICULA_SR_HOT void Mul128(uint64_t a, uint64_t b, uint64_t& hi, uint64_t& lo) {
#if defined(__x86_64__)
  asm("mulq %3" : "=a"(lo), "=d"(hi) : "a"(a), "rm"(b) : "cc");
#else
  u128 p = static_cast<u128>(a) * b;
  hi = static_cast<uint64_t>(p >> 64);
  lo = static_cast<uint64_t>(p);
#endif
}

// sa, sb in [2^52, 2^53); value = sa * sb * 2^(exp - 2150).
ORBICULA_SR_HOT uint64_t MulCore(uint64_t sign, int32_t exp, uint64_t sa, uint64_t sb) {
  uint64_t hi, lo;
  Mul128(sa << 10, sb << 11, hi, lo);  // product in [2^125, 2^127)
  uint64_t lost = static_cast<uint64_t>(lo != 0);
  return RoundPack2(sign, exp - 1022, hi, hi >> 62, lost, 0);
}

ORBICULA_SR_COLD uint64_t MulSpecial(uint64_t a, uint64_t b) {
  if (IsNaN(a)) return a | kQuiet;
  if (IsNaN(b)) return b | kQuiet;
  uint64_t sign = (a ^ b) & kSign;
  if (IsInf(a) || IsInf(b)) return (IsZero(a) || IsZero(b)) ? kDefaultNaN : (sign | kInf);
  if (IsZero(a) || IsZero(b)) return sign;
  Unpacked ua = Unpack(a), ub = Unpack(b);
  return MulCore(sign, ua.exp + ub.exp, ua.sig, ub.sig);
}

ORBICULA_SR_HOT uint64_t Mul(uint64_t a, uint64_t b) {
  if (BothNormal(a, b)) [[likely]]
    return MulCore((a ^ b) & kSign, static_cast<int32_t>(ExpField(a) + ExpField(b)),
                   (a & kFrac) | kHidden, (b & kFrac) | kHidden);
  return MulSpecial(a, b);
}

// ---- division ------------------------------------------------------------

// (hi:lo) / d; the caller guarantees hi < d, so the quotient fits 64 bits.
ORBICULA_SR_HOT void Div128(uint64_t hi, uint64_t lo, uint64_t d, uint64_t& q, uint64_t& r) {
#if defined(__x86_64__)
  asm("divq %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d) : "cc");
#else
  u128 n = (static_cast<u128>(hi) << 64) | lo;
  q = static_cast<uint64_t>(n / d);
  r = static_cast<uint64_t>(n % d);
#endif
}

// sa, sb in [2^52, 2^53); value = sa / sb * 2^exp.
ORBICULA_SR_HOT uint64_t DivCore(uint64_t sign, int32_t exp, uint64_t sa, uint64_t sb) {
  uint64_t q, r;
  Div128(sa >> 2, sa << 62, sb, q, r);  // q = floor(sa * 2^62 / sb) in (2^61, 2^63)
  return RoundPack2(sign, exp + 1023, q, q >> 62, static_cast<uint64_t>(r != 0), 0);
}

ORBICULA_SR_COLD uint64_t DivSpecial(uint64_t a, uint64_t b) {
  if (IsNaN(a)) return a | kQuiet;
  if (IsNaN(b)) return b | kQuiet;
  uint64_t sign = (a ^ b) & kSign;
  if (IsInf(a)) return IsInf(b) ? kDefaultNaN : (sign | kInf);
  if (IsInf(b)) return sign;
  if (IsZero(b)) return IsZero(a) ? kDefaultNaN : (sign | kInf);
  if (IsZero(a)) return sign;
  Unpacked ua = Unpack(a), ub = Unpack(b);
  return DivCore(sign, ua.exp - ub.exp, ua.sig, ub.sig);
}

ORBICULA_SR_HOT uint64_t Div(uint64_t a, uint64_t b) {
  if (BothNormal(a, b)) [[likely]]
    return DivCore((a ^ b) & kSign,
                   static_cast<int32_t>(ExpField(a)) - static_cast<int32_t>(ExpField(b)),
                   (a & kFrac) | kHidden, (b & kFrac) | kHidden);
  return DivSpecial(a, b);
}

// ---- square root -----------------------------------------------------------

// 1/sqrt(v) at the middle of 256 intervals of v in [1, 4) (the top seven
// fraction bits, and whether the exponent is odd), in 0.16 fixed point;
// within 2^-9 of the true value. The last interval takes its top end
// instead (1/sqrt(4) = 1/2), so that v times the entry stays below 2 and
// fits the square root's fixed point.
struct RsqrtTable {
  uint16_t v[256];
};
consteval uint64_t FloorSqrt(uint64_t x) {
  uint64_t lo = 0, hi = uint64_t{1} << 32;
  while (hi - lo > 1) {
    uint64_t mid = (lo + hi) / 2;
    (mid * mid <= x ? lo : hi) = mid;
  }
  return lo;
}
consteval RsqrtTable MakeRsqrtTable() {
  RsqrtTable t{};
  for (uint64_t i = 0; i < 256; ++i) {
    // Middle of the interval: v = (257 + 2k) / 256 * 2^odd; entry = sqrt(2^32 / v).
    uint64_t k = i & 127, odd = i >> 7;
    uint64_t m = i == 255 ? 512 : 257 + 2 * k;
    t.v[i] = static_cast<uint16_t>(FloorSqrt((uint64_t{1} << 40) / (m << odd)));
  }
  return t;
}
inline constexpr RsqrtTable kRsqrtTable = MakeRsqrtTable();

// Product of two 2.62 fixed-point numbers whose product is below 4.
ORBICULA_SR_HOT uint64_t MulQ62(uint64_t a, uint64_t b) {
  uint64_t hi, lo;
  Mul128(a, b, hi, lo);
  return (hi << 2) | (lo >> 62);
}
// The same for a signed b; a < 2^63. Rounds toward minus infinity.
ORBICULA_SR_HOT int64_t MulQ62Signed(uint64_t a, int64_t b) {
  return static_cast<int64_t>((static_cast<i128>(static_cast<int64_t>(a)) * b) >> 62);
}

// The root s of the fast path is within a few units of sqrt(n); when its
// last ten bits are close to the rounding point, settle on floor(sqrt(n))
// exactly and let the remainder decide.
ORBICULA_SR_COLD uint64_t SqrtNearHalf(int32_t exp, uint64_t v, uint64_t s) {
  u128 n = static_cast<u128>(v) << 62;
  u128 ss = static_cast<u128>(s) * s;
  while (ss > n) {
    ss -= 2 * static_cast<u128>(s) - 1;
    --s;
  }
  while (ss + 2 * static_cast<u128>(s) + 1 <= n) {
    ss += 2 * static_cast<u128>(s) + 1;
    ++s;
  }
  return RoundPack(0, exp, s, static_cast<uint64_t>(ss != n), 0);
}

// Square root of a positive finite value sig * 2^(exp - 1075).
ORBICULA_SR_HOT uint64_t SqrtCore(int32_t exp, uint64_t sig) {
  int32_t e = exp - 1023;
  uint32_t odd = static_cast<uint32_t>(e) & 1;
  int32_t rexp = (e >> 1) + 1023;
  uint64_t v = (sig << odd) << 10;  // the value's significand in [1, 4), 2.62 fixed point
  // Coupled iteration on s ~ sqrt(v) and y ~ 1/sqrt(v), started from the
  // table (9 good bits): r = 1 - s y; s += s r / 2; y += y r / 2. Each step
  // squares the error (17, 34, then all bits); s and y are updated in
  // parallel, so a step costs two multiplications in sequence.
  uint64_t y = static_cast<uint64_t>(kRsqrtTable.v[(odd << 7) | ((sig >> 45) & 0x7F)]) << 46;
  uint64_t s = MulQ62(v, y);
  for (int i = 0; i < 2; ++i) {
    int64_t r = (int64_t{1} << 62) - static_cast<int64_t>(MulQ62(s, y));
    s += static_cast<uint64_t>(MulQ62Signed(s, r) >> 1);
    y += static_cast<uint64_t>(MulQ62Signed(y, r) >> 1);
  }
  int64_t r = (int64_t{1} << 62) - static_cast<int64_t>(MulQ62(s, y));
  s += static_cast<uint64_t>(MulQ62Signed(s, r) >> 1);
  // s = sqrt(n) * 2^62 within about a dozen units of bit 0 (truncation in
  // the steps; s/h keeps its start value, so those errors do not die out).
  // Away from the rounding point that decides nothing: round directly. A
  // square root is never exactly halfway, and never leaves the normal range.
  if ((s & 0x3FF) - 0x1E0 < 0x40) [[unlikely]]
    return SqrtNearHalf(rexp, v, s);
  return (static_cast<uint64_t>(rexp - 1) << 52) + ((s + 0x200) >> 10);
}

ORBICULA_SR_COLD uint64_t SqrtSpecial(uint64_t a) {
  if (IsNaN(a)) return a | kQuiet;
  if (IsZero(a)) return a;  // sqrt(-0) = -0
  if (a & kSign) return kDefaultNaN;
  if (IsInf(a)) return a;
  Unpacked u = Unpack(a);  // subnormal
  return SqrtCore(u.exp, u.sig);
}

ORBICULA_SR_HOT uint64_t Sqrt(uint64_t a) {
  // Sign clear and exponent in 1..2046 in one comparison.
  if ((a >> 52) - 1 < 0x7FEu) [[likely]]
    return SqrtCore(static_cast<int32_t>(a >> 52), (a & kFrac) | kHidden);
  return SqrtSpecial(a);
}

// ---- comparisons -----------------------------------------------------------

// Maps the sign-magnitude encoding onto ordered integers; -0 and +0 both map
// to 0. Only meaningful for non-NaN values.
constexpr int64_t OrderKey(uint64_t x) {
  int64_t mag = static_cast<int64_t>(x & ~kSign);
  return (x >> 63) ? -mag : mag;
}
constexpr bool Unordered(uint64_t a, uint64_t b) { return IsNaN(a) || IsNaN(b); }

// ---- exact shortcuts -------------------------------------------------------

// A normal power of two whose reciprocal is normal too.
constexpr bool IsPowerOfTwo(uint64_t x) {
  return (x & kFrac) == 0 && ExpField(x) - 1 < 2045u;
}
// 1 / p for such a power of two (exact).
constexpr uint64_t ReciprocalPowerOfTwo(uint64_t p) {
  return (p & kSign) | (static_cast<uint64_t>(2046 - ExpField(p)) << 52);
}

// a * p for a power of two p: a change of exponent when a and the product are
// normal, which gives exactly the bits of the general product.
ORBICULA_SR_HOT uint64_t MulPowerOfTwo(uint64_t a, uint64_t p) {
  const uint32_t ea = ExpField(a);
  const int32_t k = static_cast<int32_t>(ExpField(p)) - 1023;
  if (ea - 1 < 2046u && static_cast<uint32_t>(static_cast<int32_t>(ea) + k - 1) < 2046u) [[likely]]
    return (a + (static_cast<uint64_t>(static_cast<int64_t>(k)) << 52)) ^ (p & kSign);
  return Mul(a, p);
}

// (x + 1.5 * 2^52) - 1.5 * 2^52 in one step: the nearest integer to x, ties
// to even, and +0 whenever that is zero. The two additions round x to an
// integer as long as |x| < 2^51; from there on (and for infinities and NaNs)
// they are done as written.
ORBICULA_SR_HOT uint64_t RoundViaMagicConstant(uint64_t x) {
  constexpr uint64_t kMagic = 0x4338000000000000u;  // 1.5 * 2^52
  const uint32_t e = ExpField(x);
  if (e < 1022) return 0;  // |x| < 1/2
  if (e >= 1074) [[unlikely]]
    return Sub(Add(x, kMagic), kMagic);
  if (e == 1022) return (x & kFrac) == 0 ? 0 : ((x & kSign) | 0x3FF0000000000000u);  // 1/2 <= |x| < 1
  // 1 <= |x| < 2^51: round away the fraction bits; a carry moves on into the
  // exponent, which is the right result.
  const uint32_t shift = 1075 - e;  // 2..52 fraction bits
  const uint64_t mask = (uint64_t{1} << shift) - 1;
  return (x + (mask >> 1) + ((x >> shift) & 1)) & ~mask;
}

}  // namespace softreal_detail

template <bool kChecked> class BasicUnpackedSoftReal;
using UnpackedSoftReal = BasicUnpackedSoftReal<true>;
using UncheckedUnpackedSoftReal = BasicUnpackedSoftReal<false>;

class SoftReal {
 public:
  // The form realmath's kernels compute in (see UnpackedSoftReal).
  using Unpacked = UnpackedSoftReal;

  constexpr SoftReal() : bits_(0) {}
  // For literals: the bit pattern is fixed at compile time, so no FPU code.
  consteval SoftReal(double v) : bits_(std::bit_cast<uint64_t>(v)) {}

  static constexpr SoftReal FromBits(uint64_t b) { return SoftReal(b, Raw{}); }
  constexpr uint64_t Bits() const { return bits_; }

  // Exact for every 32-bit value.
  static SoftReal FromInt32(int32_t v) {
    using namespace softreal_detail;
    if (v == 0) return SoftReal();
    uint64_t sign = v < 0 ? kSign : 0;
    uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(v)) : static_cast<uint64_t>(v);
    int top = 63 - __builtin_clzll(mag);  // 0..31
    // The leading one lands on bit 52 and adds one to the exponent field.
    return FromBits(sign + (static_cast<uint64_t>(1022 + top) << 52) + (mag << (52 - top)));
  }

  // Toward zero. NaN and anything whose integer part is outside the 32-bit
  // range give INT32_MIN, as the hardware conversion does.
  int32_t TruncToInt32() const {
    using namespace softreal_detail;
    uint32_t e = ExpField(bits_);
    if (e < 1023) return 0;              // |x| < 1
    if (e >= 1023 + 31) return INT32_MIN;  // |x| >= 2^31 (-2^31 itself included)
    uint32_t mag = static_cast<uint32_t>(((bits_ & kFrac) | kHidden) >> (1075 - e));
    return static_cast<int32_t>((bits_ >> 63) ? 0u - mag : mag);
  }

  // Integer part toward zero; the sign of zero is kept (-0.5 -> -0), NaNs
  // are quieted, infinities pass through.
  SoftReal Trunc() const {
    using namespace softreal_detail;
    uint32_t e = ExpField(bits_);
    if (e >= 1075) return FromBits(IsNaN(bits_) ? (bits_ | kQuiet) : bits_);  // already integral
    if (e < 1023) return FromBits(bits_ & kSign);
    return FromBits(bits_ & ~(kFrac >> (e - 1023)));
  }

  SoftReal Sqrt() const { return FromBits(softreal_detail::Sqrt(bits_)); }
  // (x + 1.5 * 2^52) - 1.5 * 2^52, bit for bit, in one step.
  SoftReal RoundViaMagicConstant() const { return FromBits(softreal_detail::RoundViaMagicConstant(bits_)); }
  constexpr SoftReal Abs() const { return FromBits(bits_ & ~softreal_detail::kSign); }

  [[gnu::always_inline]] friend SoftReal operator+(SoftReal a, SoftReal b) { return FromBits(softreal_detail::Add(a.bits_, b.bits_)); }
  [[gnu::always_inline]] friend SoftReal operator-(SoftReal a, SoftReal b) { return FromBits(softreal_detail::Sub(a.bits_, b.bits_)); }
  // A constant power of two on either side (2.0, 0.5, ...) scales the other
  // operand exactly: that case only changes the exponent.
  [[gnu::always_inline]] friend SoftReal operator*(SoftReal a, SoftReal b) {
    using namespace softreal_detail;
    if (__builtin_constant_p(b.bits_) && IsPowerOfTwo(b.bits_)) return FromBits(MulPowerOfTwo(a.bits_, b.bits_));
    if (__builtin_constant_p(a.bits_) && IsPowerOfTwo(a.bits_)) return FromBits(MulPowerOfTwo(b.bits_, a.bits_));
    return FromBits(Mul(a.bits_, b.bits_));
  }
  // x / 2^k and x * 2^-k are the same real number, so they round alike.
  [[gnu::always_inline]] friend SoftReal operator/(SoftReal a, SoftReal b) {
    using namespace softreal_detail;
    if (__builtin_constant_p(b.bits_) && IsPowerOfTwo(b.bits_)) {
      const uint64_t inverse = ReciprocalPowerOfTwo(b.bits_);
      const uint32_t ea = ExpField(a.bits_);
      const int32_t k = static_cast<int32_t>(ExpField(inverse)) - 1023;
      if (ea - 1 < 2046u && static_cast<uint32_t>(static_cast<int32_t>(ea) + k - 1) < 2046u) [[likely]]
        return FromBits((a.bits_ + (static_cast<uint64_t>(static_cast<int64_t>(k)) << 52)) ^ (inverse & kSign));
    }
    return FromBits(Div(a.bits_, b.bits_));
  }
  // Flips the sign bit of anything, NaNs included, as negating a double does.
  friend constexpr SoftReal operator-(SoftReal a) { return FromBits(a.bits_ ^ softreal_detail::kSign); }

  [[gnu::always_inline]] SoftReal& operator+=(SoftReal b) { return *this = *this + b; }
  [[gnu::always_inline]] SoftReal& operator-=(SoftReal b) { return *this = *this - b; }
  [[gnu::always_inline]] SoftReal& operator*=(SoftReal b) { return *this = *this * b; }
  [[gnu::always_inline]] SoftReal& operator/=(SoftReal b) { return *this = *this / b; }

  friend constexpr bool operator==(SoftReal a, SoftReal b) {
    using namespace softreal_detail;
    return !Unordered(a.bits_, b.bits_) && (OrderKey(a.bits_) == OrderKey(b.bits_));
  }
  friend constexpr bool operator!=(SoftReal a, SoftReal b) { return !(a == b); }
  friend constexpr bool operator<(SoftReal a, SoftReal b) {
    using namespace softreal_detail;
    return !Unordered(a.bits_, b.bits_) && (OrderKey(a.bits_) < OrderKey(b.bits_));
  }
  friend constexpr bool operator<=(SoftReal a, SoftReal b) {
    using namespace softreal_detail;
    return !Unordered(a.bits_, b.bits_) && (OrderKey(a.bits_) <= OrderKey(b.bits_));
  }
  friend constexpr bool operator>(SoftReal a, SoftReal b) { return b < a; }
  friend constexpr bool operator>=(SoftReal a, SoftReal b) { return b <= a; }

 private:
  struct Raw {};
  constexpr SoftReal(uint64_t b, Raw) : bits_(b) {}

  uint64_t bits_;
};

// SoftReal with sign, exponent and significand kept apart, for chains of
// operations (the range reduction and the polynomials of Sin, Cos and
// ArcTan) that would otherwise unpack and repack every intermediate. Each
// operation rounds exactly as SoftReal does, as long as every value stays
// normal; realmath runs the same steps in this form and uses the result only
// if it IsNormal(), else it does the steps again over SoftReal.
//
// A value is sign * sig * 2^(exp - 1085), sig in [2^62, 2^63) with its low
// ten bits zero (where the operations want it, so it stays there), exp the
// biased exponent in 1..2045 (the top binade is left out, so rounding never
// carries past it). Two other kinds of value keep the chain going without a
// branch on every step:
//  - zero: sig = 0 and exp < kZeroLimit. x + 0 and x - 0 come out exactly,
//    x * 0 and 0 / x stay zero, and a zero's integer part is zero. The sign
//    of a zero is not kept, and is never needed: a zero result is not
//    IsNormal(), and x / 0 spoils.
//  - spoilt: exp = kSpoilt, for anything that left the normal range (and for
//    whatever SoftReal would make infinite or NaN). It wins every addition
//    (as the larger operand) and spoils every product and quotient, so it
//    reaches the result of every chain it enters; every comparison with it
//    is false, as with a NaN, so loops on it end.
//
// The astronomy core runs whole formulas in this form (see
// astro/core_detail.h), not only the kernels of realmath.
//
// UncheckedUnpackedSoftReal (kChecked false) is the same arithmetic without
// the test for leaving the normal range: only for chains whose operands are
// shown to keep every intermediate well inside it, zeros apart (Sin and Cos
// of a reduced argument, in realmath).
template <bool kChecked> class BasicUnpackedSoftReal {
 public:
  static constexpr int32_t kZero = -100000;
  static constexpr int32_t kZeroLimit = -50000;
  static constexpr int32_t kSpoilt = 100000;

  // What realmath and the core ask for to tell this form from a Real.
  static constexpr bool kUnpackedForm = kChecked;

  static void NotANormalConstant() {}  // not constexpr: a compile-time error

  constexpr BasicUnpackedSoftReal() : sig_(0), exp_(kZero), sign_(0) {}  // zero

  // Normal constants and zero (the one constant a formula compares with).
  consteval BasicUnpackedSoftReal(double v) {
    const uint64_t b = std::bit_cast<uint64_t>(v);
    const uint32_t e = softreal_detail::ExpField(b);
    if ((b << 1) == 0) {
      sig_ = 0;
      exp_ = kZero;
      sign_ = 0;
      return;
    }
    if (e - 1 >= 2045u) NotANormalConstant();
    sig_ = ((b & softreal_detail::kFrac) | softreal_detail::kHidden) << 10;
    exp_ = static_cast<int32_t>(e);
    sign_ = static_cast<uint32_t>(b >> 32) & kSign32;
  }

  // Whether x can enter: normal and below the top binade.
  static bool Admits(SoftReal x) { return softreal_detail::ExpField(x.Bits()) - 1 < 2045u; }
  [[gnu::always_inline]] static BasicUnpackedSoftReal Of(SoftReal x) {
    using namespace softreal_detail;
    const uint64_t b = x.Bits();
    return {static_cast<uint32_t>(b >> 32) & kSign32, static_cast<int32_t>(ExpField(b)), ((b & kFrac) | kHidden) << 10};
  }
  // x itself if it Admits(x), zero for a zero, else spoilt.
  [[gnu::always_inline]] static BasicUnpackedSoftReal FromReal(SoftReal x) {
    if (Admits(x)) [[likely]]
      return Of(x);
    return (x.Bits() << 1) == 0 ? BasicUnpackedSoftReal{0, kZero, 0} : Spoilt();
  }
  static constexpr BasicUnpackedSoftReal Spoilt() { return {0, kSpoilt, uint64_t{1} << 62}; }
  // Exact for every 32-bit value.
  [[gnu::always_inline]] static BasicUnpackedSoftReal FromInt32(int32_t v) {
    if (v == 0) return {0, kZero, 0};
    const uint32_t sign = v < 0 ? kSign32 : 0;
    const uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(v)) : static_cast<uint64_t>(v);
    const int lz = __builtin_clzll(mag);  // 32..63
    return {sign, 1023 + 63 - lz, mag << (lz - 1)};
  }
  // The same value in the other form.
  template <bool kOther> [[gnu::always_inline]] constexpr BasicUnpackedSoftReal<kOther> As() const {
    return {sign_, exp_, sig_};
  }
  bool IsNormal() const { return static_cast<uint32_t>(exp_ - 1) < 2045u; }
  bool IsZero() const { return exp_ < kZeroLimit; }
  // Only for a value that IsNormal().
  [[gnu::always_inline]] SoftReal ToReal() const {
    return SoftReal::FromBits((static_cast<uint64_t>(sign_) << 32) + (static_cast<uint64_t>(exp_ - 1) << 52) + (sig_ >> 10));
  }

  [[gnu::always_inline]] friend BasicUnpackedSoftReal operator+(BasicUnpackedSoftReal a, BasicUnpackedSoftReal b) {
    return Add(a, b.sign_, b.exp_, b.sig_);
  }
  [[gnu::always_inline]] friend BasicUnpackedSoftReal operator-(BasicUnpackedSoftReal a, BasicUnpackedSoftReal b) {
    return Add(a, b.sign_ ^ kSign32, b.exp_, b.sig_);
  }
  [[gnu::always_inline]] friend BasicUnpackedSoftReal operator*(BasicUnpackedSoftReal a, BasicUnpackedSoftReal b) {
    using namespace softreal_detail;
    // A constant power of two only changes the exponent.
    if (__builtin_constant_p(b.sig_) && b.sig_ == kHidden << 10 && __builtin_constant_p(b.exp_) &&
        __builtin_constant_p(b.sign_))
      return {a.sign_ ^ b.sign_, Check(a.exp_ + b.exp_ - 1023), a.sig_};
    if (__builtin_constant_p(a.sig_) && a.sig_ == kHidden << 10 && __builtin_constant_p(a.exp_) &&
        __builtin_constant_p(a.sign_))
      return {a.sign_ ^ b.sign_, Check(a.exp_ + b.exp_ - 1023), b.sig_};
    uint64_t hi, lo;
    Mul128(a.sig_, b.sig_ << 1, hi, lo);  // product in [2^125, 2^127), or 0
    return Round2(a.sign_ ^ b.sign_, a.exp_ + b.exp_ - 1022, hi, hi >> 62,
                  [lo] { return lo != 0 ? Lost::kAbove : Lost::kNothing; });
  }
  [[gnu::always_inline]] friend BasicUnpackedSoftReal operator/(BasicUnpackedSoftReal a, BasicUnpackedSoftReal b) {
    using namespace softreal_detail;
    // x / 2^k is x * 2^-k: only the exponent changes.
    if (__builtin_constant_p(b.sig_) && b.sig_ == kHidden << 10 && __builtin_constant_p(b.exp_) &&
        __builtin_constant_p(b.sign_))
      return {a.sign_ ^ b.sign_, Check(a.exp_ - b.exp_ + 1023), a.sig_};
    // By zero or by a spoilt value: SoftReal gives an infinity, a NaN or a
    // value from a spoilt one. (A zero numerator comes out zero below.)
    if (!b.IsNormal()) [[unlikely]]
      return Spoilt();
    uint64_t q, r;
    Div128(a.sig_ >> 2, a.sig_ << 62, b.sig_, q, r);  // floor(sa 2^62 / sb) in (2^61, 2^63), or 0
    return Round2(a.sign_ ^ b.sign_, a.exp_ - b.exp_ + 1023, q, q >> 62,
                  [r] { return r != 0 ? Lost::kAbove : Lost::kNothing; });
  }
  friend constexpr BasicUnpackedSoftReal operator-(BasicUnpackedSoftReal a) {
    return {a.sign_ ^ kSign32, a.exp_, a.sig_};
  }
  friend constexpr BasicUnpackedSoftReal Abs(BasicUnpackedSoftReal a) { return {0, a.exp_, a.sig_}; }
  // a * b and a - b for a caller that has shown the result to be exact: the
  // operations without their rounding step.
  [[gnu::always_inline]] friend BasicUnpackedSoftReal ExactProduct(BasicUnpackedSoftReal a, BasicUnpackedSoftReal b) {
    using namespace softreal_detail;
    uint64_t hi, lo;
    Mul128(a.sig_, b.sig_ << 1, hi, lo);  // lo is zero
    const uint32_t top = static_cast<uint32_t>(hi >> 62);
    return {a.sign_ ^ b.sign_, Check(a.exp_ + b.exp_ - 1023 + static_cast<int32_t>(top)), (hi << 1) >> top};
  }
  [[gnu::always_inline]] friend BasicUnpackedSoftReal ExactDifference(BasicUnpackedSoftReal a, BasicUnpackedSoftReal b) {
    return Add<true>(a, b.sign_ ^ kSign32, b.exp_, b.sig_);
  }
  // -a where flip is non-zero, else a.
  friend constexpr BasicUnpackedSoftReal NegatedIf(BasicUnpackedSoftReal a, int32_t flip) {
    return {a.sign_ ^ (static_cast<uint32_t>(flip != 0) << 31), a.exp_, a.sig_};
  }

  // False whenever either side is spoilt.
  friend bool operator<(BasicUnpackedSoftReal a, BasicUnpackedSoftReal b) {
    if (IsPositiveConstant(b)) return a.exp_ <= 2047 && (a.sign_ != 0 || Magnitude(a) < Magnitude(b));
    if (BothKnownNonNegative(a, b)) return !Unordered(a, b) && ZeroedMagnitude(a) < ZeroedMagnitude(b);
    return !Unordered(a, b) && softreal_detail::OrderKey(a.Key()) < softreal_detail::OrderKey(b.Key());
  }
  friend bool operator<=(BasicUnpackedSoftReal a, BasicUnpackedSoftReal b) {
    if (IsPositiveConstant(b)) return a.exp_ <= 2047 && (a.sign_ != 0 || Magnitude(a) <= Magnitude(b));
    return !Unordered(a, b) && softreal_detail::OrderKey(a.Key()) <= softreal_detail::OrderKey(b.Key());
  }
  friend bool operator>(BasicUnpackedSoftReal a, BasicUnpackedSoftReal b) { return b < a; }
  friend bool operator>=(BasicUnpackedSoftReal a, BasicUnpackedSoftReal b) { return b <= a; }

  // Integer part toward zero, as SoftReal's Trunc (a zero for |x| < 1).
  friend BasicUnpackedSoftReal TruncReal(BasicUnpackedSoftReal x) {
    if (x.exp_ < 1023) return {0, kZero, 0};
    if (x.exp_ >= 1075) return x;  // integral already, or spoilt
    return {x.sign_, x.exp_, x.sig_ & (~uint64_t{0} << (1085 - x.exp_))};
  }

  // Correctly rounded, through SoftReal's square root; spoilt for a negative
  // or spoilt x.
  BasicUnpackedSoftReal Sqrt() const {
    if (IsZero()) return *this;
    if (!IsNormal() || sign_ != 0) [[unlikely]]
      return Spoilt();
    return Of(ToReal().Sqrt());  // the root of a normal value is normal
  }

  // The nearest integer, ties to even, as SoftReal's RoundViaMagicConstant.
  friend BasicUnpackedSoftReal RoundViaMagicConstant(BasicUnpackedSoftReal x) {
    using namespace softreal_detail;
    const int32_t e = x.exp_;
    if (e < 1022) return {0, kZero, 0};  // |x| < 1/2 (zero included)
    if (e >= 1074) [[unlikely]]
      return {x.sign_, kSpoilt, x.sig_};  // beyond what the reduction takes
    if (e == 1022)
      return x.sig_ == kHidden << 10 ? BasicUnpackedSoftReal{0, kZero, 0} : BasicUnpackedSoftReal{x.sign_, 1023, kHidden << 10};
    const uint32_t shift = static_cast<uint32_t>(1085 - e);
    const uint64_t mask = (uint64_t{1} << shift) - 1;
    const uint64_t s = (x.sig_ + (mask >> 1) + ((x.sig_ >> shift) & 1)) & ~mask;
    const uint32_t c = static_cast<uint32_t>(s >> 63);
    return {x.sign_, e + static_cast<int32_t>(c), s >> c};
  }

  // Toward zero, as SoftReal's TruncToInt32.
  friend int32_t TruncToInt32(BasicUnpackedSoftReal x) {
    if (x.exp_ < 1023) return 0;
    if (x.exp_ >= 1023 + 31) return INT32_MIN;
    const uint32_t mag = static_cast<uint32_t>(x.sig_ >> (1085 - x.exp_));
    return static_cast<int32_t>(x.sign_ ? 0u - mag : mag);
  }

 private:
  template <bool> friend class BasicUnpackedSoftReal;
  constexpr BasicUnpackedSoftReal(uint32_t sign, int32_t exp, uint64_t sig) : sig_(sig), exp_(exp), sign_(sign) {}

  // The sign bit as the top bit of 32: with the exponent beside it, a value
  // fits two registers and is passed and returned in them.
  static constexpr uint32_t kSign32 = 0x80000000u;

  // Anything out of 1..2045 is spoilt, except a zero, which stays one.
  [[gnu::always_inline]] static int32_t Check(int32_t exp) {
    if constexpr (!kChecked) return exp;
    if (static_cast<uint32_t>(exp - 1) >= 2045u) [[unlikely]] {
      // Keeps the compiler from computing this on every step without a
      // branch: on the common path the test and a jump are all it costs.
      asm volatile("" : "+r"(exp));
      exp = exp < kZeroLimit ? exp : kSpoilt;
    }
    return exp;
  }

  static bool Unordered(BasicUnpackedSoftReal a, BasicUnpackedSoftReal b) { return a.exp_ > 2047 || b.exp_ > 2047; }

  // A positive normal value known when compiling: against it, the exponent
  // and the significand order any other value, zeros (below every exponent)
  // and spoilt ones (above) included, in one wide comparison.
  [[gnu::always_inline]] static bool IsPositiveConstant(BasicUnpackedSoftReal b) {
    return __builtin_constant_p(b.sign_) && __builtin_constant_p(b.exp_) && __builtin_constant_p(b.sig_) &&
           b.sign_ == 0 && b.exp_ >= 1 && b.exp_ <= 2045;
  }
  // Both signs known to be clear when compiling (absolute values): the
  // magnitudes order them, with every zero at exponent 0.
  [[gnu::always_inline]] static bool BothKnownNonNegative(BasicUnpackedSoftReal a, BasicUnpackedSoftReal b) {
    return __builtin_constant_p(a.sign_) && a.sign_ == 0 && __builtin_constant_p(b.sign_) && b.sign_ == 0;
  }
  [[gnu::always_inline]] static softreal_detail::u128 ZeroedMagnitude(BasicUnpackedSoftReal a) {
    const uint64_t e = a.exp_ < 0 ? 0 : static_cast<uint64_t>(a.exp_);
    return static_cast<softreal_detail::u128>(e) << 64 | a.sig_;
  }
  [[gnu::always_inline]] static softreal_detail::i128 Magnitude(BasicUnpackedSoftReal a) {
    return static_cast<softreal_detail::i128>(static_cast<softreal_detail::u128>(static_cast<int64_t>(a.exp_)) << 64 | a.sig_);
  }

  // The SoftReal encoding for comparisons (zero as 0, spoilt as infinity).
  uint64_t Key() const {
    const int32_t e = exp_ < 0 ? 0 : (exp_ > 2047 ? 2047 : exp_);
    return (static_cast<uint64_t>(sign_) << 32) | (static_cast<uint64_t>(e) << 52) | ((sig_ >> 10) & softreal_detail::kFrac);
  }

  // What an operation lost below the bits it kept: nothing, or a little
  // above or below the kept value (less than one unit of its bit 0). Only an
  // exact half needs to know, and that is rare, so the operations hand over
  // how to find out rather than finding out every time.
  enum class Lost { kNothing, kAbove, kBelow };
  static constexpr auto kNothingLost = [] { return Lost::kNothing; };

  // Round, or for a result known to be exact (its low ten bits zero) the
  // value as it stands.
  template <bool kExact, class LostFn>
  [[gnu::always_inline]] static BasicUnpackedSoftReal Finish(uint32_t sign, int32_t exp, uint64_t sig, LostFn lost) {
    if constexpr (kExact) return {sign, exp, sig};
    else return Round(sign, exp, sig, lost);
  }

  // As RoundPack in softreal_detail: sign * (sig + what was lost) *
  // 2^(exp - 1085), sig in [2^62, 2^63), exp already checked.
  template <class LostFn>
  [[gnu::always_inline]] static BasicUnpackedSoftReal Round(uint32_t sign, int32_t exp, uint64_t sig, LostFn lost) {
    // Half a unit up, then the ten low bits off: round half up. Where the
    // low bits were exactly a half they come out zero, and only there do
    // the bits that were lost, or else ties to even, decide.
    uint64_t r = sig + 0x200;
    if ((r & 0x3FF) == 0) [[unlikely]]
      r = RoundHalf(sig, lost());
    r &= ~uint64_t{0x3FF};  // in [2^62, 2^63]
    // Rounding up to 2^63 takes 53 ones in a row: as good as never.
    if (r >> 63) [[unlikely]] {
      r >>= 1;
      ++exp;
    }
    return {sign, exp, r};
  }
  // sig with its low ten bits exactly a half, rounded as lost says.
  [[gnu::noinline]] static uint64_t RoundHalf(uint64_t sig, Lost lost) {
    const bool up = lost == Lost::kAbove || (lost == Lost::kNothing && (sig & 0x400) != 0);
    return up ? sig + 0x200 : sig - 0x200;
  }
  // As RoundPack2: the leading one at bit 62 (top = 1) or 61 (top = 0).
  template <class LostFn>
  [[gnu::always_inline]] static BasicUnpackedSoftReal Round2(uint32_t sign, int32_t exp, uint64_t sig, uint64_t top,
                                                        LostFn lost) {
    // sig << (1 - top), with one step fewer on the way from sig to the result.
    return Round(sign, Check(exp - 1 + static_cast<int32_t>(top)), (sig << 1) >> top, lost);
  }

  // a + (signB, eb, mb): softreal_detail::AddCore step for step.
  // kExact: the caller has shown that the result needs no rounding.
  template <bool kExact = false>
  [[gnu::always_inline]] static BasicUnpackedSoftReal Add(BasicUnpackedSoftReal a, uint32_t signB, int32_t eb, uint64_t mb) {
    using namespace softreal_detail;
    const int32_t d = a.exp_ - eb;
    const bool swap = d < 0;
    const uint32_t sign = swap ? signB : a.sign_;
    const int32_t e = swap ? eb : a.exp_;
    uint64_t big = swap ? mb : a.sig_;
    uint64_t small = swap ? a.sig_ : mb;
    const uint32_t shift = static_cast<uint32_t>(swap ? -d : d);
    // From 61 bits apart the smaller one cannot change the larger one (and
    // a zero vanishes); each path below tests for that with its own test.
    if (a.sign_ == signB) {
      if (shift > 60) [[unlikely]]
        return {sign, e, big};
      const uint64_t aligned = small >> shift;
      // big and aligned are below 2^63, so the sum fits; a carry into bit
      // 63 shifts back down. Only the top of the range can be overshot.
      const uint64_t sum = big + aligned;
      const uint32_t carry = static_cast<uint32_t>(sum >> 63);
      int32_t exp = e + static_cast<int32_t>(carry);
      if (kChecked && exp > 2045) [[unlikely]]
        exp = kSpoilt;
      return Finish<kExact>(sign, exp, sum >> carry, [=] {
        return ((aligned << shift) != small || (sum & carry) != 0) ? Lost::kAbove : Lost::kNothing;
      });
    }
    if (shift - 2 <= 58) [[likely]] {
      const uint64_t aligned = small >> shift;
      const uint64_t diff = big - aligned;
      // diff in (2^61, 2^63): at most one bit cancels, so only the bottom of
      // the range can be overshot (two zeros a few binades apart come here
      // too, and stay a zero).
      const uint32_t top = static_cast<uint32_t>(diff >> 62);
      int32_t exp = e - 1 + static_cast<int32_t>(top);
      if (kChecked && exp < 1) [[unlikely]]
        exp = Check(exp);
      return Finish<kExact>(sign, exp, (diff << 1) >> top,
                   [=] { return (aligned << shift) != small ? Lost::kBelow : Lost::kNothing; });
    }
    if (shift > 60) [[unlikely]]
      return {sign, e, big};
    uint64_t diff = big - (small >> shift);
    // Equal values cancel to zero, but a spoilt value minus a spoilt one
    // stays spoilt (SoftReal gives a NaN for inf - inf).
    if (diff == 0) [[unlikely]]
      return {0, e > 2047 ? kSpoilt : kZero, e > 2047 ? uint64_t{1} << 62 : 0};
    const uint64_t neg = 0 - (diff >> 63);
    diff = (diff ^ neg) - neg;
    const int lz = __builtin_clzll(diff);
    const uint32_t resultSign = sign ^ (static_cast<uint32_t>(neg) & kSign32);
    // With equal exponents, or with a bit or more cancelled, the difference
    // has no more bits than the operands: it is exact, with nothing to round.
    if (shift == 0 || lz >= 2) return {resultSign, Check(e + 1 - lz), diff << (lz - 1)};
    return Finish<kExact>(resultSign, Check(e + 1 - lz), diff << (lz - 1), kNothingLost);
  }

  uint64_t sig_;
  int32_t exp_;
  uint32_t sign_;
};

}  // namespace astro

#undef ORBICULA_SR_HOT
#undef ORBICULA_SR_COLD

#endif
