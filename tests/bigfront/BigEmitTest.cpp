// Each format's text for a chain written out by hand, and, for random chains, code that makes
// one call per step with balanced brackets.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "calc/big/BigEmit.h"
#include "ChainSamples.h"

namespace {

struct Expected {
    BigFormat format;
    const char* text;
};

const Expected For27[] = {
    {BigFormat::Chain, "1\n2\n3\n6\n12\n24\n27\n"},
    {BigFormat::Ops, "# n = 0x1b\n"
                     "# 6 steps: 4 doublings, 2 additions; 2 temporaries; method: by hand\n"
                     "t0 = double x\n"
                     "t0 = add t0 x\n"
                     "t1 = shift t0 by 3\n"
                     "z = add t1 t0\n"
                     "return z\n"},
    {BigFormat::Json, "{\"n\": \"27\", \"length\": 6, \"doublings\": 4, \"additions\": 2, "
                      "\"chain\": [\"1\", \"2\", \"3\", \"6\", \"12\", \"24\", \"27\"], \"method\": \"by hand\"}\n"},
    {BigFormat::C, "/* exponentiate: *out = x^n for\n"
                   " * n = 0x1b\n"
                   " * by an addition chain of 6 steps: 4 squarings and 2 multiplications (by hand).\n"
                   " * square(out, a) and mul(out, a, b) are the caller's; out may be the same as a or b. */\n"
                   "void exponentiate(fe *out, const fe *x)\n"
                   "{\n"
                   "    fe t0, t1;\n"
                   "    square(&t0, x);\n"
                   "    mul(&t0, &t0, x);\n"
                   "    square(&t1, &t0);\n"
                   "    for (int i = 0; i < 2; i++)\n"
                   "        square(&t1, &t1);\n"
                   "    mul(out, &t1, &t0);\n"
                   "}\n"},
    {BigFormat::Rust, "/// Returns x^n for n = 0x1b,\n"
                      "/// by an addition chain of 6 steps: 4 squarings and 2 multiplications (by hand).\n"
                      "/// `square(a)` and `mul(a, b)` are the caller's.\n"
                      "pub fn exponentiate(x: &Fe) -> Fe {\n"
                      "    let mut t0 = square(x);\n"
                      "    t0 = mul(&t0, x);\n"
                      "    let mut t1 = square(&t0);\n"
                      "    for _ in 0..2 {\n"
                      "        t1 = square(&t1);\n"
                      "    }\n"
                      "    let z = mul(&t1, &t0);\n"
                      "    z\n"
                      "}\n"},
    {BigFormat::Go, "// exponentiate returns x^n for n = 0x1b,\n"
                    "// by an addition chain of 6 steps: 4 squarings and 2 multiplications (by hand).\n"
                    "// square(a) and mul(a, b) are the caller's.\n"
                    "func exponentiate(x Fe) Fe {\n"
                    "\tvar t0, t1, z Fe\n"
                    "\tt0 = square(x)\n"
                    "\tt0 = mul(t0, x)\n"
                    "\tt1 = square(t0)\n"
                    "\tfor i := 0; i < 2; i++ {\n"
                    "\t\tt1 = square(t1)\n"
                    "\t}\n"
                    "\tz = mul(t1, t0)\n"
                    "\treturn z\n"
                    "}\n"},
    {BigFormat::Python, "def exponentiate(x, mul, square):\n"
                        "    \"\"\"Return x**n for n = 0x1b,\n"
                        "    by an addition chain of 6 steps: 4 calls of square and 2 of mul (by hand).\"\"\"\n"
                        "    t0 = square(x)\n"
                        "    t0 = mul(t0, x)\n"
                        "    t1 = square(t0)\n"
                        "    for _ in range(2):\n"
                        "        t1 = square(t1)\n"
                        "    z = mul(t1, t0)\n"
                        "    return z\n"},
};

TEST(BigEmit, EachFormatWritesTheChainFor27)
{
    for (const Expected& expected : For27) {
        SCOPED_TRACE(std::string(bigFormatName(expected.format)));
        EXPECT_EQ(emitBigChain(chainFor27(), expected.format), expected.text);
    }
}

TEST(BigEmit, OpsGatherOnlyRunsWhoseValuesNothingElseReads)
{
    // 1 2 4 8 16 17 34 68 72: 4 is read again by 72 = 68 + 4, so the first run ends at 4.
    BigChain chain;
    chain.steps = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 5}, {6, 6}, {7, 2}};
    chain.method = "by hand";
    EXPECT_EQ(emitBigChain(chain, BigFormat::Ops), "# n = 0x48\n"
                                                   "# 8 steps: 6 doublings, 2 additions; 2 temporaries; method: by hand\n"
                                                   "t0 = shift x by 2\n"
                                                   "t1 = shift t0 by 2\n"
                                                   "t1 = add t1 x\n"
                                                   "t1 = shift t1 by 2\n"
                                                   "z = add t1 t0\n"
                                                   "return z\n");
}

