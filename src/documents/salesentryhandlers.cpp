// The handlers of the sales entry page: a new document, the typed searches, the amount, the
// line reset and confirmation, and the save.
#include "documents/documentsave.h"
#include "documents/entrychecks.h"
#include "documents/entryline.h"
#include "documents/entrypickers.h"
#include "documents/entrysteps.h"
#include "documents/lineupkeep.h"
#include "documents/tabsalesentry.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "platform/dberror.h"
#include "platform/dbquery.h"
#include "platform/dbtransaction.h"
#include "platform/fieldgrid.h"
#include "platform/panelstatusbar.h"
#include "shell/datamod.h"
#include "shell/global.h"
#include "shell/numbers.h"
#include "shell/pagenotices.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Fills the date edit with today's date when it is empty, so that edit then shows the date the
// number is based on; text that does not parse throws NumberError with the text quoted.
QString TTabSalesEntry::NextSalesNumberForDate()
{
    if (Edit1->text().isEmpty())
        Edit1->setText(DateText(Clock::Today()));
    const auto date = ParseDateText(Edit1->text());
    if (!date)
        throw NumberError(QStringLiteral("填单日期“%1”不是有效的日期！").arg(Edit1->text()));
    // The leading :: reaches the free function that this member's name hides.
    return ::NextSalesNumberForDate(*date);
}

void TTabSalesEntry::RefreshEntryTotals()
{
    ::RefreshEntryTotals(sb1);
}

void TTabSalesEntry::BitBtn9Click()
{
    RunEntryHandler([this] { newDocument(); });
}

// Starts a sales document and keeps the header's handler and salesman texts. It gives the page a
// fresh number, clears the party, line and paid fields, and empties the scratch lines.
void TTabSalesEntry::newDocument()
{
    rrb7->setChecked(true);
    ReloadUnits(ComboBox1);
    // Only the lists are replaced: handler and salesman keep what they show.
    const QStringList staff = StaffNames();
    ReplaceItemsKeepText(ComboBox2, staff);
    ReplaceItemsKeepText(ComboBox4, staff);
    // The staff filters of the sales line query and of the profit page follow it.
    emit Notices().salesStaffChanged(staff);

    // With s_djhbh set to "是", the number follows the filling date in Edit1; otherwise
    // NextSalesNumber gives it. The manual number Edit74 starts with the same value.
    const QString number = GlobalSettings->s_djhbh == QStringLiteral("是") ? NextSalesNumberForDate() : NextSalesNumber();
    Edit2->setText(number);
    Edit74->setText(number);

    Edit73->clear();
    Edit37->clear();
    // The paid amount and its label start hidden on a new document.
    Edit57->hide();
    Label75->hide();
    for (QLineEdit *edit : {Edit3, Edit4, Edit5, Edit6, Edit7})
        edit->clear();
    ComboBox1->setEditText(QString());
    for (QLineEdit *edit : {Edit8, Edit9, Edit10})
        edit->clear();
    // The handler defaults to str_skr, which confirmLine and save update to the last handler used.
    ComboBox2->setEditText(GlobalSettings->str_skr);
    for (QLineEdit *edit : {Edit57, Edit51, Edit104})
        edit->clear();
    ClearEntryTotals(sb1);

    // The scratch lines are deleted first and then reopened, so the grid shows the empty document.
    DeleteScratchLines();
    ReopenScratchLines();
    // A "0" left in price or quantity after the reopen is cleared, so both fields start blank.
    for (QLineEdit *edit : {Edit8, Edit9}) {
        if (edit->text() == QLatin1String("0"))
            edit->clear();
    }
    resetLine();
}

// Only the sales kind resets the party label. Both kinds start a new document and then set the
// paid label's wording.
void TTabSalesEntry::rrb7Click()
{
    Label3->setText(QStringLiteral("购货单位"));
    BitBtn9Click();
    Label75->setText(QStringLiteral("已收款金额"));
}

void TTabSalesEntry::rrb8Click()
{
    BitBtn9Click();
    Label75->setText(QStringLiteral("已付款金额"));
}

void TTabSalesEntry::BitBtn7Click()
{
    RunEntryHandler([this] { PickParty(window(), PartyPick{false, Edit3, Edit4, Edit5, Edit4, Edit4}); });
}

void TTabSalesEntry::BitBtn8Click()
{
    RunEntryHandler([this] { PickGoods(window(), GoodsPick{lineControls(), Edit3, false, Edit7}); });
}

void TTabSalesEntry::BitBtn36Click()
{
    RunEntryHandler([this] { PickManufacturer(window(), Edit32, Edit33, Edit33); });
}

void TTabSalesEntry::comjeClick()
{
    // Edit10 takes the amount computed from Edit8 and Edit9.
    ComputeAmount(Edit8, Edit9, Edit10);
}

void TTabSalesEntry::BitBtn1Click()
{
    RunEntryHandler([this] { resetLine(); });
}

// Clears one line's fields for the next entry. The header edits Edit1 to Edit5 are left alone, so
// successive lines share the same document header.
void TTabSalesEntry::resetLine()
{
    ReloadUnits(ComboBox1);
    for (QLineEdit *edit : {Edit6, Edit7})
        edit->clear();
    ComboBox1->setEditText(QString());
    for (QLineEdit *edit : {Edit8, Edit9, Edit10, Edit32, Edit33, Edit36, Edit73})
        edit->clear();
    // The approval numbers stay in the list; the expiry date stays for the next line.
    ComboBox6->setEditText(QString());
    Edit104->clear();
    // The grid is reopened so it shows the scratch lines as they are now.
    ReopenScratchLines();
    for (QLineEdit *edit : {Edit8, Edit9}) {
        if (edit->text() == QLatin1String("0"))
            edit->clear();
    }
}

