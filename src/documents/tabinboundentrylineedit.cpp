// The inbound entry page's handlers for single lines: the double click that copies a line into
// the page and opens the line edit, the line edit, the line delete; and the wiring of every
// handler that changes what was entered or stored.
#include "documents/entrychecks.h"
#include "documents/entryfill.h"
#include "documents/entrysteps.h"
#include "documents/lineedit.h"
#include "documents/tabinboundentry.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/dbgrid.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

void TTabInboundEntry::connectDocumentEditing()
{
    connect(document.grid, &DbGrid::rowActivated, this, &TTabInboundEntry::DBGrid21DblClick);
    connect(line.modify, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn106Click);
    connect(line.remove, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn107Click);
    connect(document.remove, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn112Click);
    connect(document.previous, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn114Click);
    connect(document.next, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn115Click);
}

void TTabInboundEntry::DBGrid21DblClick()
{
    Query *lines = DemoDM->qsplsb;
    if (!lines->isActive() || lines->isEmpty())
        return;
    const bool copied = RunEntryHandler([this] {
        CopyCurrentLineIntoPage();
        RefreshEntryTotals();
    });
    if (copied)
        BitBtn106Click();
}

void TTabInboundEntry::BitBtn106Click()
{
    RunEntryHandler([this] {
        Query *lines = DemoDM->qsplsb;
        if (!lines->isActive() || lines->isEmpty())
            return;
        if (!Filled(header.date, QStringLiteral("日期不能为空！")) || !Filled(header.number, QStringLiteral("自动入库单号不能为空！"))
            || !Filled(header.party, QStringLiteral("供应商名称不能为空！"))
            || !Filled(line.name, QStringLiteral("商品名称不能为空！")))
            return;
        ZeroWhenEmpty({line.price, line.quantity, line.amount});
        // The line takes the page's date: a text that is not a date stops here, before the dialog.
        const auto date = DateIn(header.date, QStringLiteral("填单日期"));
        if (!date)
            return;
        const qint64 iid =
            EditCurrentScratchLine(window(), DocumentKind::Inbound, {header.number, header.party, header.phone, header.address, header.handler}, *date);
        ReopenScratchLinesAt(iid);
        RefreshEntryTotals();
        line.barcode->setFocus(Qt::OtherFocusReason);
    });
}

void TTabInboundEntry::BitBtn107Click()
{
    RunEntryHandler([this] {
        Query *lines = DemoDM->qsplsb;
        if (!lines->isActive() || lines->isEmpty())
            return;
        if (!DeleteCurrentScratchLine(QStringLiteral("您确定要删除规格为")))
            return;
        resetLine();
        line.barcode->setFocus(Qt::OtherFocusReason);
        RefreshEntryTotals();
    });
}
