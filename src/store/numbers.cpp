#include "store/numbers.h"

#include "platform/system/clock.h"
#include "platform/database/dbquery.h"
#include "shell/datamod.h"

namespace {

const QString kDocumentExhausted = QStringLiteral("当天的单据号已用完，不能再开新单据！");
const QString kReceiptExhausted = QStringLiteral("当天的收付款单号已用完，不能再新增收付款记录！");

// The greatest stored number that starts with prefix, in text order ("" when there is none).
// Within one prefix and day every generated number has the same length, so this is the one
// with the highest serial.
QString highestStored(const QString &sql, const QString &parameter, const QString &prefix)
{
    Query q(&DemoDM->democnn, QStringLiteral("numbers"));
    q.setSql(sql);
    q.setText(parameter, prefix + QLatin1Char('%'));
    q.open();
    return q.text(QStringLiteral("expr1000"));
}

// prefix followed by the serial after the one stored at [serialStart, serialStart+digits) of
// the highest stored number.
QString nextNumber(const QString &sql, const QString &parameter, const QString &prefix, int serialStart,
                   int digits, const QString &exhausted)
{
    const QString highest = highestStored(sql, parameter, prefix);
    if (highest.isEmpty())
        return prefix + QStringLiteral("1").rightJustified(digits, QLatin1Char('0'));

    const QString serialText = highest.mid(serialStart, digits);
    bool ok = false;
    const int serial = serialText.toInt(&ok);
    if (!ok || serial < 0)
        throw NumberError(QStringLiteral("单据号“%1”的流水号不是数字，无法生成新的单号！").arg(highest));

    int limit = 1;
    for (int i = 0; i < digits; ++i)
        limit *= 10;
    if (serial + 1 >= limit)
        throw NumberExhausted(exhausted);
    return prefix + QString::number(serial + 1).rightJustified(digits, QLatin1Char('0'));
}

QString nextDocumentNumber(const QString &kind, const QDate &date)
{
    if (!date.isValid())
        throw NumberError(QStringLiteral("单据日期不是有效的日期！"));
    const QString prefix = kind + date.toString(QStringLiteral("yyMMdd"));
    return nextNumber(QStringLiteral("select max(djh) as expr1000 from x_djmxb where djh like :djh  "),
                      QStringLiteral("djh"), prefix, 8, 6, kDocumentExhausted);
}

} // namespace

QString NextSalesNumber()
{
    return nextDocumentNumber(QStringLiteral("XS"), Clock::Today());
}

QString NextInboundNumber()
{
    return nextDocumentNumber(QStringLiteral("RK"), Clock::Today());
}

QString NextSalesNumberForDate(const QDate &date)
{
    return nextDocumentNumber(QStringLiteral("XS"), date);
}

QString NextInboundNumberForDate(const QDate &date)
{
    return nextDocumentNumber(QStringLiteral("RK"), date);
}

QString NextRepaymentNumber()
{
    const QString prefix = QStringLiteral("HK") + Clock::Today().toString(QStringLiteral("yyMMdd")) + QStringLiteral("001");
    return nextNumber(QStringLiteral("select max(zddh) as expr1000 from x_hkb where zddh like :zddh"),
                      QStringLiteral("zddh"), prefix, 11, 5, kReceiptExhausted);
}
