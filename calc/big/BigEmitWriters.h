#pragma once
// The writer of each format, behind emitBigChain.
#include <string>
#include <vector>

#include "calc/big/BigEmit.h"
#include "calc/big/BigEmitPlan.h"

// What every writer may need of the chain, worked out once.
struct EmitSubject {
    const BigChain& chain;
    std::vector<mpz_class> elements;
    BigChainCost cost;
    EmitPlan plan;
    const BigEmitNames& names;
    const mpz_class& n() const { return elements.back(); }
};

std::string emitElements(const EmitSubject& subject);
std::string emitOps(const EmitSubject& subject);
std::string emitJson(const EmitSubject& subject);
std::string emitC(const EmitSubject& subject);
std::string emitRust(const EmitSubject& subject);
std::string emitGo(const EmitSubject& subject);
std::string emitPython(const EmitSubject& subject);

// "0x..." for n.
std::string hexText(const mpz_class& n);
