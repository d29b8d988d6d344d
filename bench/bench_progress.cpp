// Steps that run for seconds over the year database (see benchdata.h) and show a progress
// window: a batch print of a few days' sales vouchers and the statement of the busy customer's
// year up to their previews (beside the batch print's reading straight on the engine), an export
// of a sheet's worth of lines, the copy of a backup and the indexes added to a file made before
// them. Each round is timed whole, window included.
#include "benchdata.h"

#include "platform/system/appdir.h"
#include "platform/system/clock.h"
#include "platform/database/dbconnection.h"
#include "platform/database/dbquery.h"
#include "platform/system/filecopy.h"
#include "platform/widgets/messages.h"
#include "finance/statementwindow.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportseam.h"
#include "printing/voucherprint.h"
#include "shell/datamod.h"
#include "shell/dbkey.h"
#include "shell/global.h"
#include "shell/gridexport.h"
#include "shell/schemaupgrade.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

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

bool OpenCopy(DbConnection &connection, benchmark::State &state)
{
    if (YearCopy().isEmpty() || connection.open(YearCopy(), DatabaseKey()) != DbConnection::OpenResult::Ok) {
        state.SkipWithError("no benchmark database");
        return false;
    }
    return true;
}

// 65,535 sales lines, every column, into a workbook: the most one export writes.
void ExportSheetOfLines(benchmark::State &state)
{
    DbConnection connection;
    if (!OpenCopy(connection, state))
        return;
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

// "导出Excel" on the line query listing the year's 800,000 sales lines: refused, a sheet holds
// 65,535 of them. The list was opened in blocks, as the page opens it.
void ExportRefusedForTheYear(benchmark::State &state)
{
    DbConnection connection;
    if (!OpenCopy(connection, state))
        return;
    Query lines(&connection, QStringLiteral("lines"));
    lines.setSql(QStringLiteral("select * from x_djmxb where drq>= :d0 and drq<= :d1 and djlx='出库单' order by djh,iid"));
    lines.setText(QStringLiteral("d0"), QStringLiteral("2024-01-01"));
    lines.setText(QStringLiteral("d1"), QStringLiteral("2024-12-31"));
    const QList<GridColumn> columns{{QStringLiteral("djh"), QStringLiteral("单据号")}};
    const QString file = Folder().filePath(QStringLiteral("year.xls"));
    QString error;
    qint64 held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lines.openInBlocks(200);
        state.ResumeTiming();
        if (ExportQueryToXls(&lines, columns, file, &error))
            state.SkipWithError("the year was exported");
        held = lines.heldBytes();
        state.PauseTiming();
        lines.close();
        state.ResumeTiming();
    }
    state.counters["heldMB"] = double(held) / (1024 * 1024);
    if (!error.startsWith(QStringLiteral("需要导出的数据有800000行")))
        state.SkipWithError(qPrintable(error));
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

// The first opening of a year's file made before some indexes: argument 0, the date, party and
// goods-search indexes (the ones every version has had); 1, every index of the schema. Counters:
// the megabytes the indexes take (pages in use, after less before) and the file's pages in use
// afterwards.
void IndexesAddedAtOpening(benchmark::State &state)
{
    if (YearCopy().isEmpty()) {
        state.SkipWithError("no benchmark database");
        return;
    }
    DbConnection connection;
    connection.open(YearCopy(), DatabaseKey());
    MessageSeam::StartRecording();
    UpgradeDatabase(connection); // a copy of the shared file may still have another layout
    QStringList dropped{QStringLiteral("ix_djmxb_drq"), QStringLiteral("ix_djmxb_khmc"),
                        QStringLiteral("ix_djhzb_drq"), QStringLiteral("ix_djhzb_khmc"),
                        QStringLiteral("ix_spmcb_search_name"), QStringLiteral("ix_spmcb_search_expiry"),
                        QStringLiteral("ix_spmcb_search_batch")};
    if (state.range(0) == 1) {
        Query names(&connection, QStringLiteral("names"));
        names.setSql(QStringLiteral("select name from sqlite_master where type='index' and sql is not null"));
        names.open();
        dropped.clear();
        for (names.first(); !names.eof(); names.next())
            dropped << names.text(QStringLiteral("name"));
    }
    const auto inUse = [&connection] { return connection.pageCount() - connection.freePageCount(); };
    qint64 before = 0, after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const QString &index : dropped)
            connection.exec(QStringLiteral("drop index if exists %1").arg(index));
        before = inUse();
        state.ResumeTiming();
        UpgradeDatabase(connection);
        state.PauseTiming();
        after = inUse();
        state.ResumeTiming();
    }
    state.counters["indexes"] = dropped.size();
    state.counters["indexMB"] = double(after - before) * 1024 / (1024 * 1024);
    state.counters["pagesInUse"] = double(after);
    state.counters["messages"] = MessageSeam::Messages().size();
    if (!MessageSeam::Messages().isEmpty())
        state.SetLabel(MessageSeam::Messages().last().text.toStdString()); // the growth foretold
    MessageSeam::StopRecording();
}

