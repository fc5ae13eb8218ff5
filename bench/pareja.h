#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace banco {

// A figure and its floor timed in turn, one of each per iteration, the
// order swapped every other iteration: on a machine whose speed, and
// whose disk's, drift from second to second, the two then meet the same
// conditions, which two benchmarks run one after the other do not. Each
// callable does one step and returns the seconds its timed part took, or
// a negative value when it failed (then it has said why on `estado`). The
// iteration time is the figure's; the counters are the floor's time
// (`floor_ms`) and the ratio of the two sums (`x_floor`).
template <typename Piso, typename Medida>
void aPares(benchmark::State &estado, Piso &&piso, Medida &&medida)
{
    double enPiso = 0;
    double enMedida = 0;
    std::int64_t vuelta = 0;
    for (auto _ : estado) {
        double p = 0;
        double m = 0;
        if (vuelta++ % 2 == 0) {
            p = piso();
            m = p < 0 ? -1 : medida();
        } else {
            m = medida();
            p = m < 0 ? -1 : piso();
        }
        if (p < 0 || m < 0) {
            if (!estado.error_occurred())
                estado.SkipWithError("a step failed");
            break;
        }
        enPiso += p;
        enMedida += m;
        estado.SetIterationTime(m);
    }
    if (estado.error_occurred() || enPiso <= 0)
        return;
    estado.counters["floor_ms"] = benchmark::Counter(enPiso * 1e3 / static_cast<double>(estado.iterations()));
    estado.counters["x_floor"] = benchmark::Counter(enMedida / enPiso);
}

} // namespace banco
