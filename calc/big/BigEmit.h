#pragma once
// A chain written out for people and for programs: its elements, a listing of operations, JSON,
// or a function in C, Rust, Go or Python that computes x^n with the caller's own multiply and
// square routines, one call per step. Every front end writes chains through emitBigChain.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/big/BigChain.h"

enum class BigFormat { Chain, Ops, Json, C, Rust, Go, Python };

// The formats by the names the front ends take ("chain", "ops", "json", "c", "rust", "go", "python").
std::span<const std::string_view> bigFormatNames();
std::optional<BigFormat> bigFormatNamed(std::string_view name);
std::string_view bigFormatName(BigFormat format);

// The names emitted code uses for the caller's routines; `type` empty takes the language's
// usual one ("fe" in C, "Fe" in Rust and Go; Python has none).
struct BigEmitNames {
    std::string function = "exponentiate";
    std::string mul = "mul";
    std::string square = "square";
    std::string type;
};

// Why these names can't be used in emitted code (not an identifier, or the name of one of its
// own variables); empty when they can.
std::string bigEmitRefusal(const BigEmitNames& names);

// The text of a valid chain in `format`, ending in a newline.
std::string emitBigChain(const BigChain& chain, BigFormat format, const BigEmitNames& names = {});
