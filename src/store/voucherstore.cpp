#include "store/voucherstore.h"

#include "platform/database/dbquery.h"
#include "platform/database/dbstatement.h"
#include "shell/datamod.h"

namespace {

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

QString NumberVoucherLines(Query &walk, VoucherLines lines, int perVoucher)
{
    DbStatement up(&DemoDM->democnn, lines == VoucherLines::Scratch
                                         ? QStringLiteral("update x_djmxlsb set zdjh= :zdjh where iid= :iid ")
                                         : QStringLiteral("update x_djmxb set zdjh= :zdjh where iid= :iid "));
    QString last;
    int page = 1;
    int n = 0;
    for (walk.first(); !walk.eof(); walk.next()) {
        if (!walk.text(QStringLiteral("zdjh")).isEmpty())
            continue;
        last = walk.text(QStringLiteral("djh")) + QLatin1Char('_') + QString::number(page);
        up.setValue(QStringLiteral("zdjh"), last);
        up.setValue(QStringLiteral("iid"), walk.asInt(QStringLiteral("iid")));
        up.execute();
        if (++n >= perVoucher) {
            ++page;
            n = 0;
        }
    }
    return last;
}

void SplitStoredDocument(const QString &djh, int perVoucher, bool alsoHeader)
{
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral("update x_djmxb set zdjh= :zdjh where djh= :djh  "));
    up.setText(QStringLiteral("zdjh"), QString());
    up.setText(QStringLiteral("djh"), djh);
    up.execute();
    Query &walk = *DemoDM->qz;
    walk.close();
    walk.setSql(QStringLiteral("select * from x_djmxb where djh= :djh "));
    walk.setText(QStringLiteral("djh"), djh);
    walk.open();
    const QString last = NumberVoucherLines(walk, VoucherLines::Stored, perVoucher);
    walk.close();
    // The header's old id goes in the same statement: a document without lines keeps none.
    if (alsoHeader)
        writeHeaderId(djh, last);
}
