// A year of history (see benchdata.h): the statement of the busy customer, the line query and
// the document summary over the whole year, the year's aggregates, the writes of the master-data
// page and the summary's "全选", each through the program and, beside it, the same SQL stepped
// through the raw sqlite3 API on the same file in the same run.
#include "benchdata.h"

#include "documents/tabsaleslines.h"
#include "documents/tabsummary.h"
#include "finance/documentstatement.h"
#include "finance/reconciliationquery.h"
#include "finance/statementwindow.h"
#include "store/goodscatalogue.h"
#include "masterdata/tabanalysis.h"
#include "masterdata/tabprofit.h"
#include "platform/system/appdir.h"
#include "platform/system/clock.h"
#include "platform/database/dbconnection.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/messages.h"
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
        // The copy of the shared file may have been made by an earlier version: its opening
        // told of the indexes it built.
        MessageSeam::Clear();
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
        rows = Raw("select drq,djh,spmc,xhgg,dw,sl,dj,je from x_djmxb where khmc= ?1 and drq>= ?2 and drq<= ?3 and djlx= ?4 order by drq,djh,iid",
                   {BenchBusyCustomer(), kYearFrom, kYearTo, QStringLiteral("出库单")});
        rows += Raw("select * from x_hkb where khmc= ?1 and djrq>= ?2 and djrq<= ?3 and bz= ?4 order by djrq",
                    {BenchBusyCustomer(), kYearFrom, kYearTo, QStringLiteral("应收款")});
    }
    state.counters["rows"] = rows;
}

// ---- 2. a year of sales lines and of document headers ----------------------------------------

// The sales line query over the year, shown.
struct SalesLinesPage {
    TTabSalesLines page;
    SalesLinesPage()
    {
        page.bindDataSources(DemoDM);
        page.resize(1200, 700);
        page.show();
        page.query.from->setText(kYearFrom);
        page.query.to->setText(kYearTo);
    }
};

// Arg 0: the time to the first screen with its totals; the counter shows the memory the open
// list holds.
void LineQueryYearProgram(benchmark::State &state)
{
    if (!World(state))
        return;
    SalesLinesPage lines;
    TTabSalesLines &page = lines.page;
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
    const QString statement =
        state.range(0) == 1
            ? QStringLiteral("select spmc, sum(sl),sum(je) from x_djmxb where +drq>= ?1 and +drq<= ?2 and djlx= ?3 "
                             "group by spmc order by spmc collate PINYIN")
            : QStringLiteral("select %1, sum(sl),sum(je) from (select %1, sum(sl) as sl,sum(je) as je from x_djmxb "
                             "where drq>= ?1 and drq<= ?2 and djlx= ?3 group by %2) group by %1 order by %1")
                  .arg(QLatin1String(group), state.range(0) == 0 ? QLatin1String("drq, khmc")
                                                                 : QLatin1String("drq, khmc, khzjh, ywy"));
    const QByteArray sql = statement.toUtf8();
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
        rows = Raw("select spmc,xhgg,dw,sum(sl),sum(je),sum((dj-jhdj)*sl) from x_djmxb where (spmc like '%' or spzjh "
                   "like '%') and +drq>= ?1 and +drq<= ?2 and djlx= ?3 group by spmc,xhgg,dw order by spmc collate PINYIN",
                   {kYearFrom, kYearTo, QStringLiteral("出库单")});
    state.counters["rows"] = rows;
}

// ---- 3b. a party or goods typed by the start of its name or initials --------------------------

// Arg 0: the busy customer by its name (50,000 lines); 1: a customer by its initials (1,250
// lines); 2: goods by the start of their initials (about 22,000 lines); 3: the start every
// customer's name bears (800,000 lines), which walks the year as before.
QString TypedParty(int arg)
{
    const QString typed[] = {BenchBusyCustomer(), QStringLiteral("kh0"), QString(), QStringLiteral("客")};
    return typed[arg];
}

QString TypedGoods(int arg)
{
    return arg == 2 ? QStringLiteral("yp12") : QString();
}

// The year's sales lines under the filter: the first screen with its totals.
void NameFilterLinesProgram(benchmark::State &state)
{
    if (!World(state))
        return;
    SalesLinesPage lines;
    TTabSalesLines &page = lines.page;
    page.query.party->setText(TypedParty(int(state.range(0))));
    page.query.goods->setText(TypedGoods(int(state.range(0))));
    page.query.byNumber->setChecked(true);
    for (auto _ : state) {
        page.BitBtn14Click();
        QApplication::processEvents();
    }
    state.counters["rows"] = DemoDM->qdjcx->recordCount();
    CheckNoMessages(state);
}

