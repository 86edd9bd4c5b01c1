#pragma once
// A chain as the steps of emitted code: runs of doublings gathered into one shift, and each
// value kept in a temporary only while a later step reads it, so the code declares as few
// temporaries as the chain allows (a value's temporary is taken over by a later one as soon as
// its last reader has run; an operation may write to a temporary it reads).
#include <cstddef>
#include <vector>

#include "calc/big/BigChain.h"

// Where a value lives: the input x, temporary number `index`, or the result.
struct EmitSlot {
    enum Kind { Input, Temporary, Result };
    Kind kind = Input;
    std::size_t index = 0;
    bool operator==(const EmitSlot&) const = default;
};

struct EmitOp {
    enum Kind { Double, Add, Shift };
    Kind kind = Double;
    EmitSlot target;
    EmitSlot left;
    EmitSlot right;        // for Add only
    std::size_t count = 1; // Shift: this many doublings in a row, at least 2
    std::size_t steps() const { return kind == Shift ? count : 1; }
};

struct EmitPlan {
    std::vector<EmitOp> ops;
    std::size_t temporaries = 0;
    std::vector<std::size_t> assignments; // per temporary, how many ops write it
};

// The plan of a valid chain; a chain of no steps (n = 1) has no ops.
EmitPlan planBigChain(const BigChain& chain);
