#include "medidas.h"

#include <algorithm>

namespace banco {

void Medidas::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        if (run.error_occurred || run.iterations == 0)
            continue;
        const std::string &nombre = run.run_name.function_name;
        // Repetitions keep their iteration count, so a median aggregate is
        // a time per iteration like any single run.
        const double segundos = run.real_accumulated_time / static_cast<double>(run.iterations);
        if (run.run_type == Run::RT_Iteration) {
            tiempos_[nombre].push_back(segundos);
            contadores_[nombre] = run.counters;
        } else if (run.aggregate_name == "median") {
            medianas_[nombre] = segundos;
            contadores_[nombre] = run.counters;
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

double Medidas::segundos(const std::string &nombre) const
{
    if (const auto m = medianas_.find(nombre); m != medianas_.end())
        return m->second;
    const auto it = tiempos_.find(nombre);
    if (it == tiempos_.end() || it->second.empty())
        return -1;
    std::vector<double> t = it->second;
    std::sort(t.begin(), t.end());
    const std::size_t n = t.size();
    return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
}

double Medidas::contador(const std::string &nombre, const std::string &clave) const
{
    const auto it = contadores_.find(nombre);
    if (it == contadores_.end())
        return -1;
    const auto c = it->second.find(clave);
    return c == it->second.end() ? -1 : static_cast<double>(c->second);
}

} // namespace banco
