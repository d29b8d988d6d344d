#include "documents/tabinboundentry.h"

#include "documents/entryline.h"
#include "documents/entrylayout.h"
#include "platform/dbgrid.h"
#include "platform/fieldgrid.h"
#include "platform/keyboard.h"
#include "platform/panelstatusbar.h"
#include "platform/pickerbutton.h"
#include "shell/datamod.h"
#include "shell/datebutton.h"
#include "shell/pagenotices.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TTabInboundEntry::TTabInboundEntry(QWidget *parent) : QWidget(parent)
{
    // The pick lists that the master-data page edits follow its changes.
    connect(&Notices(), &PageNotices::approvalNumbersChanged, this,
            [this](const QStringList &numbers) { ReplaceItems(line.approval, numbers); });
    connect(&Notices(), &PageNotices::conditionsChanged, this,
            [this](const QStringList &conditions) { ReplaceItems(header.storage, conditions); });
    setObjectName(QStringLiteral("TabSheet24"));
    buildHeader();
    buildLine();
    buildLines();

    sb1r = new PanelStatusBar(QStringLiteral("sb1r"),
                              {QStringLiteral("总数量"), QString(), QStringLiteral("总入库金额"), QString()}, 160);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header.group);
    layout->addWidget(line.group);
    layout->addWidget(GroupBox40, 1);
    layout->addWidget(sb1r);

    connectHandlers();
    connectDocumentEditing();
}

void TTabInboundEntry::buildHeader()
{
    header = NewEntryHeader({
        .group = QStringLiteral("GroupBox14"),
        .date = QStringLiteral("Edit81"),
        .datePicker = QStringLiteral("BitBtn79"),
        .number = QStringLiteral("Edit82"),
        .party = QStringLiteral("Edit83"),
        .partyPicker = QStringLiteral("BitBtn80"),
        .phone = QStringLiteral("Edit84"),
        .address = QStringLiteral("Edit85"),
        .remark = QStringLiteral("Edit86"),
        .handler = QStringLiteral("ComboBox10"),
        .salesman = QStringLiteral("ComboBox11"),
        .storage = QStringLiteral("ComboBox12"),
        .manualNo = QStringLiteral("Edit88"),
        .numberLabel = QStringLiteral("自动入库单号"),
        .partyLabel = QStringLiteral("供应商名称"),
    });
}

void TTabInboundEntry::buildLine()
{
    line = NewEntryLine({
        .group = QStringLiteral("GroupBox39"),
        .barcode = QStringLiteral("Edit105"),
        .barcodePicker = QStringLiteral("BitBtn83"),
        .spec = QStringLiteral("Edit87"),
        .name = QStringLiteral("Edit89"),
        .unit = QStringLiteral("ComboBox13"),
        .price = QStringLiteral("Edit90"),
        .quantity = QStringLiteral("Edit91"),
        .amount = QStringLiteral("Edit92"),
        .maker = QStringLiteral("Edit93"),
        .makerPicker = QStringLiteral("BitBtn108"),
        .form = QStringLiteral("Edit94"),
        .batch = QStringLiteral("Edit95"),
        .made = QStringLiteral("Edit97"),
        .madePicker = QStringLiteral("BitBtn110"),
        .expiry = QStringLiteral("Edit96"),
        .expiryPicker = QStringLiteral("BitBtn109"),
        .approval = QStringLiteral("ComboBox14"),
        .confirm = QStringLiteral("BitBtn82"),
        .reset = QStringLiteral("BitBtn81"),
        .remove = QStringLiteral("BitBtn107"),
        .modify = QStringLiteral("BitBtn106"),
        .compute = QStringLiteral("comjer"),
    });
}

