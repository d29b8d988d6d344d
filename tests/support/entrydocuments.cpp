#include "support/entrydocuments.h"

#include "documents/tabinboundentry.h"
#include "documents/tabsalesentry.h"
#include "platform/dbgrid.h"
#include "platform/dbquery.h"
#include "platform/messages.h"
#include "shell/datamod.h"
#include "shell/formmain.h"
#include "shell/global.h"
#include "support/startedwindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

bool StartForDocuments(StartedWindow &window)
{
    if (!window.startAsSuperUser() || !ShowActive(Formmain))
        return false;
    GlobalSettings->str_kc = QStringLiteral("N");
    MessageSeam::Clear();
    return true;
}

void ConfirmSalesLines(TTabSalesEntry *tab, const TypedHeader &header, const QList<TypedLine> &lines)
{
    tab->Edit3->setText(header.party);
    tab->Edit4->setText(header.phone);
    tab->Edit5->setText(header.address);
    tab->ComboBox2->setEditText(header.handler);
    tab->ComboBox4->setEditText(header.salesman);
    tab->ComboBox5->setEditText(header.storage);
    tab->Edit51->setText(header.remark);
    for (const TypedLine &line : lines) {
        const TestBatch &b = line.batch;
        tab->Edit104->setText(b.spbh);
        tab->Edit6->setText(b.xhgg);
        tab->Edit7->setText(b.spmc);
        tab->ComboBox1->setEditText(b.dw);
        tab->Edit8->setText(line.price);
        tab->Edit9->setText(line.quantity);
        tab->Edit32->setText(b.sccj);
        tab->Edit33->setText(b.jx);
        tab->Edit36->setText(b.ph);
        tab->Edit73->setText(b.scrq);
        tab->Edit37->setText(b.yxrq);
        tab->ComboBox6->setEditText(b.pzwj);
        tab->BitBtn5->click();
    }
}

void ConfirmInboundLines(TTabInboundEntry *tab, const TypedHeader &header, const QList<TypedLine> &lines)
{
    tab->Edit83->setText(header.party);
    tab->Edit84->setText(header.phone);
    tab->Edit85->setText(header.address);
    tab->ComboBox10->setEditText(header.handler);
    tab->ComboBox11->setEditText(header.salesman);
    tab->ComboBox12->setEditText(header.storage);
    tab->Edit86->setText(header.remark);
    for (const TypedLine &line : lines) {
        const TestBatch &b = line.batch;
        tab->Edit105->setText(b.spbh);
        tab->Edit87->setText(b.xhgg);
        tab->Edit89->setText(b.spmc);
        tab->ComboBox13->setEditText(b.dw);
        tab->Edit90->setText(line.price);
        tab->Edit91->setText(line.quantity);
        tab->Edit93->setText(b.sccj);
        tab->Edit94->setText(b.jx);
        tab->Edit95->setText(b.ph);
        tab->Edit97->setText(b.scrq);
        tab->Edit96->setText(b.yxrq);
        tab->ComboBox14->setEditText(b.pzwj);
        tab->BitBtn82->click();
    }
}

QStringList TableRows(std::initializer_list<const char *> tables)
{
    QStringList all;
    for (const char *table : tables) {
        for (const QString &row : Rows(QStringLiteral("select * from %1 order by iid").arg(QLatin1String(table))))
            all << QLatin1String(table) + QLatin1Char('|') + row;
    }
    return all;
}

namespace {

QPoint rowCentre(DbGrid *grid, int row)
{
    return grid->visualRect(grid->model()->index(row, 0)).center();
}

} // namespace

void ClickRow(DbGrid *grid, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, row));
}

void DoubleClickRow(DbGrid *grid, int row)
{
    // A double click is a click followed by the double click, as the mouse delivers it.
    const QPoint at = rowCentre(grid, row);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

QString TextsOf(const QWidget *window, const QStringList &names)
{
    QStringList texts;
    for (const QString &name : names) {
        if (auto *edit = window->findChild<QLineEdit *>(name))
            texts << edit->text();
        else if (auto *combo = window->findChild<QComboBox *>(name))
            texts << combo->currentText();
        else
            texts << QStringLiteral("<no %1>").arg(name);
    }
    return texts.join(QLatin1Char('|'));
}
