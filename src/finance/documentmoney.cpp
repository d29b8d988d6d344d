#include "finance/documentmoney.h"

#include "finance/formxzhk.h"
#include "finance/moneychecks.h"
#include "finance/moneylist.h"
#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/messages.h"
#include "shell/datamod.h"
#include "shell/querysteps.h"

#include <memory>

namespace {

bool HasCurrentRow(const Query *q)
{
    return q->isActive() && q->recordCount() > 0 && q->currentRow() >= 0;
}

QString DocumentKind(MoneyKind kind)
{
    return kind == MoneyKind::Income ? QStringLiteral("出库单") : QStringLiteral("入库单");
}

void OpenRecordsOfCurrentHeader(MoneyKind kind, const QString &sql)
{
    Query *records = DemoDM->qhkmxcx;
    Query *headers = DemoDM->qdjhz;
    records->close();
    if (!HasCurrentRow(headers))
        return;
    records->setSql(sql);
    records->setText(QStringLiteral("qkdh"), headers->text(QStringLiteral("djh")));
    records->setText(QStringLiteral("bz"), MoneyRecordBz(kind));
    records->open();
}

} // namespace

void RegisterDocumentMoney(MoneyKind kind, QWidget *owner)
{
    Query *headers = DemoDM->qdjhz;
    if (!HasCurrentRow(headers))
        return;
    const QString documentKind = DocumentKind(kind);
    if (headers->text(QStringLiteral("djlx")) != documentKind) {
        MoneyMessage(QStringLiteral("请选择") + documentKind);
        return;
    }
    const bool receipt = kind == MoneyKind::Income;
    RepaymentMode = receipt;
    {
        std::unique_ptr<TFormxzhk> dialog(new TFormxzhk(owner));
        Formxzhk = dialog.get();
        dialog->setMode(receipt);
        dialog->takeDocument(headers);
        // Without a number nothing could be saved, so the dialog is not shown.
        if (dialog->takeNumber())
            ExecModal(dialog.get());
        Formxzhk = nullptr;
    }
    // What was recorded reaches the headers and the records through the store's notice.
}

void DeleteDocumentMoney(MoneyKind kind)
{
    Query *records = DemoDM->qhkmxcx;
    if (!HasCurrentRow(records))
        return;
    if (!AskYesNo(QStringLiteral("您确定要删除自动单号为：") + records->text(QStringLiteral("zddh")) + QStringLiteral("记录吗？"),
                  QStringLiteral("询问")))
        return;
    const QString number = records->text(QStringLiteral("zddh"));
    try {
        TakeBackMoneyRecord(RecordAtCurrentRow(*records, MoneyRecordKey::Number));
    } catch (const DbError &e) {
        ShowDbError(e);
        return;
    }
    // The summary in sight lists the headers again as it hears of the change, and the records
    // when their page is the one it shows; records it did not list again are listed here. The
    // record is gone: a list that cannot be read again only shows less.
    try {
        if (records->isActive() && records->locate(QStringLiteral("zddh"), number))
            OpenRecordsOfCurrentHeader(kind, QStringLiteral("select * from x_hkb where qkdh= :qkdh and bz= :bz  order by djrq "));
    } catch (const DbError &) {
    }
}

void ListDocumentMoney(MoneyKind kind)
{
    try {
        OpenRecordsOfCurrentHeader(kind, QStringLiteral("select * from x_hkb where qkdh= :qkdh and bz= :bz order by zddh  "));
    } catch (const DbError &e) {
        ShowDbError(e);
    }
}
