#pragma once
// Why a chain query for M and N gave no chain, and what the user can do about it.
#include <cstdint>
#include <string>

#include "calc/ChainQuery.h"
#include "tables/ChainTables.h"
#include "tables/TableFile.h"

// For TableTooSmall and ZeroBound; empty for the other outcomes, which need no advice.
// `file` names the table file in use, as the status line does.
std::string queryRefusalText(QueryOutcome outcome, int32_t m, int32_t n, TableSource source, int32_t size,
                             std::string_view file = TableFileName);
