/*
 * Builds test batches and reads or writes their rows straight through DemoDM's connection, so a
 * TestAppFolder with its globals must be alive. kBatch is the base batch; SiblingIn copies it and
 * swaps one key field, and KeyOf turns any batch into a GoodsKey. Reads add kExactly to their
 * select and bind all seven key values, so only rows equal in every field come back.
 * AddStockedBatch lays out the catalogue row before the stock row, and AddScratchLine writes a
 * document line and then reads its iid back.
 */
#include "support/batchsiblings.h"

#include "platform/database/dbquery.h"
#include "shell/datamod.h"

#include <QHash>
#include <QTest>

const TestBatch kBatch{QStringLiteral("阿莫西林胶囊"), QStringLiteral("0.25g*24粒"), QStringLiteral("A1"),
                       QStringLiteral("2026-02-28"), QStringLiteral("国药准字H1"), QStringLiteral("华北制药"),
                       QStringLiteral("2024-03-01")};

namespace {

// The seven values of a batch by field name, for reading and writing alike.
QString *field(TestBatch &b, const QString &name)
{
    // The pointers follow the order GoodsBatchFields() is expected to list the fields in; name
    // must be one of those fields, since its position there picks the pointer.
    QString *values[] = {&b.spmc, &b.xhgg, &b.ph, &b.yxrq, &b.pzwj, &b.sccj, &b.scrq};
    return values[GoodsBatchFields().indexOf(name)];
}

// Exactly the batch's seven values, spelled out here rather than taken from the store, so that
// what a test observes does not share a fault of the code it checks.
const QString kExactly = QStringLiteral(
    " where spmc= :spmc and xhgg= :xhgg and ph= :ph and yxrq= :yxrq and pzwj= :pzwj and sccj= :sccj and scrq= :scrq");

void bindBatch(Query &q, const TestBatch &b)
{
    KeyOf(b).bind(q);
}

// Returns the first column of every row as text, in the order the query yields them; the statement
// must carry the seven key placeholders that bindBatch fills.
QStringList read(const QString &sql, const TestBatch &b)
{
    Query q(&DemoDM->democnn, QStringLiteral("testread"));
    q.setSql(sql);
    bindBatch(q, b);
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << q.text(q.fieldName(0));
    return rows;
}

} // namespace

TestBatch SiblingIn(const QString &name)
{
    // Dates stay dates; the other texts take a different value (not only another letter case:
    // the key compares without case).
    static const QHash<QString, QString> other = {
        {QStringLiteral("spmc"), QStringLiteral("阿莫西林分散片")}, {QStringLiteral("xhgg"), QStringLiteral("0.5g*12粒")},
        {QStringLiteral("ph"), QStringLiteral("A2")},             {QStringLiteral("yxrq"), QStringLiteral("2026-08-31")},
        {QStringLiteral("pzwj"), QStringLiteral("国药准字H9")},   {QStringLiteral("sccj"), QStringLiteral("石药集团")},
        {QStringLiteral("scrq"), QStringLiteral("2024-03-02")}};
    // Only the named field changes: SiblingIn("ph") gives kBatch with ph "A2" and the other six
    // values untouched.
    TestBatch sibling = kBatch;
    *field(sibling, name) = other.value(name);
    return sibling;
}

GoodsKey KeyOf(const TestBatch &b)
{
    return {b.spmc, b.xhgg, b.ph, b.yxrq, b.pzwj, b.sccj, b.scrq};
}

void AddSiblingRows()
{
    QTest::addColumn<QString>("field");
    for (const QString &name : GoodsBatchFields())
        QTest::newRow(qPrintable(QStringLiteral("sibling in ") + name)) << name;
}

void AddStockedBatch(const TestBatch &b, double jhdj, double sl, double je)
{
    AddCatalogue(b, 0, jhdj);
    AddStock(b, sl, je);
}

QString StockOf(const TestBatch &b)
{
    // A batch with stock 10 at value 25.5 gives "10/25.5"; two matching rows give "10/25.5;3/7".
    return read(QStringLiteral("select printf('%g/%g',sl,je) from x_jxcb") + kExactly, b).join(QLatin1Char(';'));
}

int CatalogueRowsOf(const TestBatch &b)
{
    return read(QStringLiteral("select count(*) from x_spmcb") + kExactly, b).value(0).toInt();
}

qint64 AddScratchLine(const QString &djh, const TestBatch &b, double dj, double sl)
{
    Query q(&DemoDM->democnn, QStringLiteral("testdata"));
    q.setSql(QStringLiteral(
        "insert into x_djmxlsb(djh,khmc,khzjh,drq,jsr,spmc,xhgg,dw,dj,sl,je,sccj,jx,ph,zl,yxrq,scrq) "
        "values(:djh,'杭州康宁大药房','hzkndyf','2024-03-15','王丽',:spmc,:xhgg,:dw,:dj,:sl,:je,:sccj,:jx,:ph,:pzwj,"
        ":yxrq,:scrq)"));
    bindBatch(q, b);
    q.setText(QStringLiteral("djh"), djh);
    q.setText(QStringLiteral("dw"), b.dw);
    q.setText(QStringLiteral("jx"), b.jx);
    q.setFloat(QStringLiteral("dj"), dj);
    q.setFloat(QStringLiteral("sl"), sl);
    // The amount is price times quantity, so dj 2.5 and sl 4 give je 10.
    q.setFloat(QStringLiteral("je"), dj * sl);
    q.execute();
    Query id(&DemoDM->democnn, QStringLiteral("testread"));
    // The new line is taken to be the one with the highest iid in the scratch table.
    id.setSql(QStringLiteral("select max(iid) as iid from x_djmxlsb"));
    id.open();
    return id.asInt(QStringLiteral("iid"));
}
