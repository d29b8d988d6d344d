#include "shell/goodssearch.h"

#include "platform/database/dbquery.h"
#include "shell/goodsbatchkey.h"

namespace {

// The order inside (catalogue rows only) and of the joined rows. Rows equal in the order come
// in the order they were entered (iid), so the cut and the list are the same every time.
// Each inner order is served by an index (ix_spmcb_search_*) whose walk stops at the cut: sorting
// every match of a short text to keep the first thousand took most of a keystroke over a large
// catalogue. The joined rows are few: the unary plus keeps the planner from walking the same
// index over the whole catalogue to spare their sort.
struct OrderClauses {
    const char *inner;
    const char *outer;
};

OrderClauses Clauses(GoodsOrder order)
{
    switch (order) {
    case GoodsOrder::Expiry:
        return {"yxrq ,iid", "+x_spmcb.yxrq ,x_spmcb.iid"};
    case GoodsOrder::BatchNumber:
        return {"ph ,iid", "+x_spmcb.ph ,x_spmcb.iid"};
    case GoodsOrder::NameAndSize:
        break;
    }
    // Name, then package size, in pinyin order: the stored key (pypx) orders as the collation
    // PINYIN would on the two texts.
    return {"pypx ,iid", "+x_spmcb.pypx ,x_spmcb.iid"};
}

// What a search matches, and how a catalogue row meets its stock row.
QString matchClause(bool batchNumbers)
{
    return QStringLiteral("(spmc like :spmc or pyzjh like :pyzjh or xhgg like :xhgg %1 or spbh like :spbh)")
        .arg(batchNumbers ? QStringLiteral("or ph like :ph") : QString());
}

// A catalogue row meets its batch's stock row by the seven key columns.
const QString &stockJoin()
{
    static const QString join = GoodsBatchJoin(QStringLiteral("x_spmcb"), QStringLiteral("x_jxcb"));
    return join;
}

template <typename Bind>
void bindMatch(const Bind &setText, const QString &text, bool batchNumbers)
{
    const QString anywhere = QLatin1Char('%') + text + QLatin1Char('%');
    setText(QStringLiteral("spmc"), anywhere);
    setText(QStringLiteral("pyzjh"), anywhere);
    setText(QStringLiteral("xhgg"), anywhere);
    if (batchNumbers)
        setText(QStringLiteral("ph"), anywhere);
    setText(QStringLiteral("spbh"), text + QLatin1Char('%'));
}

// The list is cut when a catalogue row past the cut, in the list's order, has its stock row:
// the list would hold it. Joined rows cannot tell: a batch without a stock row shortens a cut
// list, and two stock rows of one batch lengthen a whole one. The walk past the cut stops at
// the first such row.
bool matchesPastTheCut(const Query *list, const QString &text, bool batchNumbers, const OrderClauses &clauses)
{
    Query probe(list->connection(), QStringLiteral("goodsSearchPastTheCut"));
    probe.setSql(QStringLiteral("select 1 from (select iid from x_spmcb where %1 order by %2 limit -1 offset :cap) rest,"
                                " x_spmcb, x_jxcb where x_spmcb.iid=rest.iid and%3 limit 1")
                     .arg(matchClause(batchNumbers), QLatin1String(clauses.inner), stockJoin()));
    bindMatch([&probe](const QString &name, const QString &value) { probe.setText(name, value); }, text, batchNumbers);
    probe.setInt(QStringLiteral("cap"), kGoodsSearchCap);
    probe.open();
    return !probe.isEmpty();
}

const char *const kCutProperty = "goodsSearchCut";
const char *const kSqlProperty = "goodsSearchSql";

} // namespace

void OpenGoodsSearch(Query *q, const QString &text, bool batchNumbers, GoodsOrder order)
{
    const OrderClauses clauses = Clauses(order);
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select x_spmcb.spbh,x_spmcb.sccj,x_spmcb.scrq,x_spmcb.ph,x_spmcb.yxrq,x_spmcb.pzwj,x_spmcb.jx,"
                             "x_spmcb.pyzjh,x_spmcb.spmc,x_spmcb.xhgg,x_spmcb.dw,x_spmcb.dj,x_jxcb.sl,x_spmcb.jhdj"));
    // The catalogue is narrowed and cut to the cap before its rows meet the stock: joining every
    // batch of a large catalogue cost more than the whole search. The cut sorts row ids only.
    q->addSql(QStringLiteral(" from (select iid from x_spmcb where %1 order by %2 limit :cap) cut, x_spmcb, x_jxcb")
                  .arg(matchClause(batchNumbers), QLatin1String(clauses.inner)));
    q->addSql(QStringLiteral(" where x_spmcb.iid=cut.iid and") + stockJoin());
    q->addSql(QStringLiteral(" order by %1").arg(QLatin1String(clauses.outer)));
    bindMatch([q](const QString &name, const QString &value) { q->setText(name, value); }, text, batchNumbers);
    q->setInt(QStringLiteral("cap"), kGoodsSearchCap);
    q->setProperty(kSqlProperty, QVariant());
    q->open();
    // Asked once per statement; the dialog that shows the list reads the answer.
    q->setProperty(kCutProperty, matchesPastTheCut(q, text, batchNumbers, clauses));
    q->setProperty(kSqlProperty, q->sql());
}

bool GoodsSearchCapped(const Query *q)
{
    return q->isActive() && q->property(kSqlProperty).toString() == q->sql() && q->property(kCutProperty).toBool();
}
