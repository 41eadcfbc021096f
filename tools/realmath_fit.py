#!/usr/bin/env python3
"""Derive the constants of astro/real/realmath.h.

Prints the split pi/2 constants, the ArcTan reference values and the minimax
polynomial coefficients (weighted Remez exchange in high precision, then
rounded to binary64) as hexadecimal literals, with the error of each rounded
polynomial. Not part of the build; needs python3-mpmath.

    python3 tools/realmath_fit.py
"""
import mpmath as mp

mp.mp.prec = 200


def to_double(v):
    """Nearest binary64 of v (ties to even), as a Python float."""
    return float(mp.mpf(v))  # mpmath rounds to nearest when converting


def hexlit(f):
    return float.hex(f).replace("0x1.", "0x1.").replace("+", "")


def split_bits(v, bits):
    """v truncated to its leading `bits` significant bits."""
    e = mp.floor(mp.log(abs(v), 2))
    scale = mp.mpf(2) ** (bits - 1 - e)
    return mp.floor(v * scale) / scale


# ---------------------------------------------------------------- constants
def constants():
    half_pi = mp.pi / 2
    p1 = split_bits(half_pi, 33)
    p2 = split_bits(half_pi - p1, 33)
    p3 = split_bits(half_pi - p1 - p2, 33)
    out = {
        "two_over_pi": to_double(2 / mp.pi),
        "pio2_1": to_double(p1),
        "pio2_1t": to_double(half_pi - p1),
        "pio2_2": to_double(p2),
        "pio2_2t": to_double(half_pi - p1 - p2),
        "pio2_3": to_double(p3),
        "pio2_3t": to_double(half_pi - p1 - p2 - p3),
    }
    for name, v in (("atan_half", mp.atan(mp.mpf(1) / 2)), ("atan_one", mp.pi / 4),
                    ("atan_three_halves", mp.atan(mp.mpf(3) / 2)), ("atan_inf", half_pi)):
        hi = to_double(v)
        out[name + "_hi"] = hi
        out[name + "_lo"] = to_double(v - mp.mpf(hi))
    return out


# ------------------------------------------------------------------ Remez
def series(coeff, z, terms=200):
    s = mp.mpf(0)
    zk = mp.mpf(1)
    for k in range(terms):
        c = coeff(k)
        t = c * zk
        s += t
        if k > 8 and abs(t) < mp.mpf(2) ** -280:
            break
        zk *= z
    return s


def remez(F, W, a, b, degree, iterations=30, grid=3000):
    """Minimise max |W(z) (F(z) - P(z))| over [a, b], P of the given degree."""
    n = degree + 2
    pts = [(a + b) / 2 - (b - a) / 2 * mp.cos(mp.pi * i / (n - 1)) for i in range(n)]
    samples = [a + (b - a) * (1 - mp.cos(mp.pi * i / grid)) / 2 for i in range(grid + 1)]
    coeffs = None
    for _ in range(iterations):
        A = mp.matrix(n, n)
        rhs = mp.matrix(n, 1)
        for i, z in enumerate(pts):
            for j in range(degree + 1):
                A[i, j] = z ** j
            A[i, degree + 1] = (-1) ** i / W(z)
            rhs[i] = F(z)
        sol = mp.lu_solve(A, rhs)
        coeffs = [sol[j] for j in range(degree + 1)]

        def err(z):
            p = mp.mpf(0)
            for c in reversed(coeffs):
                p = p * z + c
            return W(z) * (F(z) - p)

        vals = [err(z) for z in samples]
        # One extremum per run of constant sign.
        ext = []
        i = 0
        while i < len(samples):
            j = i
            best = i
            while j < len(samples) and mp.sign(vals[j]) == mp.sign(vals[i]):
                if abs(vals[j]) > abs(vals[best]):
                    best = j
                j += 1
            ext.append(best)
            i = j
        while len(ext) > n:  # drop the smaller end
            if abs(vals[ext[0]]) < abs(vals[ext[-1]]):
                ext.pop(0)
            else:
                ext.pop()
        if len(ext) < n:
            break
        # Refine each extremum by golden-section search between grid neighbours.
        new = []
        for k in ext:
            lo = samples[max(k - 1, 0)]
            hi = samples[min(k + 1, grid)]
            f = lambda z: -abs(err(z))
            for _ in range(60):
                m1 = lo + (hi - lo) * mp.mpf("0.381966")
                m2 = lo + (hi - lo) * mp.mpf("0.618034")
                if f(m1) < f(m2):
                    hi = m2
                else:
                    lo = m1
            new.append((lo + hi) / 2)
        mags = [abs(err(z)) for z in new]
        pts = new
        if max(mags) / min(mags) < 1 + mp.mpf(10) ** -9:
            break
    return coeffs