void TTabSalesEntry::BitBtn5Click()
{
    RunEntryHandler([this] { confirmLine(); });
}

void TTabSalesEntry::confirmLine()
{
    // A confirmed line is always written as a sales line, whichever kind the page showed.
    rrb7->setChecked(true);
    // The checks stop at the first empty field, in this order: date, number, customer, goods name.
    if (!Filled(Edit1, QStringLiteral("日期不能为空！")) || !Filled(Edit2, QStringLiteral("单据号不能为空！"))
        || !Filled(Edit3, QStringLiteral("客户名称不能为空！")) || !Filled(Edit7, QStringLiteral("商品名称不能为空！")))
        return;
    // Empty numeric fields become "0", so ReadLineValues converts them instead of failing on them.
    ZeroWhenEmpty({Edit8, Edit9, Edit10, Edit57});
    // Every text is converted before anything is written: the key filter lets "1.2.3" through.
    const auto values = ReadLineValues(Edit1, lineControls());
    if (!values)
        return;
    // These values are remembered for the next document's defaults.
    GlobalSettings->str_ywy = ComboBox4->currentText();
    GlobalSettings->str_skr = ComboBox2->currentText();

    const GoodsKey key = lineControls().key();
    // Splitting a quantity over several lines of the batch must not beat the check.
    if (GlobalSettings->str_kc == QLatin1String("Y") && !FitsStock(key, values->quantity, Edit2->text())) {
        EntryMessage(kBeyondStock);
        return;
    }

    const EntryHeader header{Edit2->text(),           Edit3->text(),           Edit4->text(),
                             Edit5->text(),           ComboBox2->currentText(), ComboBox5->currentText(),
                             ComboBox4->currentText(), Edit74->text()};
    // jhdj is the catalogue purchase price of the batch, taken when the line is confirmed.
    const ScratchLine line =
        NewScratchLine(DocumentKind::Sales, header, lineControls(), *values, CataloguePurchasePrice(key));
    {
        // The scratch line, the party and manufacturer upkeep, and the optional price memory are
        // committed together; a DbError thrown before commit() skips the commit.
        DbTransaction transaction(DemoDM->democnn);
        InsertScratchLine(line);
        KeepPartyUp(Edit3->text(), Edit4->text(), Edit5->text(), kCustomerKind);
        KeepManufacturerUp(Edit32->text());
        // With strjyjg set to "Y", the price is remembered for this customer and batch.
        if (GlobalSettings->strjyjg == QLatin1String("Y"))
            RememberLastPrice(key, Edit3->text(), values->price);
        transaction.commit();
    }

    // The totals are refreshed before the reset, so sb1 already counts the new line.
    RefreshEntryTotals();
    resetLine();
    // The focus goes to Edit104, which resetLine has just cleared, ready for the next line.
    Edit104->setFocus(Qt::OtherFocusReason);
    ReopenScratchLines();
}

void TTabSalesEntry::BitBtn2Click()
{
    RunEntryHandler([this] { save(); });
}

void TTabSalesEntry::save()
{
    // qsplsb holds the document's scratch lines; with no active query or no rows, there is nothing
    // to store.
    Query *lines = DemoDM->qsplsb;
    // Also a stored document whose lines were all deleted on the page: saving it would store a
    // document without lines; deleting it is the delete button's work.
    if (!lines->isActive() || lines->isEmpty()) {
        EntryMessage(kNoLinesToSave);
        return;
    }
    rrb7->setChecked(true);
    if (!Filled(Edit1, QStringLiteral("日期不能为空！")) || !Filled(Edit2, QStringLiteral("单据号不能为空！"))
        || !Filled(Edit3, QStringLiteral("客户名称不能为空！")))
        return;
    ZeroWhenEmpty({Edit57, Edit8, Edit9, Edit10});

    DocumentHeader header;
    const auto date = DateIn(Edit1, QStringLiteral("填单日期"));
    if (!date)
        return;
    // The totals are read back from the status bar: panel 1 holds the quantity and panel 3 the
    // sales amount. Any text that does not convert stops the save.
    const auto quantity = NumberInPanel(sb1, 1, QStringLiteral("总数量"));
    if (!quantity)
        return;
    const auto amount = NumberInPanel(sb1, 3, QStringLiteral("总销售金额"));
    if (!amount)
        return;
    const auto paid = NumberIn(Edit57, QStringLiteral("已收款金额"));
    if (!paid)
        return;
    GlobalSettings->str_skr = ComboBox2->currentText();

    header.date = *date;
    header.party = Edit3->text();
    header.phone = Edit4->text();
    header.address = Edit5->text();
    header.handler = ComboBox2->currentText();
    header.salesman = ComboBox4->currentText();
    header.storage = ComboBox5->currentText();
    header.remark = Edit51->text();
    header.manualNo = Edit74->text();
    header.totalQuantity = *quantity;
    header.totalAmount = *amount;
    header.paid = *paid;
    // When storing fails, the page keeps the document as it is.
    if (!StoreEntryDocument(DocumentKind::Sales, header))
        return;

    // With strdyf set to "Y", the stored document is printed directly before the page moves on.
    if (GlobalSettings->strdyf == QLatin1String("Y"))
        prt->click();
    // After a successful store the page starts the next document.
    BitBtn9Click();
    Edit57->clear();
}
