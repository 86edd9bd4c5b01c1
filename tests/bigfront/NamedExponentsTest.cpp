// The built-in named exponents are the published table's rows, and each is p - d.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/big/BigExpression.h"
#include "calc/big/NamedExponents.h"

namespace {

std::vector<std::vector<std::string>> publishedRows()
{
    std::ifstream in(EXPONENTS_FILE);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string field; std::getline(cells, field, ',');)
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

TEST(NamedExponents, AreThePublishedRowsInTheirOrder)
{
    const auto rows = publishedRows();
    const auto named = namedExponents();
    ASSERT_EQ(rows.size(), 20u);
    ASSERT_EQ(named.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i][0]);
        ASSERT_GE(rows[i].size(), 4u);
        EXPECT_EQ(named[i].name, rows[i][0]);
        EXPECT_EQ(named[i].hex, rows[i][1]);
        EXPECT_EQ(named[i].modulus, rows[i][2]);
        EXPECT_EQ(std::to_string(named[i].d), rows[i][3]);
        EXPECT_EQ(findNamedExponent(rows[i][0]), &named[i]);
    }
    EXPECT_EQ(findNamedExponent("curve25519"), nullptr);
    EXPECT_EQ(findNamedExponent(""), nullptr);
}

TEST(NamedExponents, EachIsItsModulusLessD)
{
    for (const NamedExponent& row : namedExponents()) {
        SCOPED_TRACE(std::string(row.name));
        const BigExpressionValue exponent = parseBigExponent(row.hex);
        const BigExpressionValue modulus = parseBigExponent(row.modulus);
        ASSERT_TRUE(exponent.ok()) << exponent.refusal;
        ASSERT_TRUE(modulus.ok()) << modulus.refusal;
        EXPECT_EQ(exponent.value, modulus.value - row.d);
        EXPECT_TRUE(mpz_probab_prime_p(modulus.value.get_mpz_t(), 30)) << "the modulus is no prime";
    }
}

} // namespace
