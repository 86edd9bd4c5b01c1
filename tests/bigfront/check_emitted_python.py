"""Runs the Python the command line emits: for several N, the function computes pow(x, N, p)
through mul and square modulo random primes, with exactly one call per step of the chain."""
import json
import random
import subprocess
import sys

PROGRAM = sys.argv[1]


def is_prime(n):
    if n < 2:
        return False
    for p in (2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37):
        if n % p == 0:
            return n == p
    d, s = n - 1, 0
    while d % 2 == 0:
        d, s = d // 2, s + 1
    for a in (2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37):
        x = pow(a, d, n)
        if x in (1, n - 1):
            continue
        for _ in range(s - 1):
            x = x * x % n
            if x == n - 1:
                break
        else:
            return False
    return True


def random_prime(rng, bits):
    while True:
        n = rng.getrandbits(bits) | (1 << (bits - 1)) | 1
        if is_prime(n):
            return n


def run(*arguments):
    done = subprocess.run([PROGRAM, "big", *arguments], capture_output=True, text=True, check=True)
    return done.stdout


def check(arguments, rng):
    facts = json.loads(run(*arguments, "--format", "json"))
    n = int(facts["n"])
    code = run(*arguments, "--format", "python")
    space = {}
    exec(code, space)
    exponentiate = space["exponentiate"]
    for bits in (61, 127, 256):
        p = random_prime(rng, bits)
        calls = {"mul": 0, "square": 0}

        def mul(a, b):
            calls["mul"] += 1
            return a * b % p

        def square(a):
            calls["square"] += 1
            return a * a % p

        x = rng.randrange(p)
        result = exponentiate(x, mul, square)
        if result != pow(x, n, p):
            raise SystemExit(f"{arguments}: x^N mod {p} is {pow(x, n, p)}, the code gave {result}")
        if (calls["square"], calls["mul"]) != (facts["doublings"], facts["additions"]):
            raise SystemExit(f"{arguments}: {calls} calls, the chain has {facts['doublings']} doublings "
                             f"and {facts['additions']} additions")
        if calls["square"] + calls["mul"] != facts["length"]:
            raise SystemExit(f"{arguments}: {calls} calls for a chain of length {facts['length']}")


def main():
    rng = random.Random(2026)
    cases = [["1"], ["2"], ["27"], ["2^255-21"], ["--named", "p384-scalar-inverse"],
             ["(2^256-2^32-977+1)/4", "--cost", "S=0.8"], [str(rng.getrandbits(1024))]]
    for arguments in cases:
        check(arguments, rng)
    print(f"{len(cases)} exponents computed")


main()
