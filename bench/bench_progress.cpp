// Steps that run for seconds over the year database (see benchdata.h) and show a progress
// window: an export of a sheet's worth of lines, the copy of a backup and the indexes added to a
// file made before them. Each round is timed whole, window included.
#include "benchdata.h"

#include "platform/dbconnection.h"
#include "platform/dbquery.h"
#include "platform/filecopy.h"
#include "shell/dbkey.h"
#include "shell/gridexport.h"
#include "shell/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir &Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// A copy of the year database that the benchmarks may change.
const QString &YearCopy()
{
    static const QString copy = [] {
        const QString path = Folder().filePath(QStringLiteral("keldemo.mdb"));
        return QFile::copy(BenchDatabasePath(), path) ? path : QString();
    }();
    return copy;
}

// 65,535 sales lines, every column, into a workbook: the most one export writes.
void ExportSheetOfLines(benchmark::State &state)
{
    DbConnection connection;
    if (YearCopy().isEmpty() || connection.open(YearCopy(), DatabaseKey()) != DbConnection::OpenResult::Ok) {
        state.SkipWithError("no benchmark database");
        return;
    }
    Query lines(&connection, QStringLiteral("lines"));
    lines.setSql(QStringLiteral("select * from x_djmxb where djlx='出库单' order by iid limit :rows"));
    lines.setInt(QStringLiteral("rows"), kXlsMaxDataRows);
    lines.open();
    lines.fetchAllRows();
    QList<GridColumn> columns;
    for (int i = 0; i < lines.fieldCount(); ++i)
        columns << GridColumn{lines.fieldName(i), lines.fieldName(i)};
    const QString file = Folder().filePath(QStringLiteral("lines.xls"));
    for (auto _ : state) {
        if (!ExportQueryToXls(&lines, columns, file))
            state.SkipWithError("export failed");
    }
    state.counters["rows"] = lines.recordCount();
    state.counters["MB"] = double(QFileInfo(file).size()) / (1024 * 1024);
}

// The backup of the year's file into a folder beside it.
void BackupCopyOfTheYear(benchmark::State &state)
{
    if (YearCopy().isEmpty()) {
        state.SkipWithError("no benchmark database");
        return;
    }
    QDir(Folder().path()).mkpath(QStringLiteral("backup"));
    const QString target = Folder().filePath(QStringLiteral("backup/keldemo.mdb"));
    for (auto _ : state) {
        if (!ReplaceFileWithCopy(YearCopy(), target, nullptr))
            state.SkipWithError("copy failed");
    }
    state.counters["MB"] = double(QFileInfo(target).size()) / (1024 * 1024);
    QFile::remove(target);
}

// The first opening of a year's file made before the search and year indexes: every index that
// is not the goods key or a document number is added.
void IndexesAddedAtOpening(benchmark::State &state)
{
    if (YearCopy().isEmpty()) {
        state.SkipWithError("no benchmark database");
        return;
    }
    DbConnection connection;
    connection.open(YearCopy(), DatabaseKey());
    const QStringList dropped{QStringLiteral("ix_djmxb_drq"), QStringLiteral("ix_djmxb_khmc"),
                              QStringLiteral("ix_djmxb_spmc"), QStringLiteral("ix_djhzb_drq"),
                              QStringLiteral("ix_djhzb_khmc"), QStringLiteral("ix_spmcb_search_name"),
                              QStringLiteral("ix_spmcb_search_expiry"), QStringLiteral("ix_spmcb_search_batch")};
    for (auto _ : state) {
        state.PauseTiming();
        for (const QString &index : dropped)
            connection.exec(QStringLiteral("drop index if exists %1").arg(index));
        state.ResumeTiming();
        AddMissingIndexes(connection);
    }
    state.counters["indexes"] = dropped.size();
}

} // namespace

BENCHMARK(ExportSheetOfLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BackupCopyOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(IndexesAddedAtOpening)->Unit(benchmark::kMillisecond)->Iterations(2);
