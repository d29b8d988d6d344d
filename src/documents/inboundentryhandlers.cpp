// The handlers of the inbound entry page: a new document, the typed searches, the amount, the
// line reset and confirmation, and the save.
#include "documents/documentsave.h"
#include "documents/entrychecks.h"
#include "documents/entryline.h"
#include "documents/entrypickers.h"
#include "documents/entrysteps.h"
#include "documents/lineupkeep.h"
#include "documents/tabinboundentry.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "platform/dbquery.h"
#include "platform/dbtransaction.h"
#include "platform/fieldgrid.h"
#include "shell/datamod.h"
#include "shell/global.h"
#include "shell/numbers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

void TTabInboundEntry::RefreshEntryTotals()
{
    ::RefreshEntryTotals(sb1r);
}

void TTabInboundEntry::BitBtn113Click()
{
    RunEntryHandler([this] { newDocument(); });
}

void TTabInboundEntry::newDocument()
{
    ReloadUnits(ComboBox13);
    // The handler list is filled once at start-up; only the salesmen follow the staff table.
    ReplaceItems(ComboBox11, StaffNames());
    const QString number = NextInboundNumber();
    Edit82->setText(number);
    Edit88->setText(number);
    Edit81->setText(DateText(Clock::Today()));
    ClearEntryTotals(sb1r);
    DeleteScratchLines();
    ReopenScratchLines();
    resetLine();
    for (QLineEdit *edit : {Edit83, Edit84, Edit85, Edit86})
        edit->clear();
    ComboBox11->setEditText(QString());
    ComboBox12->setEditText(QString());
    Edit105->clear();
}

void TTabInboundEntry::BitBtn80Click()
{
    RunEntryHandler([this] { PickParty(window(), PartyPick{true, Edit83, Edit84, Edit85, Edit84, Edit86}); });
}

void TTabInboundEntry::BitBtn83Click()
{
    RunEntryHandler([this] { PickGoods(window(), GoodsPick{lineControls(), Edit83, true, Edit105}); });
}

void TTabInboundEntry::BitBtn108Click()
{
    // Without a match the focus stays in the manufacturer edit.
    RunEntryHandler([this] { PickManufacturer(window(), Edit93, nullptr, Edit94); });
}

void TTabInboundEntry::comjerClick()
{
    ComputeAmount(Edit90, Edit91, Edit92);
}

void TTabInboundEntry::BitBtn81Click()
{
    RunEntryHandler([this] { resetLine(); });
}

void TTabInboundEntry::resetLine()
{
    ReloadUnits(ComboBox13);
    ReopenScratchLines();
    // In this order: emptying price and quantity brings their "0" back through the amount
    // computation, the amount emptied last stays empty.
    Edit87->clear();
    Edit89->clear();
    ComboBox13->setEditText(QString());
    for (QLineEdit *edit : {Edit93, Edit94, Edit95, Edit97, Edit96})
        edit->clear();
    ComboBox14->setEditText(QString());
    for (QLineEdit *edit : {Edit105, Edit90, Edit91, Edit92})
        edit->clear();
}

void TTabInboundEntry::BitBtn82Click()
{
    RunEntryHandler([this] { confirmLine(); });
}

void TTabInboundEntry::confirmLine()
{
    if (!Filled(Edit81, QStringLiteral("日期不能为空！")) || !Filled(Edit82, QStringLiteral("自动入库单号不能为空！"))
        || !Filled(Edit83, QStringLiteral("供应商名称不能为空！"))
        || !Filled(Edit89, QStringLiteral("商品名称不能为空！")))
        return;
    ZeroWhenEmpty({Edit90, Edit91, Edit92});
    // Every text is converted before anything is written.
    const auto values = ReadLineValues(Edit81, lineControls());
    if (!values)
        return;
    // Inbound lines carry no purchase price of their own; the save sets it for new batches.
    const EntryHeader header{Edit82->text(),            Edit83->text(),            Edit84->text(),
                             Edit85->text(),            ComboBox10->currentText(), ComboBox12->currentText(),
                             ComboBox11->currentText(), Edit88->text()};
    const ScratchLine line = NewScratchLine(DocumentKind::Inbound, header, lineControls(), *values, 0);
    {
        DbTransaction transaction(DemoDM->democnn);
        InsertScratchLine(line);
        KeepPartyUp(Edit83->text(), Edit84->text(), Edit85->text(), kSupplierKind);
        KeepManufacturerUp(Edit93->text());
        transaction.commit();
    }

    RefreshEntryTotals();
    resetLine();
    Edit105->setFocus(Qt::OtherFocusReason);
    ReopenScratchLines();
}

void TTabInboundEntry::BitBtn103Click()
{
    RunEntryHandler([this] { save(); });
}

void TTabInboundEntry::save()
{
    Query *lines = DemoDM->qsplsb;
    // Also a stored document whose lines were all deleted on the page: saving it would store a
    // document without lines; deleting it is the delete button's work.
    if (!lines->isActive() || lines->isEmpty()) {
        EntryMessage(kNoLinesToSave);
        return;
    }
    if (!Filled(Edit81, QStringLiteral("日期不能为空！")) || !Filled(Edit82, QStringLiteral("自动入库单号不能为空！"))
        || !Filled(Edit83, QStringLiteral("供应商名称不能为空！")))
        return;
    ZeroWhenEmpty({Edit90, Edit91, Edit92});

    const auto date = DateIn(Edit81, QStringLiteral("填单日期"));
    if (!date)
        return;
    const auto quantity = NumberInPanel(sb1r, 1, QStringLiteral("总数量"));
    if (!quantity)
        return;
    const auto amount = NumberInPanel(sb1r, 3, QStringLiteral("总入库金额"));
    if (!amount)
        return;

    DocumentHeader header;
    header.date = *date;
    header.party = Edit83->text();
    header.phone = Edit84->text();
    header.address = Edit85->text();
    header.handler = ComboBox10->currentText();
    header.salesman = ComboBox11->currentText();
    header.storage = ComboBox12->currentText();
    header.remark = Edit86->text();
    header.manualNo = Edit88->text();
    header.totalQuantity = *quantity;
    header.totalAmount = *amount;
    if (!StoreEntryDocument(DocumentKind::Inbound, header))
        return;

    if (GlobalSettings->strdyf == QLatin1String("Y"))
        prtr->click();
    BitBtn113Click();
    Edit83->setFocus(Qt::OtherFocusReason);
}
