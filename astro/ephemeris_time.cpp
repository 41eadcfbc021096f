// Delta-T, the difference between ephemeris and universal time.
#include "astro/ephemeris_time.h"
#include "astro/core_detail.h"

namespace astro {

namespace detail {

// Delta-T from 1753 to 2000 in hundredths of a second. A hundredth divided by
// 100 rounds to the same double as the decimal literal, so this one table
// serves both builds exactly.
constexpr int16_t kDeltaTHundredths[] = {
    // 1753..1759
    1400, 1400, 1400, 1400, 1400, 1500, 1500,
    // 1760
    1500, 1500, 1500, 1500, 1500, 1600, 1600, 1600, 1600, 1600,
    // 1770
    1600, 1600, 1600, 1600, 1600, 1700, 1700, 1700, 1700, 1700,
    // 1780
    1700, 1700, 1700, 1700, 1700, 1700, 1700, 1700, 1700, 1700,
    // 1790
    1700, 1700, 1600, 1600, 1600, 1600, 1500, 1500, 1400, 1400,
    // 1800
    1370, 1340, 1310, 1290, 1270, 1260, 1250, 1250, 1250, 1250,
    // 1810
    1250, 1250, 1250, 1250, 1250, 1250, 1250, 1240, 1230, 1220,
    // 1820
    1200, 1170, 1140, 1110, 1060, 1020, 960, 910, 860, 800,
    // 1830
    750, 700, 660, 630, 600, 580, 570, 560, 560, 560,
    // 1840
    570, 580, 590, 610, 620, 630, 650, 660, 680, 690,
    // 1850
    710, 720, 730, 740, 750, 760, 770, 770, 780, 780,
    // 1860
    788, 782, 754, 697, 640, 602, 541, 410, 292, 182,
    // 1870
    161, 10, -102, -128, -269, -324, -364, -454, -471, -511,
    // 1880
    -540, -542, -520, -546, -546, -579, -563, -564, -580, -566,
    // 1890
    -587, -601, -619, -664, -644, -647, -609, -576, -466, -374,
    // 1900
    -272, -154, -2, 124, 264, 386, 537, 614, 775, 913,
    // 1910
    1046, 1153, 1336, 1465, 1601, 1720, 1824, 1906, 2025, 2095,
    // 1920
    2116, 2225, 2241, 2303, 2349, 2362, 2386, 2449, 2434, 2408,
    // 1930
    2402, 2400, 2387, 2395, 2386, 2393, 2373, 2392, 2396, 2402,
    // 1940
    2433, 2483, 2530, 2570, 2624, 2677, 2728, 2778, 2825, 2871,
    // 1950
    2915, 2957, 2997, 3036, 3072, 3107, 3135, 3168, 3218, 3268,
    // 1960
    3315, 3359, 3400, 3447, 3503, 3573, 3654, 3743, 3829, 3920,
    // 1970
    4018, 4117, 4223, 4337, 4449, 4548, 4646, 4752, 4853, 4959,
    // 1980
    5054, 5138, 5217, 5296, 5379, 5434, 5487, 5532, 5582, 5630,
    // 1990
    5686, 5757, 5831, 5912, 6000, 6100, 6200, 6300, 6400, 6500,
    // 2000
    6600,
};
constexpr int32_t kDeltaTFirstYear = 1753;
constexpr int32_t kDeltaTLastYear = 2000;
static_assert(sizeof(kDeltaTHundredths) / sizeof(kDeltaTHundredths[0]) ==
              kDeltaTLastYear - kDeltaTFirstYear + 1);

}  // namespace detail

template <class R>
void Ephemeris<R>::EphemerisTime(int32_t year, R* deltaT) {
  using namespace detail;
  if (year > kDeltaTLastYear) {
    const R t = I<R>(W32(int64_t{year} - 1900)) / R(100.0);
    *deltaT = R(60.0) * (R(0.41) + R(1.2053) * t + R(0.4992) * (t * t));
    return;
  }
  // Before the table the first table value stands: finite and of the size of
  // its neighbours (the moon report asks for the year before 1753).
  const int32_t index = year < kDeltaTFirstYear ? 0 : year - kDeltaTFirstYear;
  *deltaT = I<R>(kDeltaTHundredths[index]) / R(100.0);
}

template struct Ephemeris<detail::BuildReal>;

}  // namespace astro