void TTabInboundEntry::buildLines()
{
    GroupBox40 = NewGroup(QStringLiteral("GroupBox40"), QStringLiteral("双击下面网格的一行记录可以修改"));
    DBGrid21 = new DbGrid(DbGrid::Kind::Plain);
    DBGrid21->setObjectName(QStringLiteral("DBGrid21"));
    DBGrid21->setColumns(EntryGridColumns(QStringLiteral("入库金额")));
    BitBtn111 = NewButton(QStringLiteral("BitBtn111"), QStringLiteral("打印预览"));
    BitBtn113 = NewButton(QStringLiteral("BitBtn113"), QStringLiteral("新增一张单据"));
    BitBtn103 = NewButton(QStringLiteral("BitBtn103"), QStringLiteral("保存整张单据"));
    BitBtn112 = NewButton(QStringLiteral("BitBtn112"), QStringLiteral("删除整张单据"));
    BitBtn114 = NewButton(QStringLiteral("BitBtn114"), QStringLiteral("前一张单据"));
    BitBtn115 = NewButton(QStringLiteral("BitBtn115"), QStringLiteral("后一张单据"));
    BitBtn116 = NewButton(QStringLiteral("BitBtn116"), QStringLiteral("报表设计"));
    prtr = NewButton(QStringLiteral("prtr"), QString());
    btnfhr = NewButton(QStringLiteral("btnfhr"), QString());
    auto *panel6 = new QVBoxLayout;
    for (QPushButton *button : {BitBtn111, BitBtn113, BitBtn103, BitBtn112, BitBtn114, BitBtn115, BitBtn116, prtr, btnfhr})
        panel6->addWidget(button);
    prtr->hide();
    btnfhr->hide();
    panel6->addStretch(1);
    auto *lines = new QHBoxLayout(GroupBox40);
    lines->addWidget(DBGrid21, 1);
    lines->addLayout(panel6);
}

void TTabInboundEntry::connectHandlers()
{
    connectPrintHandlers();
    connect(BitBtn113, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn113Click);
    connect(header.partyPicker, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn80Click);
    connect(line.barcodePicker, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn83Click);
    connect(line.makerPicker, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn108Click);
    connect(line.compute, &QPushButton::clicked, this, &TTabInboundEntry::comjerClick);
    connect(line.reset, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn81Click);
    connect(line.confirm, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn82Click);
    connect(BitBtn103, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn103Click);
    // Every change of price or quantity, typed or written by a handler, recomputes the amount.
    connect(line.price, &QLineEdit::textChanged, this, &TTabInboundEntry::comjerClick);
    connect(line.quantity, &QLineEdit::textChanged, this, &TTabInboundEntry::comjerClick);

    ConnectDateButton(header.datePicker, header.party);
    ConnectDateButton(line.madePicker, line.expiry);
    ConnectDateButton(line.expiryPicker, line.approval);

    // The Enter key walks the fields in the order of entry, opening the pickers on the way.
    EnterMovesFocus(header.date, header.party);
    OnEnterKey(header.party, [this] { BitBtn80Click(); });
    EnterMovesFocus(header.phone, header.address);
    EnterMovesFocus(header.address, header.remark);
    EnterMovesFocus(header.remark, header.handler);
    EnterMovesFocus(header.handler, header.salesman);
    EnterMovesFocus(header.salesman, header.storage);
    EnterMovesFocus(header.storage, header.manualNo);
    EnterMovesFocus(header.manualNo, line.spec);
    OnEnterKey(line.barcode, [this] { BitBtn83Click(); });
    // Enter in the package-size edit searches with the barcode edit's text, as the barcode edit does.
    OnEnterKey(line.spec, [this] { BitBtn83Click(); });
    EnterMovesFocus(line.name, line.unit);
    EnterMovesFocus(line.unit, line.price);
    EnterMovesFocus(line.price, line.quantity);
    EnterMovesFocus(line.quantity, line.amount);
    EnterMovesFocus(line.amount, line.maker);
    EnterMovesFocus(line.maker, line.form);
    EnterMovesFocus(line.form, line.batch);
    EnterMovesFocus(line.batch, line.made);
    EnterMovesFocus(line.made, line.expiry);
    EnterMovesFocus(line.expiry, line.approval);
    EnterMovesFocus(line.approval, line.confirm);
    // A focused button takes Enter as a click, so a line is confirmed without the mouse.
    PressOnEnter(line.confirm);
}

void TTabInboundEntry::bindDataSources(TDemoDM *dm)
{
    DBGrid21->setDataSource(dm->qsplsb_s);
}