// The first opening, by this version, of a copy of the shared year file as an earlier version
// left it: indexes retired or redefined, the pinyin keys added and filled. Counters: the file's
// megabytes before and after.
void EarlierLayoutFirstOpening(benchmark::State &state)
{
    const QString copy = Folder().filePath(QStringLiteral("earlier.mdb"));
    qint64 before = 0, after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copy);
        if (!QFile::copy(BenchDatabasePath(), copy)) {
            state.SkipWithError("no benchmark database");
            return;
        }
        before = QFileInfo(copy).size();
        DbConnection connection;
        connection.open(copy, DatabaseKey());
        MessageSeam::StartRecording();
        state.ResumeTiming();
        UpgradeDatabase(connection);
        state.PauseTiming();
        MessageSeam::StopRecording();
        connection.close();
        after = QFileInfo(copy).size();
        state.ResumeTiming();
    }
    state.counters["fileMBBefore"] = double(before) / (1024 * 1024);
    state.counters["fileMBAfter"] = double(after) / (1024 * 1024);
    QFile::remove(copy);
}

// The program's globals over the copy, with the report templates of the build beside it.
bool ProgramOverCopy()
{
    static const bool ready = [] {
        const QString app = QCoreApplication::applicationDirPath() + QStringLiteral("/../app/report");
        QDir(Folder().path()).mkpath(QStringLiteral("report"));
        for (const QString &f : QDir(app).entryList(QDir::Files))
            QFile::copy(QDir(app).filePath(f), Folder().filePath(QStringLiteral("report/") + f));
        if (YearCopy().isEmpty())
            return false;
        AppDir::Override(Folder().path(), QStringLiteral("quintara"));
        Clock::SetFixed(QDateTime(QDate(2025, 1, 10), QTime(10, 30)));
        MessageSeam::StartRecording();
        ReportSeam::StartRecording();
        GlobalSettings = new TGlobal();
        DemoDM = new TDemoDM();
        CurrentUserNo = QStringLiteral("001");
        return DemoDM->connect() == DbConnection::OpenResult::Ok;
    }();
    return ready;
}

// The preview window opened on prepared pages until its first page is on the screen: the time
// and the memory it takes (added to what the process held before it opened), and the most the
// process held so far.
void CountFirstPageShown(benchmark::State &state, const Report &report)
{
    const double before = ResidentMegabytes();
    QElapsedTimer shown;
    shown.start();
    {
        ReportPreviewDialog preview(report.pages(), report.reportTemplate().page, report.fileName());
        preview.show();
        preview.grab();
        QApplication::processEvents();
        state.counters["firstPageMs"] = double(shown.elapsed());
        state.counters["previewAddedMB"] = ResidentMegabytes() - before;
    }
    state.counters["peakMB"] = PeakResidentMegabytes();
}

// The sales documents of the first `days` days of March in the summary's list.
void ListSalesOfDays(int days)
{
    Query *headers = DemoDM->qdjhz;
    headers->close();
    headers->setSql(QStringLiteral("select * from x_djhzb where drq>= :d0 and drq< :d1 and djlx='出库单' order by djh"));
    headers->setText(QStringLiteral("d0"), QStringLiteral("2024-03-01"));
    headers->setText(QStringLiteral("d1"), QDate(2024, 3, 1).addDays(days).toString(Qt::ISODate));
    headers->open();
}

// "批量打印" on the summary listing the sales documents of the first days of March: the vouchers
// split, their print buffers written and the report laid out for preview (the time), then the
// preview's first page (firstPageMs). Argument: days (1, 7, 14, 30: 436, about 3,060, 6,120 and
// 13,100 vouchers of five lines or fewer). Memory is read from the process (VmRSS / VmHWM of
// /proc/self/status), not counted by the program: peakKBPerPage is the most the process held
// during the print beyond what it held before, per voucher page; heldAfterMB what it still holds
// once the print has ended (the preview closed); peakMB the most it held up to the first page
// shown.
void BatchPrintOfDays(benchmark::State &state)
{
    if (!ProgramOverCopy()) {
        state.SkipWithError("no benchmark database");
        return;
    }
    Report report(QStringLiteral("rmkdst"));
    report.addDataSet(DemoDM->qkhdb_s);
    report.addDataSet(DemoDM->qdddb_s);
    ListSalesOfDays(int(state.range(0)));
    const double before = ResidentMegabytes();
    ResetPeakResident();
    for (auto _ : state) {
        ReportSeam::Clear();
        MessageSeam::Clear();
        BatchPrintListed(report, false);
    }
    const double peak = PeakResidentMegabytes() - before;
    state.counters["layoutPeakMB"] = peak;
    state.counters["heldAfterMB"] = ResidentMegabytes() - before;
    state.counters["documents"] = DemoDM->qdjhz->recordCount();
    Query vouchers(&DemoDM->democnn, QStringLiteral("vouchers"));
    vouchers.setSql(QStringLiteral("select count(*) as n from tb_khb"));
    vouchers.open();
    const int pages = ReportSeam::Records().isEmpty() ? 0 : int(ReportSeam::Records().last().pages.size());
    state.counters["vouchers"] = vouchers.asInt(QStringLiteral("n"));
    state.counters["pages"] = pages;
    state.counters["peakKBPerPage"] = pages > 0 ? peak * 1024 / pages : 0;
    if (!MessageSeam::Texts().isEmpty())
        state.SkipWithError(qPrintable(MessageSeam::Texts().join(QLatin1Char(' '))));
    // The preview's own window is timed on pages laid out again from the buffers the print left.
    if (report.pages().isEmpty())
        report.prepare();
    CountFirstPageShown(state, report);
}

