#include "core/records/MeterRecord.h"

#include <benchmark/benchmark.h>

#include <vector>

// Every record of a download and of every table fill goes through the check word.
static void BM_RecordCheck(benchmark::State &state)
{
    std::vector<MeterRecord> records(size_t(state.range(0)));
    for (size_t i = 0; i < records.size(); ++i)
        records[i].Number = quint32(i + 1);
    for (auto _ : state) {
        int valid = 0;
        for (const MeterRecord &r : records)
            valid += isValidRecord(r);
        benchmark::DoNotOptimize(valid);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecordCheck)->Arg(2500)->Arg(100000);
