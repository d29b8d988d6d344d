// The sales entry page's handlers for single lines: the click that remembers a line, the double
// click that copies it into the page and opens the line edit, the line edit, the line delete.
#include "documents/entrychecks.h"
#include "documents/entryfill.h"
#include "documents/entrysteps.h"
#include "documents/lineedit.h"
#include "documents/tabsalesentry.h"
#include "platform/dbquery.h"
#include "platform/numbertext.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QLineEdit>

void TTabSalesEntry::DBGrid1CellClick()
{
    Query *lines = DemoDM->qsplsb;
    if (!lines->isActive() || lines->isEmpty())
        return;
    SelectedRecordId = static_cast<qint32>(lines->asInt(QStringLiteral("iid")));
}

void TTabSalesEntry::DBGrid1DblClick()
{
    Query *lines = DemoDM->qsplsb;
    if (!lines->isActive() || lines->isEmpty())
        return;
    const bool copied = RunEntryHandler([this, lines] {
        CopyColumnsInto(*lines, {{"drq", Edit1},      {"djh", Edit2},       {"khmc", Edit3},   {"khdh", Edit4},
                                 {"khdz", Edit5},     {"jsr", ComboBox2},   {"xhgg", Edit6},   {"spmc", Edit7},
                                 {"dw", ComboBox1},   {"dj", Edit8},        {"sl", Edit9},     {"je", Edit10},
                                 {"ywy", ComboBox4},  {"ylk", ComboBox5},   {"sccj", Edit32},  {"jx", Edit33},
                                 {"ph", Edit36},      {"yxrq", Edit37},     {"scrq", Edit73},  {"zl", ComboBox6}});
        CopyStoredHeader(Edit2->text(), {Edit51, ComboBox5, ComboBox4, Edit74});

        // The first money record against the document is what the save stores as received.
        Query *q = DemoDM->qcx;
        q->close();
        q->setSql(QStringLiteral("select * from x_hkb where qkdh= :qkdh order by zddh  "));
        q->setText(QStringLiteral("qkdh"), Edit2->text());
        q->open();
        if (!q->isEmpty())
            Edit57->setText(GeneralNumberText(q->asFloat(QStringLiteral("hkje"))));
        q->close();
        RefreshEntryTotals();
    });
    if (copied)
        BitBtn12Click();
}

void TTabSalesEntry::BitBtn12Click()
{
    RunEntryHandler([this] {
        Query *lines = DemoDM->qsplsb;
        if (!lines->isActive() || lines->isEmpty())
            return;
        if (!Filled(Edit1, QStringLiteral("日期不能为空！")) || !Filled(Edit2, QStringLiteral("单据号不能为空！"))
            || !Filled(Edit3, QStringLiteral("客户名称不能为空！")) || !Filled(Edit6, QStringLiteral("商品规格不能为空！"))
            || !Filled(Edit7, QStringLiteral("商品名称不能为空！")))
            return;
        ZeroWhenEmpty({Edit8, Edit9});
        // The line takes the page's date: a text that is not a date stops here, before the dialog.
        const auto date = DateIn(Edit1, QStringLiteral("填单日期"));
        if (!date)
            return;
        EditCurrentScratchLine(window(), DocumentKind::Sales, {Edit2, Edit3, Edit4, Edit5, ComboBox2}, *date);
        // Back on the line last clicked.
        ReopenScratchLinesAt(SelectedRecordId);
        RefreshEntryTotals();
        for (QLineEdit *edit : {Edit8, Edit9}) {
            if (edit->text() == QLatin1String("0"))
                edit->clear();
        }
    });
}

void TTabSalesEntry::BitBtn13Click()
{
    RunEntryHandler([this] {
        Query *lines = DemoDM->qsplsb;
        if (!lines->isActive() || lines->isEmpty())
            return;
        if (!DeleteCurrentScratchLine(QStringLiteral("您确定要删除型号规格为")))
            return;
        resetLine();
        Edit104->setFocus(Qt::OtherFocusReason);
        RefreshEntryTotals();
    });
}
