/* Runs a function that the command line emitted in C, over the integers modulo the prime
 * 2^61 - 1, against a plain square-and-multiply power; counts the calls of each routine. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

typedef uint64_t TYPE;

static const uint64_t Prime = 2305843009213693951ull; /* 2^61 - 1 */
static unsigned long squares;
static unsigned long muls;

static void MUL(TYPE *out, const TYPE *a, const TYPE *b)
{
    *out = (uint64_t)((unsigned __int128)*a * *b % Prime);
    ++muls;
}

static void SQUARE(TYPE *out, const TYPE *a)
{
    *out = (uint64_t)((unsigned __int128)*a * *a % Prime);
    ++squares;
}

void FUNCTION(TYPE *out, const TYPE *x);
#include EMITTED

static uint64_t product(uint64_t a, uint64_t b) { return (uint64_t)((unsigned __int128)a * b % Prime); }

/* x^e with e in hexadecimal, a digit at a time from the most significant. */
static uint64_t plainPower(uint64_t x, const char *hex)
{
    uint64_t result = 1;
    for (const char *digit = hex; *digit; ++digit) {
        for (int i = 0; i < 4; ++i)
            result = product(result, result);
        const int value = *digit <= '9' ? *digit - '0' : *digit - 'a' + 10;
        for (int i = 0; i < value; ++i)
            result = product(result, x);
    }
    return result;
}

int main(void)
{
    const uint64_t bases[] = {0, 1, 2, 3, 12345678901234567ull, Prime - 1, 0x1234567890abcdefull % Prime};
    int failures = 0;
    unsigned long perCall = 0;
    for (size_t i = 0; i < sizeof bases / sizeof bases[0]; ++i) {
        TYPE result = 0;
        squares = muls = 0;
        FUNCTION(&result, &bases[i]);
        if (i == 0)
            perCall = squares + muls;
        if (squares + muls != perCall || perCall == 0) {
            printf("calls differ between runs: %lu\n", squares + muls);
            ++failures;
        }
        const uint64_t expected = plainPower(bases[i], EXPONENT_HEX);
        if (result != expected) {
            printf("x = %llu: %llu, expected %llu\n", (unsigned long long)bases[i], (unsigned long long)result,
                   (unsigned long long)expected);
            ++failures;
        }
        TYPE same = bases[i]; /* the output may be the input */
        FUNCTION(&same, &same);
        if (same != expected) {
            printf("x = %llu written over itself: %llu, expected %llu\n", (unsigned long long)bases[i],
                   (unsigned long long)same, (unsigned long long)expected);
            ++failures;
        }
    }
    printf("%lu calls per power, %d failures\n", perCall, failures);
    return failures == 0 ? 0 : 1;
}
