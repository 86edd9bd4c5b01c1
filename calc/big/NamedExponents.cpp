#include "calc/big/NamedExponents.h"

#include <algorithm>

namespace {

// Kept equal to the published table by a test that reads it.
constexpr NamedExponent Rows[] = {
    {"curve25519-field-inverse",
     "0x7fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffeb",
     "2^255-19", 2},
    {"p256-field-inverse",
     "0xffffffff00000001000000000000000000000000fffffffffffffffffffffffc",
     "2^256-2^224+2^192+2^96-1", 3},
    {"p384-field-inverse",
     "0xfffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffeffffffff0000000000000000fffffffc",
     "2^384-2^128-2^96+2^32-1", 3},
    {"secp256k1-field-inverse",
     "0xfffffffffffffffffffffffffffffffffffffffffffffffffffffffefffffc2c",
     "2^256-2^32-977", 3},
    {"curve25519-scalar-inverse",
     "0x1000000000000000000000000000000014def9dea2f79cd65812631a5cf5d3eb",
     "2^252+27742317777372353535851937790883648493", 2},
    {"p256-scalar-inverse",
     "0xffffffff00000000ffffffffffffffffbce6faada7179e84f3b9cac2fc63254f",
     "0xffffffff00000000ffffffffffffffffbce6faada7179e84f3b9cac2fc632551", 2},
    {"p384-scalar-inverse",
     "0xffffffffffffffffffffffffffffffffffffffffffffffffc7634d81f4372ddf581a0db248b0a77aecec196accc52971",
     "0xffffffffffffffffffffffffffffffffffffffffffffffffc7634d81f4372ddf581a0db248b0a77aecec196accc52973", 2},
    {"secp256k1-scalar-inverse",
     "0xfffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd036413f",
     "0xfffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141", 2},
    {"m221-field-inverse",
     "0x1ffffffffffffffffffffffffffffffffffffffffffffffffffffffb",
     "2^221-3", 2},
    {"e222-field-inverse",
     "0x3fffffffffffffffffffffffffffffffffffffffffffffffffffff89",
     "2^222-117", 2},
    {"curve1174-field-inverse",
     "0x7fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff5",
     "2^251-9", 2},
    {"e382-field-inverse",
     "0x3fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff95",
     "2^382-105", 2},
    {"m383-field-inverse",
     "0x7fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff43",
     "2^383-187", 2},
    {"curve41417-field-inverse",
     "0x3fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffed",
     "2^414-17", 2},
    {"m511-field-inverse",
     "0x7fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff43",
     "2^511-187", 2},
    {"p192-field-inverse",
     "0xfffffffffffffffffffffffffffffffefffffffffffffffd",
     "2^192-2^64-1", 2},
    {"p224-field-inverse",
     "0xfffffffffffffffffffffffffffffffeffffffffffffffffffffffff",
     "2^224-2^96+1", 2},
    {"goldilocks-field-inverse",
     "0xfffffffffffffffffffffffffffffffffffffffffffffffffffffffefffffffffffffffffffffffffffffffffffffffffffffffffffffffd",
     "2^448-2^224-1", 2},
    {"secp192k1-field-inverse",
     "0xfffffffffffffffffffffffffffffffffffffffeffffee35",
     "2^192-2^32-4553", 2},
    {"secp224k1-field-inverse",
     "0xfffffffffffffffffffffffffffffffffffffffffffffffeffffe56b",
     "2^224-2^32-6803", 2},
};

} // namespace

std::span<const NamedExponent> namedExponents() { return Rows; }

const NamedExponent* findNamedExponent(std::string_view name)
{
    const auto row = std::find_if(std::begin(Rows), std::end(Rows), [name](const NamedExponent& r) { return r.name == name; });
    return row == std::end(Rows) ? nullptr : row;
}
