#pragma once
// The list of methods bestBigChain runs for a number: each entry one method with its setting.
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "calc/big/BigChain.h"

struct BigMethodEntry {
    std::function<std::optional<BigChain>(std::stop_token)> run;
};

// Every method worth running on n with these options, the cheap ones first. The list and each
// method's result depend only on n and the options' effort, never on timing or threads.
std::vector<BigMethodEntry> bigMethodsFor(const mpz_class& n, const BigChainOptions& options);
