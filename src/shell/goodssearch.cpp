#include "shell/goodssearch.h"

#include "platform/database/dbquery.h"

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
    return {"spmc collate PINYIN ,xhgg collate PINYIN ,iid",
            "+x_spmcb.spmc collate PINYIN ,x_spmcb.xhgg collate PINYIN ,x_spmcb.iid"};
}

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
    q->addSql(QStringLiteral(" from (select iid from x_spmcb where (spmc like :spmc or pyzjh like :pyzjh or xhgg like :xhgg %1"
                             " or spbh like :spbh) order by %2 limit :cap) cut, x_spmcb, x_jxcb")
                  .arg(batchNumbers ? QStringLiteral("or ph like :ph") : QString(), QLatin1String(clauses.inner)));
    q->addSql(QStringLiteral(" where x_spmcb.iid=cut.iid and x_spmcb.spmc=x_jxcb.spmc and x_spmcb.xhgg=x_jxcb.xhgg and x_spmcb.ph=x_jxcb.ph"
                             " and x_spmcb.yxrq=x_jxcb.yxrq and x_spmcb.pzwj=x_jxcb.pzwj and x_spmcb.scrq=x_jxcb.scrq"
                             " and x_spmcb.sccj=x_jxcb.sccj"));
    q->addSql(QStringLiteral(" order by %1").arg(QLatin1String(clauses.outer)));
    const QString anywhere = QLatin1Char('%') + text + QLatin1Char('%');
    q->setText(QStringLiteral("spmc"), anywhere);
    q->setText(QStringLiteral("pyzjh"), anywhere);
    q->setText(QStringLiteral("xhgg"), anywhere);
    if (batchNumbers)
        q->setText(QStringLiteral("ph"), anywhere);
    q->setText(QStringLiteral("spbh"), text + QLatin1Char('%'));
    q->setInt(QStringLiteral("cap"), kGoodsSearchCap);
    q->open();
}

// Every batch has its stock row (they are added and deleted together), so a cut list of the
// catalogue gives as many rows as the cap.
bool GoodsSearchCapped(const Query *q)
{
    return q->recordCount() >= kGoodsSearchCap;
}
