#!/usr/bin/env python3
"""Writes mutual-impedance.txt: the mutual impedance R21 + jX21 (ohms) of two parallel
side-by-side half-wave dipoles at spacings 0.0 to 2.0 wavelengths, by the induced-EMF method.

    R21 =  30 [2 Ci(u0) - Ci(u1) - Ci(u2)]
    X21 = -30 [2 Si(u0) - Si(u1) - Si(u2)]
    u0 = k d,  u1 = k (sqrt(d^2 + L^2) + L),  u2 = k (sqrt(d^2 + L^2) - L),  L = wavelength / 2

At d = 0 the limit is the self-impedance, 30 [gamma + ln(2 pi) - Ci(2 pi)] + j 30 Si(2 pi).
Standard library only: Si and Ci by their power series (the arguments stay below 17).
"""
import math

EULER = 0.5772156649015329


def si(x):
    # sum (-1)^n x^(2n+1) / ((2n+1) (2n+1)!)
    parts, term, n = [], x, 0
    while True:
        parts.append(term / (2 * n + 1))
        if abs(parts[-1]) < 1e-18 and n > 5:
            return math.fsum(parts)
        n += 1
        term *= -x * x / ((2 * n) * (2 * n + 1))


def ci(x):
    # gamma + ln x + sum_{n>=1} (-1)^n x^(2n) / (2n (2n)!)
    parts, term, n = [], 1.0, 0
    while True:
        n += 1
        term *= -x * x / ((2 * n - 1) * (2 * n))
        parts.append(term / (2 * n))
        if abs(parts[-1]) < 1e-18 and n > 5:
            return EULER + math.log(x) + math.fsum(parts)


def z21(d, half=0.5):
    """Mutual impedance at spacing d (in wavelengths) of two dipoles of length 2*half."""
    k = 2 * math.pi
    if d == 0:
        return 30 * (EULER + math.log(2 * math.pi) - ci(2 * math.pi)), 30 * si(2 * math.pi)
    r = math.hypot(d, half)
    u0, u1, u2 = k * d, k * (r + half), k * (r - half)
    return (30 * (2 * ci(u0) - ci(u1) - ci(u2)), -30 * (2 * si(u0) - si(u1) - si(u2)))


def main():
    lines = ["21"]
    for i in range(21):
        d = i / 10
        r, x = z21(d)
        lines.append(f"{d:.1f}, {r:.3f}, {x:.3f}")
    with open("mutual-impedance.txt", "w", newline="") as out:
        out.write("\r\n".join(lines) + "\r\n")


if __name__ == "__main__":
    main()
