// Name lists in pinyin order: sorting 100,000 goods batches by name and package size with the
// PINYIN collation against the NOCASE order the columns carry, on varied Chinese names in
// memory and on the stock report of the large benchmark database.
#include "benchdata.h"

#include "platform/database/dbconnection.h"
#include "platform/database/dbquery.h"
#include "platform/text/pinyincollation.h"
#include "shell/dbkey.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

namespace {

constexpr int kBatches = 100000;

// 100,000 names of two to eight characters drawn from the characters of drug names, with a
// few Latin letters and digits, so that most comparisons decide within the first characters
// and some run deep into shared prefixes, as in a real catalogue.
sqlite3 *namesDatabase()
{
    static sqlite3 *db = [] {
        sqlite3 *d = nullptr;
        sqlite3_open(":memory:", &d);
        RegisterPinyinCollation(d);
        sqlite3_exec(d, "create table x(spmc text collate nocase, xhgg text collate nocase)", nullptr, nullptr, nullptr);
        const QString chars = QStringLiteral("阿莫西林胶囊板蓝根颗粒维生素片复方甘草感冒灵头孢克肟分散布洛芬缓释"
                                             "氨咖黄敏银翘解毒丸六味地黄清热口服液健胃消食葡萄糖注射Cc盐酸二甲双胍");
        quint32 seed = 12345;
        auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        sqlite3_exec(d, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(d, "insert into x values(?1, ?2)", -1, &insert, nullptr);
        for (int i = 0; i < kBatches; ++i) {
            QString name;
            const int length = 2 + next() % 7;
            for (int k = 0; k < length; ++k)
                name += chars.at((next() >> 8) % chars.size());
            const QByteArray spmc = name.toUtf8();
            const QByteArray xhgg = QStringLiteral("%1mg*%2片").arg(next() % 500).arg(next() % 100).toUtf8();
            sqlite3_bind_text(insert, 1, spmc.constData(), spmc.size(), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, xhgg.constData(), xhgg.size(), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(d, "commit", nullptr, nullptr, nullptr);
        return d;
    }();
    return db;
}

void SortNames(benchmark::State &state, const char *sql)
{
    sqlite3 *db = namesDatabase();
    for (auto _ : state) {
        sqlite3_stmt *select = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &select, nullptr);
        int rows = 0;
        while (sqlite3_step(select) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(select);
        if (rows != kBatches)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kBatches);
}

// The stock report "按名称和规格" over the benchmark database, read into the query object
// that the report grid shows.
void StockReportByName(benchmark::State &state, const char *order)
{
    static DbConnection c;
    if (!c.isOpen())
        c.open(BenchDatabasePath(), DatabaseKey());
    Query q(&c, QStringLiteral("qtj"));
    for (auto _ : state) {
        q.close();
        q.clearSql();
        q.addSql(QStringLiteral(
            "select x_spmcb.sccj,x_spmcb.scrq,x_spmcb.ph,x_spmcb.yxrq,x_spmcb.pzwj,x_spmcb.jx,x_spmcb.pyzjh,x_spmcb.spmc,"
            "x_spmcb.xhgg,x_spmcb.dw,x_jxcb.sl,round( (x_spmcb.jhdj*x_jxcb.sl) ,2) as kcje2  from x_spmcb,x_jxcb  "));
        q.addSql(QStringLiteral(
            " where x_spmcb.spmc=x_jxcb.spmc and  x_spmcb.xhgg=x_jxcb.xhgg   and  x_spmcb.ph=x_jxcb.ph and  "
            "x_spmcb.yxrq=x_jxcb.yxrq and  x_spmcb.pzwj=x_jxcb.pzwj and  x_spmcb.scrq=x_jxcb.scrq and  "
            "x_spmcb.sccj=x_jxcb.sccj  and  (x_spmcb.spmc like :spmc  ) "));
        q.addSql(QString::fromLatin1(order));
        q.setText(QStringLiteral("spmc"), QStringLiteral("%%"));
        q.open();
        if (q.recordCount() != kBatches)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kBatches);
}

} // namespace

BENCHMARK_CAPTURE(SortNames, pinyin, "select spmc from x order by spmc collate PINYIN, xhgg collate PINYIN")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortNames, nocase, "select spmc from x order by spmc, xhgg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StockReportByName, pinyin, " order by  x_spmcb.spmc collate PINYIN,x_spmcb.xhgg collate PINYIN ")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StockReportByName, nocase, " order by  x_spmcb.spmc,x_spmcb.xhgg ")->Unit(benchmark::kMillisecond);
// NOCASE again, with the index's order kept out (unary plus) so that the rows are sorted too:
// what the sort costs without the collation.
BENCHMARK_CAPTURE(StockReportByName, nocase_sorted, " order by  +x_spmcb.spmc,+x_spmcb.xhgg ")
    ->Unit(benchmark::kMillisecond);