def max_error(F, W, a, b, coeffs, grid=20000):
    m = mp.mpf(0)
    for i in range(grid + 1):
        z = a + (b - a) * mp.mpf(i) / grid
        p = mp.mpf(0)
        for c in reversed(coeffs):
            p = p * z + mp.mpf(c)
        m = max(m, abs(W(z) * (F(z) - p)))
    return m


def rounded_remez(F, W, a, b, degree, fixed=2):
    """Remez, then round the leading coefficients one at a time and refit the
    rest around each rounded value, so that their rounding errors are
    absorbed by the higher terms."""
    done = []
    for k in range(fixed):
        def G(z, done=tuple(done)):
            s = F(z)
            for j, c in enumerate(done):
                s -= mp.mpf(c) * z ** j
            return s / z ** len(done)
        def V(z, n=len(done)):
            return W(z) * z ** n
        c = remez(G, V, a, b, degree - k)
        done.append(to_double(c[0]))
    def G(z, done=tuple(done)):
        s = F(z)
        for j, c in enumerate(done):
            s -= mp.mpf(c) * z ** j
        return s / z ** len(done)
    V = lambda z: W(z) * z ** len(done)
    rest = remez(G, V, a, b, degree - len(done))
    return done + [to_double(c) for c in rest]


def report(name, rounded, F, W, a, b):
    e = max_error(F, W, a, b, rounded)
    print(f"// {name}: max weighted error of the rounded polynomial 2^{float(mp.log(e, 2)):.2f}")
    for i, c in enumerate(rounded):
        print(f"  {name}[{i}] = {hexlit(c)}   // {c:.20e}")


def main():
    for k, v in constants().items():
        print(f"{k:>22} = {hexlit(v)}   // {v:.20e}")

    # Reduced sine/cosine arguments may exceed pi/4 by a rounding error.
    zmax = (mp.pi / 4 * (1 + mp.mpf(2) ** -20)) ** 2
    tiny = zmax * mp.mpf(10) ** -8

    # sin(x) = x + x^3 S(z), z = x^2; relative error of sin.
    sinF = lambda z: series(lambda k: (-1) ** (k + 1) / mp.factorial(2 * k + 3), z)
    sinW = lambda z: z / (1 + z * sinF(z))
    report("S", rounded_remez(sinF, sinW, tiny, zmax, 5), sinF, sinW, tiny, zmax)

    # cos(x) = 1 - z/2 + z^2 C(z); error relative to cos.
    cosF = lambda z: series(lambda k: (-1) ** k / mp.factorial(2 * k + 4), z)
    cosW = lambda z: z * z / (1 - z / 2 + z * z * cosF(z))
    report("C", rounded_remez(cosF, cosW, tiny, zmax, 5), cosF, cosW, tiny, zmax)

    # atan(x) = x - x^3 T(z) on |x| <= 7/16; relative error of atan.
    tmax = (mp.mpf(7) / 16) ** 2
    ttiny = tmax * mp.mpf(10) ** -8
    atanF = lambda z: series(lambda k: mp.mpf((-1) ** k) / (2 * k + 3), z, terms=400)
    atanW = lambda z: z / (1 - z * atanF(z))
    report("T", rounded_remez(atanF, atanW, ttiny, tmax, 10), atanF, atanW, ttiny, tmax)


if __name__ == "__main__":
    main()
