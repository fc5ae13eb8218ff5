#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace banco {

// Prints every run as the console reporter does and keeps the time of one
// iteration per benchmark, so the run can end with its ratios.
class Medidas : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override;

    // Seconds per iteration of the named benchmark (the median when it was
    // repeated); a negative value when it did not run.
    double segundos(const std::string &nombre) const;
    // A counter of its last run; a negative value when there is none.
    double contador(const std::string &nombre, const std::string &clave) const;

private:
    std::map<std::string, std::vector<double>> tiempos_;
    std::map<std::string, double> medianas_;
    std::map<std::string, benchmark::UserCounters> contadores_;
};

} // namespace banco
