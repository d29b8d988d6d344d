// Customers and suppliers on the master-data page: the entry panel, the search and edit
// dialogs and the party grid DBGrid5 over qkh2, whose name cell is edited in place.
#include "masterdata/masterparties.h"

#include "masterdata/editchecks.h"
#include "masterdata/formkhxg.h"
#include "shell/guarded.h"
#include "masterdata/partykind.h"
#include "masterdata/queryprompt.h"
#include "platform/database/dberror.h"
#include "platform/widgets/dbgrid.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/fieldgrid.h"
#include "platform/widgets/focusleave.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/typedinput.h"
#include "platform/widgets/modalresult.h"
#include "shell/datamod.h"
#include "shell/gridtoexcel.h"
#include "shell/relist.h"
#include "platform/text/pinyin.h"
#include "store/parties.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kPartiesOfKind = QStringLiteral("select * from x_khmcb where bz= :bz  order by iid ");

GridColumn PartyColumn(const char *field, const char *title, int width, bool readOnly)
{
    GridColumn c;
    c.field = QString::fromLatin1(field);
    c.title = QString::fromUtf8(title);
    c.width = width;
    c.readOnly = readOnly;
    return c;
}

} // namespace

MasterParties::MasterParties()
{
    GroupBox7 = NewGroup(QStringLiteral("GroupBox7"), QStringLiteral("客户信息设置"));
    rbkh1 = NewRadio(QStringLiteral("rbkh1"), QStringLiteral("客户"), true);
    rbkh2 = NewRadio(QStringLiteral("rbkh2"), QStringLiteral("供应商"));
    DBGrid5 = new DbGrid(DbGrid::Kind::Sortable);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    auto *parties = new QVBoxLayout(GroupBox7);
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(rbkh1);
    kinds->addWidget(rbkh2);
    kinds->addStretch(1);
    parties->addLayout(kinds);
    parties->addWidget(buildPartyPanel());
    parties->addWidget(DBGrid5, 1);

    connect(rbkh1, &QRadioButton::toggled, this, [this](bool on) { if (on) rbkh1Click(); });
    connect(rbkh2, &QRadioButton::toggled, this, [this](bool on) { if (on) rbkh2Click(); });
    connectPartyHandlers();
    // The last child of the box: its controls, whose handlers run here, go before it.
    setParent(GroupBox7);
}

void MasterParties::bindDataSources(TDemoDM *dm)
{
    DBGrid5->setDataSource(dm->qkh2_s);
    keepPartyNamesSound(dm->qkh2);
}

QWidget *MasterParties::window() const
{
    return GroupBox7->window();
}

void MasterParties::keepPartyNamesSound(Query *parties)
{
    // A cell edited in place goes to the store, which keeps the name sound (never empty, never
    // another party's name of the same kind) and gives the initials of a new name.
    parties->setCellWriter([parties](int row, const QString &field, const QVariant &value) {
        const qint64 iid = parties->cell(row, parties->column(QStringLiteral("iid"))).toLongLong();
        const QString kind = Query::displayText(parties->cell(row, parties->column(QStringLiteral("bz"))));
        // The grid shows the edit already: the store's notice lists nothing again.
        const ListedByItsAction inPlace(parties);
        const QString initials = EditPartyCell(iid, kind, field, value);
        if (!initials.isEmpty())
            parties->setHeldCell(row, QStringLiteral("pyzjh"), initials);
    });
}