TEST(BigEmit, ChainOfNoStepsReturnsItsInput)
{
    const Expected cases[] = {
        {BigFormat::Chain, "1\n"},
        {BigFormat::Ops, "# n = 0x1\n# 0 steps: 0 doublings, 0 additions; 0 temporaries; method: \nreturn x\n"},
    };
    for (const Expected& expected : cases)
        EXPECT_EQ(emitBigChain(BigChain{}, expected.format), expected.text);
    EXPECT_NE(emitBigChain(BigChain{}, BigFormat::C).find("    *out = *x;\n}\n"), std::string::npos);
    EXPECT_NE(emitBigChain(BigChain{}, BigFormat::Python).find("    return x\n"), std::string::npos);
    EXPECT_NE(emitBigChain(BigChain{}, BigFormat::Rust).find("    x.clone()\n}\n"), std::string::npos);
    EXPECT_NE(emitBigChain(BigChain{}, BigFormat::Go).find("\treturn x\n}\n"), std::string::npos);
}

TEST(BigEmit, NamesAreTheCallersOwn)
{
    BigEmitNames names;
    names.function = "pow_p25519";
    names.mul = "fe_mul";
    names.square = "fe_sq";
    names.type = "fe25519";
    const std::string c = emitBigChain(chainFor27(), BigFormat::C, names);
    EXPECT_NE(c.find("void pow_p25519(fe25519 *out, const fe25519 *x)\n{\n    fe25519 t0, t1;\n    fe_sq(&t0, x);\n"
                     "    fe_mul(&t0, &t0, x);\n"),
              std::string::npos)
        << c;
    const std::string python = emitBigChain(chainFor27(), BigFormat::Python, names);
    EXPECT_EQ(python.substr(0, python.find('\n')), "def pow_p25519(x, fe_mul, fe_sq):");
}