// The reading of the same batch print straight on the engine, on the same file: the listed
// headers, for each document its lines for the split, its totals, lines, header and voucher
// ids for the buffers, then the two buffers the report reads (as the print of these days left
// them: run after BatchPrintOfDays of the same argument).
void BatchPrintOfDaysRaw(benchmark::State &state)
{
    if (!ProgramOverCopy()) {
        state.SkipWithError("no benchmark database");
        return;
    }
    sqlite3 *db = DemoDM->democnn.handle();
    const QString from = QStringLiteral("2024-03-01");
    const QString to = QDate(2024, 3, 1).addDays(int(state.range(0))).toString(Qt::ISODate);
    int rows = 0;
    for (auto _ : state) {
        QStringList documents;
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "select * from x_djhzb where drq>= ?1 and drq< ?2 and djlx='出库单' order by djh", -1,
                           &stmt, nullptr);
        const QByteArray a = from.toUtf8(), b = to.toUtf8();
        sqlite3_bind_text(stmt, 1, a.constData(), a.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, b.constData(), b.size(), SQLITE_TRANSIENT);
        const int djh = [&] {
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                if (qstrcmp(sqlite3_column_name(stmt, i), "djh") == 0)
                    return i;
            }
            return 0;
        }();
        while (sqlite3_step(stmt) == SQLITE_ROW)
            documents << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, djh)));
        sqlite3_finalize(stmt);
        rows = int(documents.size());
        for (const QString &document : documents)
            rows += StepRaw(db, "select * from x_djmxb where djh= ?1 ", {document});
        for (const QString &document : documents) {
            rows += StepRaw(db, "select sum(je) as expr1001,sum(sl) as expr1002 from x_djmxb  where djh= ?1 ", {document});
            rows += StepRaw(db, "select * from x_djmxb where djh= ?1  order by iid ", {document});
            rows += StepRaw(db, "select * from x_djhzb where djh= ?1  order by iid ", {document});
            rows += StepRaw(db, "select distinct zdjh from x_djmxb where djh= ?1 order by zdjh ", {document});
        }
        rows += StepRaw(db, "select * from tb_khb");
        rows += StepRaw(db, "select * from tb_mxb");
    }
    state.counters["rows"] = rows;
}

// "打印预览" of the year's statement of the busy customer (about 50,000 lines): the buffers
// written and the report laid out (the time), then the preview's first page.
void StatementOfTheYearPreview(benchmark::State &state)
{
    if (!ProgramOverCopy()) {
        state.SkipWithError("no benchmark database");
        return;
    }
    TFormcwskgl window;
    window.show();
    window.Edit1->setText(BenchBusyCustomer());
    window.Edit2->setText(QStringLiteral("2024-01-01"));
    window.Edit3->setText(QStringLiteral("2024-12-31"));
    MessageSeam::Clear();
    window.BitBtn1Click();
    const double before = ResidentMegabytes();
    ResetPeakResident();
    for (auto _ : state) {
        ReportSeam::Clear();
        window.BitBtn17Click();
    }
    state.counters["layoutPeakMB"] = PeakResidentMegabytes() - before;
    state.counters["pages"] = window.RMsdg->pages().size();
    if (!MessageSeam::Texts().isEmpty())
        state.SkipWithError(qPrintable(MessageSeam::Texts().join(QLatin1Char(' '))));
    CountFirstPageShown(state, *window.RMsdg);
}

} // namespace

// Each print beside its raw reading, which reads the buffers the print left.
BENCHMARK(BatchPrintOfDays)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BatchPrintOfDaysRaw)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BatchPrintOfDays)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BatchPrintOfDaysRaw)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BatchPrintOfDays)->Arg(14)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BatchPrintOfDaysRaw)->Arg(14)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BatchPrintOfDays)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BatchPrintOfDaysRaw)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(StatementOfTheYearPreview)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ExportRefusedForTheYear)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ExportSheetOfLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BackupCopyOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(IndexesAddedAtOpening)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(EarlierLayoutFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(1);
