// The goods picker's search while typing over 100,000 batches: a name typed one character at
// a time, each keystroke running the picker's search and refilling its grid.
#include "benchdata.h"

#include "platform/widgets/messages.h"
#include "shell/datamod.h"
#include "shell/dbkey.h"
#include "documents/formdcspxx.h"
#include "shell/schemaupgrade.h"

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kTyped = QStringLiteral("药品1234");

// A copy of the year database with the indexes of this version, as the program opens it.
TDemoDM *benchModule()
{
    static QTemporaryDir folder;
    static TDemoDM *module = [] {
        auto *m = new TDemoDM;
        const QString copy = folder.filePath(QStringLiteral("keldemo.mdb"));
        // The opening of a copy made by an earlier version tells of the indexes it builds.
        MessageSeam::StartRecording();
        if (QFile::copy(BenchDatabasePath(), copy) && m->democnn.open(copy, DatabaseKey()) == DbConnection::OpenResult::Ok)
            UpgradeDatabase(m->democnn);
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

// The first keystroke with the list ordered by expiry (6) or batch number (7).
void GoodsPickerKeystrokeOtherOrder(benchmark::State &state)
{
    benchModule();
    TFormdcspxx picker;
    (state.range(0) == 6 ? picker.px6 : picker.px7)->setChecked(true);
    const QString typed = kTyped.left(1);
    for (auto _ : state) {
        state.PauseTiming();
        picker.Edit1->setText(QString());
        state.ResumeTiming();
        picker.Edit1->setText(typed);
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
BENCHMARK(GoodsPickerKeystrokeOtherOrder)->Arg(6)->Arg(7)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(GoodsPickerBackspace)->Iterations(5)->Unit(benchmark::kMillisecond);
