#include "store/voucherstore.h"

#include "platform/database/dbquery.h"
#include "shell/datamod.h"

namespace {

void writeId(VoucherLines lines, qint64 iid, const QString &id)
{
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(lines == VoucherLines::Scratch ? QStringLiteral("update x_djmxlsb set zdjh= :zdjh where iid= :iid ")
                                             : QStringLiteral("update x_djmxb set zdjh= :zdjh where iid= :iid "));
    up.setText(QStringLiteral("zdjh"), id);
    up.setInt(QStringLiteral("iid"), iid);
    up.execute();
}

void writeHeaderId(const QString &djh, const QString &id)
{
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral("update x_djhzb set zdjh= :zdjh where djh= :djh "));
    up.setText(QStringLiteral("zdjh"), id);
    up.setText(QStringLiteral("djh"), djh);
    up.execute();
}

} // namespace

void ClearScratchVoucherIds()
{
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral("update x_djmxlsb set zdjh= :zdjh "));
    up.setText(QStringLiteral("zdjh"), QString());
    up.execute();
}

void NumberVoucherLines(Query &walk, VoucherLines lines, int perVoucher, bool alsoHeader)
{
    int page = 1;
    int n = 0;
    for (walk.first(); !walk.eof(); walk.next()) {
        if (!walk.text(QStringLiteral("zdjh")).isEmpty())
            continue;
        const QString djh = walk.text(QStringLiteral("djh"));
        const QString id = djh + QLatin1Char('_') + QString::number(page);
        writeId(lines, walk.asInt(QStringLiteral("iid")), id);
        if (alsoHeader)
            writeHeaderId(djh, id);
        if (++n >= perVoucher) {
            ++page;
            n = 0;
        }
    }
}

void SplitStoredDocument(const QString &djh, int perVoucher, bool alsoHeader)
{
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral("update x_djmxb set zdjh= :zdjh where djh= :djh  "));
    up.setText(QStringLiteral("zdjh"), QString());
    up.setText(QStringLiteral("djh"), djh);
    up.execute();
    if (alsoHeader) {
        up.close();
        up.setSql(QStringLiteral("update x_djhzb set zdjh= :zdjh where djh= :djh  "));
        up.setText(QStringLiteral("zdjh"), QString());
        up.setText(QStringLiteral("djh"), djh);
        up.execute();
    }
    Query &walk = *DemoDM->qz;
    walk.close();
    walk.setSql(QStringLiteral("select * from x_djmxb where djh= :djh "));
    walk.setText(QStringLiteral("djh"), djh);
    walk.open();
    NumberVoucherLines(walk, VoucherLines::Stored, perVoucher, alsoHeader);
    walk.close();
}
