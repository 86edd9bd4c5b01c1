// exact_table: L(n) and LL(m, n) of every pair by exhaustive search, independent of the tables.
#include <atomic>
#include <stdexcept>
#include <vector>

#include "calc/ExactChains.h"
#include "python/ArrayViews.h"
#include "python/Arguments.h"
#include "python/Bindings.h"
#include "python/Interruptible.h"

namespace py = pybind11;

namespace {

// The exact lengths laid out as the Tables arrays are: by the numbers themselves.
struct ExactLengths {
    int32_t size = 0;
    std::vector<int32_t> L;
    std::vector<int32_t> LL;
};

ExactLengths exactTable(AnyInt size)
{
    requireBetween("size", size, 1, ExactNumberLimit);
    std::atomic<int32_t> columnsDone{0};
    const auto table = runInterruptible([size, &columnsDone](std::stop_token stop) {
        return calcExactTable(static_cast<int32_t>(size.value), stop, columnsDone);
    });
    if (!table)
        throw std::runtime_error("The search was stopped.");
    ExactLengths lengths;
    lengths.size = table->size();
    const auto stride = static_cast<std::size_t>(lengths.size + 1);
    lengths.L.assign(stride, 0);
    lengths.LL.assign(stride * stride, 0);
    for (int32_t n = 1; n <= lengths.size; ++n) {
        lengths.L[static_cast<std::size_t>(n)] = table->shortest(n).length;
        for (int32_t m = 1; m < n; ++m)
            lengths.LL[static_cast<std::size_t>(m) * stride + static_cast<std::size_t>(n)] = table->through(m, n).length;
    }
    return lengths;
}

} // namespace

void bindExactTable(py::module_& module)
{
    py::class_<ExactLengths>(module, "ExactTable",
                             "Exact L(n) and LL(m, n) for 1 <= m < n <= size, as read-only NumPy arrays indexed "
                             "by the numbers themselves.")
        .def_property_readonly(
            "size", [](const ExactLengths& lengths) { return lengths.size; }, "The largest n.")
        .def_property_readonly(
            "L",
            [](py::handle self) {
                const auto& lengths = self.cast<const ExactLengths&>();
                return readOnlyView(lengths.L, {lengths.size + 1}, self);
            },
            "L(n) at index n, shape (size + 1,); index 0 is 0.")
        .def_property_readonly(
            "LL",
            [](py::handle self) {
                const auto& lengths = self.cast<const ExactLengths&>();
                return readOnlyView(lengths.LL, {lengths.size + 1, lengths.size + 1}, self);
            },
            "LL(m, n) at [m, n] for m < n, shape (size + 1, size + 1); 0 elsewhere.")
        .def("__repr__", [](const ExactLengths& lengths) {
            return "<ExactTable of size " + std::to_string(lengths.size) + ">";
        });
    module.def("exact_table", &exactTable, py::arg("size"),
               "L(n) and LL(m, n) of every pair 1 <= m < n <= size (1 <= size <= 248) by exhaustive search, "
               "independent of the tables; spread over every core. Ctrl+C stops it with KeyboardInterrupt.");
}
