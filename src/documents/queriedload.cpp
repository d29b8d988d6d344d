#include "documents/queriedload.h"

#include "documents/entrysteps.h"
#include "documents/tabinboundentry.h"
#include "documents/tabsalesentry.h"
#include "platform/dberror.h"
#include "platform/dbquery.h"
#include "platform/pagecontrol.h"
#include "shell/datamod.h"
#include "shell/formmain.h"
#include "shell/querysteps.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>

namespace {

// The controls of an entry page that a loaded document fills. The goods fields of the line
// entry row exist on the sales page only; the inbound page leaves them null.
struct EntryTarget {
    QWidget *page;
    std::function<void()> newDocument;
    std::function<void(const QString &kind)> chooseKind; // sales only
    QLineEdit *date, *number, *party, *phone, *address;
    QComboBox *handler, *salesman, *storage;
    QLineEdit *remark, *manualNo;
    PanelStatusBar *totals;
    QLineEdit *maker = nullptr, *form = nullptr, *batch = nullptr, *expiry = nullptr, *made = nullptr;
    QComboBox *approval = nullptr;
};

void SetText(QLineEdit *edit, const Query &line, const char *field)
{
    if (edit)
        edit->setText(line.text(QString::fromLatin1(field)));
}

void SetText(QComboBox *combo, const Query &line, const char *field)
{
    if (combo)
        combo->setEditText(line.text(QString::fromLatin1(field)));
}

// The clicked line's own fields, as text: the party and header fields, and on the sales page
// the goods fields of the line entry row.
void CopyLineFields(const EntryTarget &t, const Query &line)
{
    SetText(t.date, line, "drq");
    SetText(t.party, line, "khmc");
    SetText(t.phone, line, "khdh");
    SetText(t.address, line, "khdz");
    SetText(t.handler, line, "jsr");
    SetText(t.salesman, line, "ywy");
    SetText(t.storage, line, "ylk");
    SetText(t.maker, line, "sccj");
    SetText(t.form, line, "jx");
    SetText(t.batch, line, "ph");
    SetText(t.expiry, line, "yxrq");
    SetText(t.made, line, "scrq");
    SetText(t.approval, line, "zl");
    SetText(t.number, line, "djh");
}

// Stands in for LoadStoredDocument, the loading of a stored document that comes with the
// browsing buttons of the entry pages: the stored lines become the scratch lines, the stored
// header gives remark, storage condition, salesman and manual number (a missing header leaves
// them as they are), and the page shows the lines and their totals. Once LoadStoredDocument is
// in place, this calls it with the full set of columns; the clicked line's goods fields are then
// copied after it, since it takes them from the document's first line.
void LoadStoredDocumentIntoEntry(const EntryTarget &t, const QString &number)
{
    Query *in = DemoDM->qin;
    in->close();
    in->setSql(QStringLiteral(" insert into x_djmxlsb select * from x_djmxb where djh= :djh "));
    in->setText(QStringLiteral("djh"), number);
    in->execute();

    Query *header = DemoDM->qcx;
    header->close();
    header->setSql(QStringLiteral("select * from x_djhzb where djh= :djh "));
    header->setText(QStringLiteral("djh"), number);
    header->open();
    if (!header->isEmpty()) {
        SetText(t.remark, *header, "bz");
        SetText(t.storage, *header, "ylk");
        SetText(t.salesman, *header, "ywy");
        SetText(t.manualNo, *header, "sgdh");
    }
    header->close();

    OpenWith(DemoDM->qsplsb, QStringLiteral("select * from x_djmxlsb order by iid "));
    RefreshEntryTotals(t.totals);
}

void LoadQueriedDocument(const EntryTarget &t)
{
    Query *lines = DemoDM->qdjcx;
    if (!lines->isActive() || lines->isEmpty() || lines->currentRow() < 0)
        return;
    // The new document below must not lose the clicked line: its fields are kept apart.
    Query line(&DemoDM->democnn, QStringLiteral("queriedline"));
    line.setSql(QStringLiteral("select * from x_djmxb where iid= :iid "));
    line.setInt(QStringLiteral("iid"), lines->asInt(QStringLiteral("iid")));
    try {
        line.open();
        if (line.isEmpty())
            return;
        Formmain->pg1->setActivePage(t.page);
        t.newDocument();
        if (t.chooseKind)
            t.chooseKind(line.text(QStringLiteral("djlx")));
        CopyLineFields(t, line);
        LoadStoredDocumentIntoEntry(t, t.number->text());
    } catch (const DbError &e) {
        DemoDM->qcx->close();
        ShowDbError(e);
    }
}

} // namespace

void LoadQueriedSalesDocument()
{
    TTabSalesEntry *p = Formmain->TabSheet1;
    EntryTarget t{p,
                  [p] { p->BitBtn9Click(); },
                  [p](const QString &kind) {
                      // Checking a kind that is not checked yet runs its handler (a new document).
                      if (kind == QStringLiteral("出库单"))
                          p->rrb7->setChecked(true);
                      else if (kind == QStringLiteral("入库单"))
                          p->rrb8->setChecked(true);
                  },
                  p->Edit1, p->Edit2, p->Edit3, p->Edit4, p->Edit5,
                  p->ComboBox2, p->ComboBox4, p->ComboBox5,
                  p->Edit51, p->Edit74, p->sb1};
    t.maker = p->Edit32;
    t.form = p->Edit33;
    t.batch = p->Edit36;
    t.expiry = p->Edit37;
    t.made = p->Edit73;
    t.approval = p->ComboBox6;
    LoadQueriedDocument(t);
}

void LoadQueriedInboundDocument()
{
    TTabInboundEntry *p = Formmain->TabSheet24;
    LoadQueriedDocument({p, [p] { p->BitBtn113Click(); }, {},
                         p->Edit81, p->Edit82, p->Edit83, p->Edit84, p->Edit85,
                         p->ComboBox10, p->ComboBox11, p->ComboBox12,
                         p->Edit86, p->Edit88, p->sb1r});
}
