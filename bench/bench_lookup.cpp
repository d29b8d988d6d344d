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
        // The list as it stood after the previous keystroke: start from an empty search so
        // that each round types the same characters.
        picker.Edit1->setText(QString());
        picker.Edit1->setText(before);
        state.ResumeTiming();
        picker.Edit1->setText(after); // the keystroke
    }
    state.counters["rows"] = DemoDM->qdcsp->recordCount();
}

// Backspace at the end of the typed name: the list widens again. Each round types the name one
// character at a time (untimed), as the operator does, and then deletes its last character.
void GoodsPickerBackspace(benchmark::State &state)
{
    benchModule();
    TFormdcspxx picker;
    for (auto _ : state) {
        state.PauseTiming();
        picker.Edit1->setText(QString());
        for (int i = 1; i <= kTyped.size(); ++i)
            picker.Edit1->setText(kTyped.left(i));
        state.ResumeTiming();
        picker.Edit1->setText(kTyped.left(kTyped.size() - 1)); // the backspace
    }
    state.counters["rows"] = DemoDM->qdcsp->recordCount();
}

} // namespace

// Each round re-types the text before the keystroke (untimed), so the rounds are few and fixed.
BENCHMARK(GoodsPickerKeystroke)->DenseRange(1, 6)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(GoodsPickerBackspace)->Iterations(5)->Unit(benchmark::kMillisecond);