QWidget *MasterParties::buildPartyPanel()
{
    Panel5 = new QWidget;
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Edit18 = NewEdit(QStringLiteral("Edit18"));
    Edit21 = NewEdit(QStringLiteral("Edit21"));
    Edit22 = NewEdit(QStringLiteral("Edit22"));
    Edit23 = NewEdit(QStringLiteral("Edit23"));
    // A text too long for its field reaches the store, which refuses it, instead of being cut.
    LetTooLongTextThrough({Edit18, Edit21, Edit22, Edit23});
    BitBtn21 = NewButton(QStringLiteral("BitBtn21"), QStringLiteral("保存"));
    BitBtn22 = NewButton(QStringLiteral("BitBtn22"), QStringLiteral("删除"));
    BitBtn26 = NewButton(QStringLiteral("BitBtn26"), QStringLiteral("导出Excel"));
    BitBtn46 = NewButton(QStringLiteral("BitBtn46"), QStringLiteral("导入数据"));
    BitBtn66 = NewButton(QStringLiteral("BitBtn66"), QStringLiteral("查询"));
    BitBtn67 = NewButton(QStringLiteral("BitBtn67"), QStringLiteral("修改"));
    BitBtn68 = NewButton(QStringLiteral("BitBtn68"), QStringLiteral("所有数据"));

    FieldGrid grid(Panel5);
    const PartyCaptions customer = PartyCaptionsOf(true);
    // Two fields a row: the party list below keeps the height for its rows on a small screen.
    Label28 = grid.add(customer.name, Edit18, QStringLiteral("Label28"));
    Label29 = grid.add(QStringLiteral("拼音助记符"), Edit21, QStringLiteral("Label29"));
    grid.nextRow();
    Label32 = grid.add(customer.phone, Edit22, QStringLiteral("Label32"));
    Label33 = grid.add(customer.address, Edit23, QStringLiteral("Label33"));
    grid.nextRow();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BitBtn21, BitBtn22, BitBtn26, BitBtn46, BitBtn66, BitBtn67, BitBtn68})
        buttons->addWidget(b);
    buttons->addStretch(1);
    grid.layout()->addLayout(buttons, grid.layout()->rowCount(), 0, 1, -1);
    return Panel5;
}

void MasterParties::connectPartyHandlers()
{
    // Only the name is edited in the grid; its initials are not made again.
    DBGrid5->setColumns({PartyColumn("khmc", "客户名称", 160, false), PartyColumn("pyzjh", "拼音助记符", 90, true),
                         PartyColumn("khdh", "联系电话", 110, true), PartyColumn("khdz", "地址", 180, true),
                         PartyColumn("bz", "标志", 60, true)});
    DBGrid5->setEditable(true);

    OnFocusLeave(Edit18, [this] { Edit18Exit(); });
    connect(BitBtn21, &QPushButton::clicked, this, &MasterParties::BitBtn21Click);
    connect(BitBtn22, &QPushButton::clicked, this, &MasterParties::BitBtn22Click);
    connect(BitBtn26, &QPushButton::clicked, this, &MasterParties::BitBtn26Click);
    connect(BitBtn46, &QPushButton::clicked, this, &MasterParties::BitBtn46Click);
    connect(BitBtn66, &QPushButton::clicked, this, &MasterParties::BitBtn66Click);
    connect(BitBtn67, &QPushButton::clicked, this, &MasterParties::BitBtn67Click);
    connect(BitBtn68, &QPushButton::clicked, this, &MasterParties::BitBtn68Click);
}

QString MasterParties::partyKind() const
{
    return rbkh1->isChecked() ? kCustomerKind : kSupplierKind;
}

void MasterParties::reopenParties()
{
    Query *q = DemoDM->qkh2;
    q->close();
    q->clearSql();
    q->addSql(kPartiesOfKind);
    q->setText(QStringLiteral("bz"), partyKind());
    q->open();
}

namespace {

// The panel's labels and the grid's name, phone and address titles follow the kind.
void ShowPartyCaptions(MasterParties *tab, bool customer)
{
    const PartyCaptions captions = PartyCaptionsOf(customer);
    tab->Label28->setText(captions.name);
    tab->Label32->setText(captions.phone);
    tab->Label33->setText(captions.address);
    tab->DBGrid5->setColumnTitle(0, captions.name);
    tab->DBGrid5->setColumnTitle(2, captions.phone);
    tab->DBGrid5->setColumnTitle(3, captions.address);
}

} // namespace

void MasterParties::rbkh1Click()
{
    ShowPartyCaptions(this, true);
    RunReportingDbErrors([this] { reopenParties(); });
}

void MasterParties::rbkh2Click()
{
    ShowPartyCaptions(this, false);
    RunReportingDbErrors([this] { reopenParties(); });
}

void MasterParties::Edit18Exit()
{
    if (!Edit18->text().isEmpty())
        Edit21->setText(PinyinInitials(Edit18->text()));
}

void MasterParties::BitBtn21Click()
{
    if (Edit18->text().isEmpty()) {
        ShowMessage(QStringLiteral("客户名称不能为空！"));
        return;
    }
    const Party party{Edit18->text(), Edit22->text(), Edit23->text(), Edit21->text(), partyKind()};
    if (!TypedTextsFit([&] { RefuseUnstorableParty(party); }))
        return;
    // Every party of the kind is listed after a save, whatever the list showed, so the new one
    // is in it.
    const ListedByItsAction listedHere(DemoDM->qkh2);
    const bool saved = RunReportingDbErrors([&] { SaveParty(party); });
    if (!saved)
        return;
    for (QLineEdit *edit : {Edit18, Edit21, Edit22, Edit23})
        edit->clear();
    RunReportingDbErrors([this] { reopenParties(); });
}

