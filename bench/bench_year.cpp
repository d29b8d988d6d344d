// A year of history (see benchdata.h): the statement of the busy customer, the line query and
// the document summary over the whole year, the year's aggregates, the writes of the master-data
// page and the summary's "全选", each through the program and, beside it, the same SQL stepped
// through the raw sqlite3 API on the same file in the same run.
#include "benchdata.h"

#include "documents/tabsaleslines.h"
#include "documents/tabsummary.h"
#include "finance/statementwindow.h"
#include "masterdata/goodsbatch.h"
#include "masterdata/tabanalysis.h"
#include "masterdata/tabprofit.h"
#include "platform/appdir.h"
#include "platform/clock.h"
#include "platform/dbconnection.h"
#include "platform/dbquery.h"
#include "platform/messages.h"
#include "shell/datamod.h"
#include "shell/dbkey.h"
#include "shell/global.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>
#include <cstdio>
#include <vector>

namespace {

// The program's globals over a copy of the year database: these benchmarks write.
struct YearWorld {
    QTemporaryDir folder;
    bool ready = false;

    YearWorld()
    {
        const QString source = BenchDatabasePath();
        if (source.isEmpty() || !folder.isValid())
            return;
        std::fprintf(stderr, "copying the year database ...\n");
        if (!QFile::copy(source, folder.filePath(QStringLiteral("keldemo.mdb"))))
            return;
        AppDir::Override(folder.path(), QStringLiteral("quintara"));
        Clock::SetFixed(QDateTime(QDate(2025, 1, 10), QTime(10, 30)));
        MessageSeam::StartRecording();
        GlobalSettings = new TGlobal();
        DemoDM = new TDemoDM();
        CurrentUserNo = QStringLiteral("001");
        ready = DemoDM->connect() == DbConnection::OpenResult::Ok;
    }
};

bool World(benchmark::State &state)
{
    static YearWorld world;
    if (!world.ready)
        state.SkipWithError("no benchmark database");
    return world.ready;
}

const QString kYearFrom = QStringLiteral("2024-01-01");
const QString kYearTo = QStringLiteral("2024-12-31");

double ResidentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void CheckNoMessages(benchmark::State &state)
{
    if (!MessageSeam::Messages().isEmpty())
        state.SkipWithError(qPrintable(MessageSeam::Texts().join(QLatin1Char(' '))));
    MessageSeam::Clear();
}

// ---- the raw side ---------------------------------------------------------------------------

// Steps a statement with its parameters bound as text, reading every column of at most
// maxRows rows (every row when negative); returns the rows read.
int Raw(const char *sql, const std::vector<QString> &texts = {}, int maxRows = -1)
{
    sqlite3 *db = DemoDM->democnn.handle();
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    for (size_t i = 0; i < texts.size(); ++i) {
        const QByteArray bytes = texts[i].toUtf8();
        sqlite3_bind_text(stmt, int(i + 1), bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    }
    const int columns = sqlite3_column_count(stmt);
    int rows = 0;
    while ((maxRows < 0 || rows < maxRows) && sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

// ---- 1. the period statement of the busy customer -------------------------------------------

void StatementBusyCustomerProgram(benchmark::State &state)
{
    if (!World(state))
        return;
    TFormcwskgl window;
    window.show();
    window.Edit1->setText(BenchBusyCustomer());
    window.Edit2->setText(kYearFrom);
    window.Edit3->setText(kYearTo);
    MessageSeam::Clear();
    for (auto _ : state)
        window.BitBtn1Click();
    state.counters["rows"] = DemoDM->qcwhzbd->recordCount();
    CheckNoMessages(state);
}

// The reading the build cannot do without: the customer's sales lines and receipts of the year.
void StatementBusyCustomerRaw(benchmark::State &state)
{
    if (!World(state))
        return;
    int rows = 0;
    for (auto _ : state) {
        rows = Raw("select * from x_djmxb where khmc= ?1 and drq>= ?2 and drq<= ?3 and djlx= ?4 order by drq,djh,iid",
                   {BenchBusyCustomer(), kYearFrom, kYearTo, QStringLiteral("出库单")});
        rows += Raw("select * from x_hkb where khmc= ?1 and djrq>= ?2 and djrq<= ?3 and bz= ?4 order by djrq",
                    {BenchBusyCustomer(), kYearFrom, kYearTo, QStringLiteral("应收款")});
    }
    state.counters["rows"] = rows;
}

// ---- 2. a year of sales lines and of document headers ----------------------------------------

// Arg 0: the time to the first screen with its totals; the counter shows the memory the open
// list holds.
void LineQueryYearProgram(benchmark::State &state)
{
    if (!World(state))
        return;
    TTabSalesLines page;
    page.bindDataSources(DemoDM);
    page.resize(1200, 700);
    page.show();
    page.query.from->setText(kYearFrom);
    page.query.to->setText(kYearTo);
    DemoDM->qdjcx->close();
    const double before = ResidentMegabytes();
    double grown = 0;
    for (auto _ : state) {
        page.BitBtn14Click();
        QApplication::processEvents();
        state.PauseTiming();
        grown = std::max(grown, ResidentMegabytes() - before);
        DemoDM->qdjcx->close();
        state.ResumeTiming();
    }
    state.counters["rss_growth_MB"] = grown;
    state.counters["rss_after_close_MB"] = ResidentMegabytes() - before;
    CheckNoMessages(state);
}

void LineQueryYearRawFirstScreen(benchmark::State &state)
{
    if (!World(state))
        return;
    for (auto _ : state) {
        Raw("select * from x_djmxb where (khmc like ?1 or khzjh like ?1) and drq>= ?2 and drq<= ?3 and djlx= ?4 order by djh,iid",
            {QStringLiteral("%"), kYearFrom, kYearTo, QStringLiteral("出库单")}, 100);
        Raw("select sum(sl),sum(je) from x_djmxb where (khmc like ?1 or khzjh like ?1) and drq>= ?2 and drq<= ?3 and djlx= ?4",
            {QStringLiteral("%"), kYearFrom, kYearTo, QStringLiteral("出库单")});
    }
}

void LineQueryYearRawAllRows(benchmark::State &state)
{
    if (!World(state))
        return;
    int rows = 0;
    for (auto _ : state)
        rows = Raw("select * from x_djmxb where drq>= ?1 and drq<= ?2 and djlx= ?3 order by djh,iid",
                   {kYearFrom, kYearTo, QStringLiteral("出库单")});
    state.counters["rows"] = rows;
}

struct SummaryPage {
    TTabDocumentSummary page;
    SummaryPage()
    {
        page.bindDataSources(DemoDM);
        page.resize(1200, 700);
        page.show();
        page.Edit19->setText(kYearFrom);
        page.Edit20->setText(kYearTo);
    }
};

void SummaryYearProgram(benchmark::State &state)
{
    if (!World(state))
        return;
    SummaryPage summary;
    const double before = ResidentMegabytes();
    for (auto _ : state) {
        summary.page.BitBtn20Click();
        QApplication::processEvents();
    }
    state.counters["rss_growth_MB"] = ResidentMegabytes() - before;
    CheckNoMessages(state);
}

void SummaryYearRaw(benchmark::State &state)
{
    if (!World(state))
        return;
    for (auto _ : state) {
        Raw("select * from x_djhzb where (khmc like ?1 or khzjh like ?1) and drq>= ?2 and drq<= ?3 order by djh",
            {QStringLiteral("%"), kYearFrom, kYearTo}, 100);
        Raw("select sum(zsl),sum(zje) from x_djhzb where (khmc like ?1 or khzjh like ?1) and drq>= ?2 and drq<= ?3",
            {QStringLiteral("%"), kYearFrom, kYearTo});
    }
}

// ---- 3. aggregates over the year -------------------------------------------------------------

// Arg: 0 by customer, 1 by goods name, 2 by salesman.
void SalesAnalysisYearProgram(benchmark::State &state)
{
    if (!World(state))
        return;
    TTabSalesAnalysis page;
    page.bindDataSources(DemoDM);
    page.Edit34->setText(kYearFrom);
    page.Edit35->setText(kYearTo);
    (state.range(0) == 0 ? page.rb1 : state.range(0) == 1 ? page.rb2 : page.rb5)->setChecked(true);
    for (auto _ : state)
        page.BitBtn32Click();
    state.counters["rows"] = DemoDM->qfx->recordCount();
    CheckNoMessages(state);
}

void SalesAnalysisYearRaw(benchmark::State &state)
{
    if (!World(state))
        return;
    const char *group = state.range(0) == 0 ? "khmc" : state.range(0) == 1 ? "spmc" : "ywy";
    const QByteArray sql = QStringLiteral("select %1, sum(sl),sum(je) from x_djmxb where drq>= ?1 and drq<= ?2 and djlx= ?3 "
                                          "group by %1 order by %1")
                               .arg(QLatin1String(group))
                               .toUtf8();
    int rows = 0;
    for (auto _ : state)
        rows = Raw(sql.constData(), {kYearFrom, kYearTo, QStringLiteral("出库单")});
    state.counters["rows"] = rows;
}

void ProfitYearProgram(benchmark::State &state)
{
    if (!World(state))
        return;
    TTabProfit page;
    page.bindDataSources(DemoDM);
    page.Edit55->setText(kYearFrom);
    page.Edit56->setText(kYearTo);
    for (auto _ : state)
        page.BitBtn47Click();
    state.counters["rows"] = DemoDM->qllcx->recordCount();
    CheckNoMessages(state);
}

void ProfitYearRaw(benchmark::State &state)
{
    if (!World(state))
        return;
    int rows = 0;
    for (auto _ : state)
        rows = Raw("select spmc,xhgg,dw,sum(sl),sum(je),sum((dj-jhdj)*sl) from x_djmxb where drq>= ?1 and drq<= ?2 "
                   "and djlx= ?3 group by spmc,xhgg,dw order by spmc",
                   {kYearFrom, kYearTo, QStringLiteral("出库单")});
    state.counters["rows"] = rows;
}

// ---- 4. writes of the master-data page and of the summary's "全选" ---------------------------

void GoodsUntickProgram(benchmark::State &state)
{
    if (!World(state))
        return;
    for (auto _ : state)
        ClearGoodsTicks();
}

void GoodsUntickRaw(benchmark::State &state)
{
    if (!World(state))
        return;
    for (auto _ : state)
        Raw("update x_spmcb set sfxz=0 where sfxz<>0");
}

void SummaryTickAllProgram(benchmark::State &state)
{
    if (!World(state))
        return;
    SummaryPage summary;
    summary.page.BitBtn20Click();
    for (auto _ : state) {
        summary.page.cb1->setChecked(true);
        state.PauseTiming();
        summary.page.cb1->blockSignals(true);
        summary.page.cb1->setChecked(false);
        summary.page.cb1->blockSignals(false);
        Raw("update x_djhzb set sfxz=0 where sfxz<>0");
        state.ResumeTiming();
    }
    CheckNoMessages(state);
}

void SummaryTickAllRaw(benchmark::State &state)
{
    if (!World(state))
        return;
    for (auto _ : state) {
        Raw("update x_djhzb set sfxz=1 where (khmc like ?1 or khzjh like ?1) and drq>= ?2 and drq<= ?3 and sfxz<>1",
            {QStringLiteral("%"), kYearFrom, kYearTo});
        state.PauseTiming();
        Raw("update x_djhzb set sfxz=0 where sfxz<>0");
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(StatementBusyCustomerRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StatementBusyCustomerProgram)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LineQueryYearRawFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LineQueryYearRawAllRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LineQueryYearProgram)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SummaryYearRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SummaryYearProgram)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SalesAnalysisYearRaw)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SalesAnalysisYearProgram)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ProfitYearRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ProfitYearProgram)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GoodsUntickRaw)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(GoodsUntickProgram)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SummaryTickAllRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SummaryTickAllProgram)->Unit(benchmark::kMillisecond)->Iterations(3);
