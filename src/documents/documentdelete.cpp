#include "documents/documentdelete.h"

#include "documents/entrysteps.h"
#include "documents/lineedit.h"
#include "documents/tabinboundentry.h"
#include "documents/tabsalesentry.h"
#include "platform/system/clock.h"
#include "platform/text/datetext.h"
#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "platform/database/dbtransaction.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/panelstatusbar.h"
#include "shell/datamod.h"
#include "store/numbers.h"
#include "shell/querysteps.h"

#include <QComboBox>
#include <QLineEdit>

void DeleteStoredDocument(DocumentKind tabKind, const QString &number)
{
    DbTransaction transaction(DemoDM->democnn);
    DeleteStoredVersion(tabKind, number);
    DeleteScratchLines();
    transaction.commit();
}

bool DeleteShownDocument(DocumentKind tabKind, const QString &shownNumber)
{
    Query *lines = DemoDM->qsplsb;
    const bool hasLines = lines->isActive() && !lines->isEmpty();
    const QString number = hasLines ? lines->text(QStringLiteral("djh")) : shownNumber;
    if (!hasLines && (number.isEmpty() || !IsStoredDocument(number)))
        return false;
    const QString question = tabKind == DocumentKind::Sales
                                 ? QStringLiteral("您选择的是出库单,确定要删除整张销售单据吗？")
                                 : QStringLiteral("您选择的是入库单,确定要删除整张入库单据吗？");
    if (!AskYesNo(question, QStringLiteral("询问")))
        return false;
    try {
        DeleteStoredDocument(tabKind, number);
    } catch (const DbError &e) {
        MessageBox(QStringLiteral("单据没有删除：%1").arg(e.message()), QStringLiteral("提示"), MsgButtons::Ok,
                   MsgIcon::Error);
        return false;
    }
    OpenWith(lines, QStringLiteral("select * from x_djmxlsb order by iid"));
    return true;
}

void TTabSalesEntry::BitBtn4Click()
{
    RunEntryHandler([this] {
        if (!DeleteShownDocument(DocumentKind::Sales, header.number->text()))
            return;
        // Today's next number, whatever date the number-follows-date setting would take.
        const QString number = NextSalesNumber();
        header.number->setText(number);
        header.manualNo->setText(number);
        header.date->setText(DateText(Clock::Today()));
        for (QLineEdit *edit : {header.party, header.phone, header.address, line.spec, line.name})
            edit->clear();
        line.unit->setEditText(QString());
        for (QLineEdit *edit : {line.price, line.quantity, line.amount, header.remark})
            edit->clear();
        ClearEntryTotals(document.totals);
        header.date->setFocus(Qt::OtherFocusReason);
    });
}

void TTabInboundEntry::BitBtn112Click()
{
    RunEntryHandler([this] {
        if (!DeleteShownDocument(DocumentKind::Inbound, header.number->text()))
            return;
        const QString number = NextInboundNumber();
        header.number->setText(number);
        header.manualNo->setText(number);
        header.date->setText(DateText(Clock::Today()));
        BitBtn113Click();
        header.party->setFocus(Qt::OtherFocusReason);
    });
}
