// The astronomy library's C interface: ASTRO87.so and ASTROSW.so export
// exactly these eleven functions, in this order, with these argument widths.
//
// Conventions at the boundary:
//  - 16-bit integers are int16_t, 32-bit integers int32_t, Booleans uint8_t
//    (0 false, anything else true; the library writes 0 or 1), reals double
//    by value.
//  - Out and in/out arguments are pointers into storage the caller owns.
//  - A Text is a caller's AstroText: 256 chars, NUL-terminated, at most 255
//    characters, Windows-1252.
//  - The six-element arrays are caller arrays of six entries. Entries are
//    numbered 1..6 in the interface; entry i lives at index i - 1.
//  - No function checks its arguments. Out-of-range input gives meaningless
//    results, never a trap or a write outside the caller's storage.
#ifndef ORBICULA_ASTRO_ASTRO_H
#define ORBICULA_ASTRO_ASTRO_H

#include <stdint.h>

#define ASTRO_TEXT_SIZE 256
#define ASTRO_PHASE_ENTRIES 6

typedef char AstroText[ASTRO_TEXT_SIZE];
typedef int32_t AstroPhaseInts[ASTRO_PHASE_ENTRIES];
typedef AstroText AstroPhaseTexts[ASTRO_PHASE_ENTRIES];

#ifdef __cplusplus
extern "C" {
#endif

/* 1 */ void EPHEMERISTIME(int32_t Year, double* DeltaT);
/* 2 */ void GREGTOJUL(double Day, int32_t Month, int32_t Year, double* JulianDay);
/* 3 */ void JULTOGREG(double JulianDay, int16_t* Day, int16_t* Month, int16_t* Year,
                       double* DayFraction);
/* 4 */ void CALCNEXTMOONPHASES(int16_t Region, int32_t Month, int32_t Year,
                                int16_t YearStartWeekday, double ZoneHours,
                                uint8_t Clock24Hour, uint8_t ApproximatePhases,
                                int32_t* PhaseDays, int32_t* PhaseKinds,
                                int32_t* PhaseCount, int16_t* NextPhaseDay,
                                int16_t* NextPhaseMonth, int16_t* NextPhaseYear,
                                AstroText* PhaseTimes);
/* 5 */ void CALCMOONSFRACTION(double JulianDay, double* Fraction);
/* 6 */ void LOCAL_TIME(int32_t Year, int16_t Region, int16_t YearStartWeekday,
                        int16_t* Day, int16_t* Month, int16_t* Hour);
/* 7 */ void FIRSTEQUINOX(double ZoneHours, int32_t Year, int32_t Season,
                          int16_t YearStartWeekday, int16_t Region, int16_t* Day,
                          int16_t* Month, int16_t* EventYear, int16_t* Hour,
                          int16_t* Minute);
/* 8 */ void FLMOON(int32_t Lunation, int32_t Phase, uint8_t Approximate,
                    int32_t* DayNumber, double* DayFraction);
/* 9 */ void SUNRISESUNSET(int16_t YearStartWeekday, int16_t Region, int16_t Day,
                           int16_t Month, int32_t Year, double Latitude,
                           double Longitude, double ZoneHours, int16_t* RiseHour,
                           int16_t* RiseMinute, int16_t* SetHour, int16_t* SetMinute,
                           char* DayLengthText, uint8_t* NoRiseOrSet,
                           uint8_t* SunAlwaysUp);
/* 10 */ void DATEDIFFERENCE(int32_t Day1, int32_t Month1, int32_t Year1, int32_t Day2,
                             int32_t Month2, int32_t Year2, int32_t* Days);
/* 11 */ int16_t WEP(int16_t ExitCode);

/* Function pointer types, for callers that look the exports up by name. */
typedef void (*EPHEMERISTIME_fn)(int32_t, double*);
typedef void (*GREGTOJUL_fn)(double, int32_t, int32_t, double*);
typedef void (*JULTOGREG_fn)(double, int16_t*, int16_t*, int16_t*, double*);
typedef void (*CALCNEXTMOONPHASES_fn)(int16_t, int32_t, int32_t, int16_t, double, uint8_t,
                                      uint8_t, int32_t*, int32_t*, int32_t*, int16_t*,
                                      int16_t*, int16_t*, AstroText*);
typedef void (*CALCMOONSFRACTION_fn)(double, double*);
typedef void (*LOCAL_TIME_fn)(int32_t, int16_t, int16_t, int16_t*, int16_t*, int16_t*);
typedef void (*FIRSTEQUINOX_fn)(double, int32_t, int32_t, int16_t, int16_t, int16_t*,
                                int16_t*, int16_t*, int16_t*, int16_t*);
typedef void (*FLMOON_fn)(int32_t, int32_t, uint8_t, int32_t*, double*);
typedef void (*SUNRISESUNSET_fn)(int16_t, int16_t, int16_t, int16_t, int32_t, double, double,
                                 double, int16_t*, int16_t*, int16_t*, int16_t*, char*,
                                 uint8_t*, uint8_t*);
typedef void (*DATEDIFFERENCE_fn)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                  int32_t*);
typedef int16_t (*WEP_fn)(int16_t);

#ifdef __cplusplus
}
#endif

#endif
