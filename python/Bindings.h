#pragma once
// The module's parts, one file each, added to the module in this order.
#include <pybind11/pybind11.h>

void bindErrors(pybind11::module_& module);        // ModuleErrors.cpp
void bindLongChains(pybind11::module_& module);    // LongChainBindings.cpp: length, star_length, ...
void bindChainCounts(pybind11::module_& module);   // CountBindings.cpp: count_shortest, shortest_chains
void bindTables(pybind11::module_& module);        // TablesBindings.cpp: Tables
void bindExactTable(pybind11::module_& module);    // ExactTableBindings.cpp: exact_table
void bindBigChains(pybind11::module_& module);     // BigChainBindings.cpp: big_chain, emit, BigChain