void MasterParties::BitBtn22Click()
{
    Query *q = DemoDM->qkh2;
    if (!q->isActive() || q->recordCount() == 0)
        return;
    if (!AskYesNo(QStringLiteral("您确定要删除你选择的这条记录吗？"), QStringLiteral("询问")))
        return;
    // Stored documents keep the party's name as they recorded it.
    // The list follows through the store's notice, on the nearest row.
    RunReportingDbErrors([q] { DeleteParty(q->asInt(QStringLiteral("iid"))); });
}

void MasterParties::BitBtn26Click()
{
    Query *q = DemoDM->qkh2;
    if (q->isActive() && q->recordCount() > 0)
        ExportGridEhToExcel(q, DBGrid5);
}

void MasterParties::BitBtn46Click()
{
    emit importRequested();
}

void MasterParties::BitBtn66Click()
{
    TFormkhcxts prompt(window());
    prompt.Edit1->clear();
    prompt.Edit2->clear();
    if (ExecModal(&prompt) != ModalResult::Yes)
        return;
    RunReportingDbErrors([&] {
        // Both kinds are searched, whatever the panel lists.
        Query *q = DemoDM->qkh2;
        q->close();
        q->clearSql();
        q->addSql(QStringLiteral("select * from x_khmcb where khmc like :khmc    "));
        q->setText(QStringLiteral("khmc"), QLatin1Char('%') + prompt.Edit1->text() + QLatin1Char('%'));
        if (!prompt.Edit2->text().isEmpty()) {
            q->addSql(QStringLiteral("  and khdh like :khdh"));
            q->setText(QStringLiteral("khdh"), prompt.Edit2->text() + QLatin1Char('%'));
        }
        q->addSql(QStringLiteral(" order by iid "));
        q->open();
        if (q->recordCount() == 0)
            ShowMessage(QStringLiteral("没有查询到您需要的记录！"));
    });
}

void MasterParties::BitBtn67Click()
{
    Query *q = DemoDM->qkh2;
    if (!q->isActive() || q->recordCount() == 0)
        return;
    TFormkhxg dialog(window());
    dialog.showKind(q->text(QStringLiteral("bz")));
    dialog.Edit18->setText(q->text(QStringLiteral("khmc")));
    dialog.Edit21->setText(PinyinInitials(q->text(QStringLiteral("khmc"))));
    dialog.Edit22->setText(q->text(QStringLiteral("khdh")));
    dialog.Edit23->setText(q->text(QStringLiteral("khdz")));
    const qint64 iid = q->asInt(QStringLiteral("iid"));
    const QString oldName = q->text(QStringLiteral("khmc"));
    // A party without a name could be neither picked nor told apart, nor could two of one kind
    // with the same name.
    const auto edited = [&dialog] {
        return Party{dialog.Edit18->text(), dialog.Edit22->text(), dialog.Edit23->text(), dialog.Edit21->text(),
                     dialog.kind()};
    };
    dialog.setAcceptCheck([&] {
        const QString name = dialog.Edit18->text();
        if (name.isEmpty()) {
            ShowMessage(QStringLiteral("客户名称不能为空！"));
            dialog.Edit18->setFocus();
            return false;
        }
        if (!TypedTextsFit([&] { RefuseUnstorableParty(edited()); }))
            return false;
        bool taken = false;
        if (!RunReportingDbErrors([&] { taken = PartyNameTaken(name, dialog.kind(), iid); }))
            return false;
        if (taken) {
            ShowMessage(PartyNameTakenMessage(name, dialog.kind()));
            dialog.Edit18->setFocus();
        }
        return !taken;
    });
    const bool confirmed = ExecModal(&dialog) == ModalResult::Yes;
    // The list runs again as it was asked for, from its first row, once: not also on the notice.
    const ListedByItsAction listedHere(q);
    RunReportingDbErrors([&] {
        if (confirmed)
            EditParty(iid, edited(), oldName);
        q->open();
    });
}

void MasterParties::BitBtn68Click()
{
    RunReportingDbErrors([this] { reopenParties(); });
}