TEST(BigEmit, NamesThatCantBeUsedAreRefused)
{
    struct Case {
        BigEmitNames names;
        const char* refusal;
    };
    const Case cases[] = {
        {{"exponentiate", "mul", "square", ""}, ""},
        {{"2pow", "mul", "square", ""}, "The function name '2pow' is no identifier: letters, digits and '_', not starting with a digit."},
        {{"", "mul", "square", ""}, "The function name '' is no identifier: letters, digits and '_', not starting with a digit."},
        {{"f", "m-ul", "square", ""}, "The multiply routine name 'm-ul' is no identifier: letters, digits and '_', not starting with a digit."},
        {{"f", "mul", "t3", ""}, "The square routine name 't3' is taken by the code's own variables (x, z, out, i, t0, t1, ...)."},
        {{"x", "mul", "square", ""}, "The function name 'x' is taken by the code's own variables (x, z, out, i, t0, t1, ...)."},
        {{"f", "mul", "mul", ""}, "The function, the multiply routine and the square routine need three different names."},
        {{"f", "mul", "square", "big int"}, "The type name 'big int' is no identifier: letters, digits and '_', not starting with a digit."},
        {{"f", "mul", "square", "out"}, "The type name 'out' is taken by the code's own variables (x, z, out, i, t0, t1, ...)."},
        {{"f", "mul", "square", "t"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bigEmitRefusal(c.names), c.refusal) << c.names.function << " " << c.names.mul << " " << c.names.square;
}

TEST(BigEmit, FormatsAreKnownByTheirNames)
{
    ASSERT_EQ(bigFormatNames().size(), 7u);
    for (const std::string_view name : bigFormatNames()) {
        const auto format = bigFormatNamed(name);
        ASSERT_TRUE(format.has_value()) << name;
        EXPECT_EQ(bigFormatName(*format), name);
    }
    EXPECT_EQ(bigFormatNamed("python"), BigFormat::Python);
    EXPECT_EQ(bigFormatNamed("C"), std::nullopt);
    EXPECT_EQ(bigFormatNamed(""), std::nullopt);
}

// How many times the code calls each routine as it runs: a call inside a loop counts once for
// each time round.
struct CallCount {
    std::size_t squares = 0;
    std::size_t muls = 0;
    long brackets = 0; // { minus }, ( minus )
};

CallCount countCalls(const std::string& code)
{
    CallCount count;
    std::istringstream lines(code);
    std::size_t times = 1;
    bool inDocumentation = true;
    for (std::string line; std::getline(lines, line);) {
        const bool comment = line.find("//") != std::string::npos || line.find("/*") != std::string::npos
                             || line.find(" * ") == 0 || line.find("\"\"\"") != std::string::npos || line.find("def ") == 0;
        if (inDocumentation && comment)
            continue; // the summary and the signature name the routines without calling them
        inDocumentation = false;
        for (const char c : line)
            count.brackets += (c == '{' || c == '(') - (c == '}' || c == ')');
        std::size_t loop = line.find("i < ");
        if (loop == std::string::npos)
            loop = line.find("0..");
        if (loop == std::string::npos)
            loop = line.find("range(");
        if (loop != std::string::npos) {
            const std::size_t digits = line.find_first_of("0123456789", loop + 3);
            times = std::stoul(line.substr(digits));
            continue;
        }
        count.squares += times * (line.find("square(") != std::string::npos);
        count.muls += times * (line.find("mul(") != std::string::npos);
        if (line.find("square(") != std::string::npos || line.find("mul(") != std::string::npos)
            times = 1;
    }
    return count;
}

TEST(BigEmit, CodeCallsTheRoutinesOncePerStep)
{
    std::mt19937_64 random(17);
    for (const std::size_t length : {1, 3, 30, 500}) {
        const BigChain chain = randomStarChain(random, length);
        const BigChainCost cost = bigChainCost(chain);
        for (const BigFormat format : {BigFormat::C, BigFormat::Rust, BigFormat::Go, BigFormat::Python}) {
            SCOPED_TRACE(std::string(bigFormatName(format)) + " " + std::to_string(length));
            const CallCount count = countCalls(emitBigChain(chain, format));
            EXPECT_EQ(count.squares, cost.doublings);
            EXPECT_EQ(count.muls, cost.additions);
            EXPECT_EQ(count.brackets, 0);
        }
    }
}

TEST(BigEmit, JsonHoldsTheElementsAndCounts)
{
    std::mt19937_64 random(5);
    const BigChain chain = randomStarChain(random, 400);
    const nlohmann::json json = nlohmann::json::parse(emitBigChain(chain, BigFormat::Json));
    const std::vector<mpz_class> elements = bigChainElements(chain);
    const BigChainCost cost = bigChainCost(chain);
    EXPECT_EQ(json.at("n").get<std::string>(), elements.back().get_str());
    EXPECT_EQ(json.at("length").get<std::size_t>(), 400u);
    EXPECT_EQ(json.at("doublings").get<std::size_t>(), cost.doublings);
    EXPECT_EQ(json.at("additions").get<std::size_t>(), cost.additions);
    EXPECT_EQ(json.at("method").get<std::string>(), "random star chain");
    ASSERT_EQ(json.at("chain").size(), elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i)
        EXPECT_EQ(json.at("chain")[i].get<std::string>(), elements[i].get_str());
    BigChain quoted = chainFor27();
    quoted.method = "a \"quoted\"\\ method\n";
    EXPECT_EQ(nlohmann::json::parse(emitBigChain(quoted, BigFormat::Json)).at("method"), quoted.method);
}

} // namespace
