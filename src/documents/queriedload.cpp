#include "documents/queriedload.h"

#include "documents/documentbrowse.h"
#include "documents/tabinboundentry.h"
#include "documents/tabsalesentry.h"
#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/keyboard.h"
#include "platform/widgets/pagecontrol.h"
#include "shell/datamod.h"
#include "shell/pagenotices.h"
#include "shell/querysteps.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>

namespace {

// An entry page as the load needs it. The goods fields of the line entry row exist on the
// sales page only; the inbound page leaves them null.
struct EntryTarget {
    QWidget *page;
    std::function<void()> newDocument;
    std::function<void(const QString &kind)> chooseKind; // sales only
    // LoadStoredDocument on the page, with the full set of columns.
    std::function<void(const QString &number)> load;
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

// The load takes the goods fields of the document's first line; the line entry row shows those
// of the clicked line.
void CopyGoodsFields(const EntryTarget &t, const Query &line)
{
    SetText(t.maker, line, "sccj");
    SetText(t.form, line, "jx");
    SetText(t.batch, line, "ph");
    SetText(t.expiry, line, "yxrq");
    SetText(t.made, line, "scrq");
    SetText(t.approval, line, "zl");
}

void LoadQueriedDocument(const EntryTarget &t, qint64 lineId)
{
    // The new document below must not lose the clicked line: its fields are kept apart.
    Query line(&DemoDM->democnn, QStringLiteral("queriedline"));
    line.setSql(QStringLiteral("select * from x_djmxb where iid= :iid "));
    line.setInt(QStringLiteral("iid"), lineId);
    try {
        line.open();
        if (line.isEmpty())
            return;
        emit Notices().pageRequested(t.page);
        t.newDocument();
        if (t.chooseKind)
            t.chooseKind(line.text(QStringLiteral("djlx")));
        t.load(line.text(QStringLiteral("djh")));
        CopyGoodsFields(t, line);
        // The page comes back with the focus where the clerk last left it, often its save
        // button; the document was loaded to be changed, so the focus goes to its first field.
        FocusFirstField(t.page);
    } catch (const DbError &e) {
        DemoDM->qcx->close();
        ShowDbError(e);
    }
}

} // namespace

void LoadQueriedSalesDocument(TTabSalesEntry *p, qint64 lineId)
{
    if (!p)
        return;
    EntryTarget t{p,
                  [p] { p->BitBtn9Click(); },
                  [p](const QString &kind) {
                      // Checking a kind that is not checked yet runs its handler (a new document).
                      if (kind == QStringLiteral("出库单"))
                          p->rrb7->setChecked(true);
                      else if (kind == QStringLiteral("入库单"))
                          p->rrb8->setChecked(true);
                  },
                  [p](const QString &number) { LoadStoredDocument(p, number, LoadedColumns::Full); }};
    t.maker = p->line.maker;
    t.form = p->line.form;
    t.batch = p->line.batch;
    t.expiry = p->line.expiry;
    t.made = p->line.made;
    t.approval = p->line.approval;
    LoadQueriedDocument(t, lineId);
}

void LoadQueriedInboundDocument(TTabInboundEntry *p, qint64 lineId)
{
    if (!p)
        return;
    LoadQueriedDocument({p, [p] { p->BitBtn113Click(); }, {},
                         [p](const QString &number) { LoadStoredDocument(p, number, LoadedColumns::Full); }},
                        lineId);
}
