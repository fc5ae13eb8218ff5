#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace banco {

// Page faults per iteration, as a counter. On a virtual machine a fault that
// brings in fresh memory can cost microseconds, so a figure that moves from
// run to run is often explained here rather than in the code measured.
class Faltas {
public:
    Faltas() : inicio_(ahora()) {}
    void anotar(benchmark::State &estado) const
    {
        estado.counters["faults"] =
            benchmark::Counter(static_cast<double>(ahora() - inicio_), benchmark::Counter::kAvgIterations);
    }

private:
    static long ahora()
    {
        rusage uso{};
        getrusage(RUSAGE_SELF, &uso);
        return uso.ru_minflt + uso.ru_majflt;
    }
    long inicio_;
};

} // namespace banco