// The same list in number order and totals on the raw side, read through the name indexes;
// Arg 1 = 1 runs the plain condition, which the planner walks through the kind's whole year:
// the program before, and the program now for a start most lines bear (Arg 0 = 3).
void NameFilterLinesRaw(benchmark::State &state)
{
    if (!World(state))
        return;
    const int arg = int(state.range(0));
    const QString plus = state.range(1) == 1 ? QString() : QStringLiteral("+");
    QString where = QStringLiteral(" where (khmc like ?1 or khzjh like ?1) ");
    if (!TypedGoods(arg).isEmpty())
        where += QStringLiteral(" and (spmc like ?5 or spzjh like ?5) ");
    where += QStringLiteral(" and %1drq>= ?2 and %1drq<= ?3 and %1djlx= ?4 ").arg(plus);
    const QByteArray list = (QStringLiteral("select * from x_djmxb") + where + QStringLiteral(" order by djh,iid")).toUtf8();
    const QByteArray sums = (QStringLiteral("select sum(sl),sum(je) from x_djmxb") + where).toUtf8();
    const std::vector<QString> values{TypedParty(arg) + QLatin1Char('%'), kYearFrom, kYearTo, QStringLiteral("出库单"),
                                      TypedGoods(arg) + QLatin1Char('%')};
    int rows = 0;
    for (auto _ : state) {
        rows = Raw(list.constData(), values, 500);
        Raw(sums.constData(), values);
    }
    state.counters["rows"] = rows;
}

// The reconciliation of a customer typed by name or initials over the year: its lines with
// totals, its statement heads, and the statement buffers with each party's totals.
void NameFilterReconciliationProgram(benchmark::State &state)
{
    if (!World(state))
        return;
    ReconciliationFilter filter;
    filter.party = TypedParty(int(state.range(0)));
    filter.from = QDate::fromString(kYearFrom, Qt::ISODate);
    filter.to = QDate::fromString(kYearTo, Qt::ISODate);
    for (auto _ : state) {
        ListReconciliationLines(DemoDM->qdzcx, filter);
        ListStatementHeaders(DemoDM->qdjhz, filter);
        WriteDocumentStatementBuffers(DemoDM->qdzcx, DemoDM->qdjhz, filter, QStringLiteral("0.00"));
    }
    state.counters["rows"] = DemoDM->qdzcx->recordCount();
    state.counters["heads"] = DemoDM->qdjhz->recordCount();
    CheckNoMessages(state);
}

// The reading it cannot do without: the lines, their totals and the heads under the filter.
void NameFilterReconciliationRaw(benchmark::State &state)
{
    if (!World(state))
        return;
    const QString pattern = TypedParty(int(state.range(0))) + QLatin1Char('%');
    const std::vector<QString> values{pattern, kYearFrom, kYearTo, QStringLiteral("出库单")};
    const char *where = " where (khmc like ?1 or khzjh like ?1) and +drq>= ?2 and +drq<= ?3 and +djlx= ?4 ";
    const QByteArray list = QByteArray("select * from x_djmxb") + where + " order by djh,iid";
    const QByteArray sums = QByteArray("select sum(sl),sum(je) from x_djmxb") + where;
    const QByteArray heads = QByteArray("select * from x_djhzb") + where + " order by djh";
    int rows = 0;
    for (auto _ : state) {
        rows = Raw(list.constData(), values);
        Raw(sums.constData(), values);
        Raw(heads.constData(), values);
    }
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
BENCHMARK(StatementBusyCustomerProgram)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LineQueryYearRawFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LineQueryYearRawAllRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LineQueryYearProgram)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SummaryYearRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SummaryYearProgram)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SalesAnalysisYearRaw)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SalesAnalysisYearProgram)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ProfitYearRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ProfitYearProgram)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(NameFilterLinesRaw)->ArgsProduct({{0, 1, 2}, {0, 1}})->Args({3, 1})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(NameFilterLinesProgram)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(NameFilterReconciliationRaw)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(NameFilterReconciliationProgram)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(GoodsUntickRaw)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(GoodsUntickProgram)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SummaryTickAllRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SummaryTickAllProgram)->Unit(benchmark::kMillisecond)->Iterations(3);
