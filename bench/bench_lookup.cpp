// The goods picker's search while typing over 100,000 batches: a name typed one character at
// a time, each keystroke running the picker's search and refilling its grid.
#include "benchdata.h"

#include "shell/datamod.h"
#include "shell/dbkey.h"
#include "shell/formdcspxx.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

const QString kTyped = QStringLiteral("药品1234");

TDemoDM *benchModule()
{
    static TDemoDM *module = [] {
        auto *m = new TDemoDM;
        m->democnn.open(BenchDatabasePath(), DatabaseKey());
        return m;
    }();
    DemoDM = module;
    return module;
}

// Argument: how many characters of the name have been typed.
void GoodsPickerKeystroke(benchmark::State &state)
{
    benchModule();
    TFormdcspxx picker;
    const QString before = kTyped.left(state.range(0) - 1);
    const QString after = kTyped.left(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        picker.Edit1->blockSignals(true);
        picker.Edit1->setText(before);
        picker.Edit1->blockSignals(false);
        state.ResumeTiming();
        picker.Edit1->setText(after); // the keystroke
    }
    state.counters["rows"] = DemoDM->qdcsp->recordCount();
}

} // namespace

BENCHMARK(GoodsPickerKeystroke)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);
