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
            [this](const QStringList &numbers) { ReplaceItems(ComboBox14, numbers); });
    connect(&Notices(), &PageNotices::conditionsChanged, this,
            [this](const QStringList &conditions) { ReplaceItems(ComboBox12, conditions); });
    setObjectName(QStringLiteral("TabSheet24"));
    buildHeader();
    buildLine();
    buildLines();

    sb1r = new PanelStatusBar(QStringLiteral("sb1r"),
                              {QStringLiteral("总数量"), QString(), QStringLiteral("总入库金额"), QString()}, 160);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox14);
    layout->addWidget(GroupBox39);
    layout->addWidget(GroupBox40, 1);
    layout->addWidget(sb1r);

    connectHandlers();
    connectDocumentEditing();
}

void TTabInboundEntry::buildHeader()
{
    GroupBox14 = NewGroup(QStringLiteral("GroupBox14"), QString());
    Edit81 = NewEdit(QStringLiteral("Edit81"));
    Edit82 = NewEdit(QStringLiteral("Edit82"));
    Edit82->setReadOnly(true);
    Edit83 = NewEdit(QStringLiteral("Edit83"));
    Edit84 = NewEdit(QStringLiteral("Edit84"));
    Edit85 = NewEdit(QStringLiteral("Edit85"));
    Edit85->setMaxLength(254);
    Edit86 = NewEdit(QStringLiteral("Edit86"));
    ComboBox10 = NewCombo(QStringLiteral("ComboBox10"));
    ComboBox11 = NewCombo(QStringLiteral("ComboBox11"));
    ComboBox12 = NewCombo(QStringLiteral("ComboBox12"));
    for (QComboBox *combo : {ComboBox10, ComboBox11, ComboBox12})
        combo->setMaxVisibleItems(10);
    Edit88 = NewEdit(QStringLiteral("Edit88"));

    FieldGrid header(GroupBox14);
    header.add(QStringLiteral("填单日期"), Edit81);
    header.add(QStringLiteral("自动入库单号"), Edit82);
    header.add(QStringLiteral("供应商名称"), Edit83);
    header.add(QStringLiteral("电话"), Edit84);
    header.nextRow();
    header.add(QStringLiteral("地址"), Edit85);
    header.add(QStringLiteral("备注"), Edit86);
    header.add(QStringLiteral("手工单号"), Edit88);
    header.nextRow();
    header.add(QStringLiteral("经手人"), ComboBox10);
    header.add(QStringLiteral("业务员"), ComboBox11);
    header.add(QStringLiteral("存运条件"), ComboBox12);

    BitBtn79 = new PickerButton(Edit81, QStringLiteral("BitBtn79"));
    BitBtn80 = new PickerButton(Edit83, QStringLiteral("BitBtn80"));
}

void TTabInboundEntry::buildLine()
{
    GroupBox39 = NewGroup(QStringLiteral("GroupBox39"), QStringLiteral("输入一行商品记录(可输商品名称拼音助记符)"));
    Edit105 = NewEdit(QStringLiteral("Edit105"));
    Edit87 = NewEdit(QStringLiteral("Edit87"));
    Edit89 = NewEdit(QStringLiteral("Edit89"));
    ComboBox13 = NewCombo(QStringLiteral("ComboBox13"));
    ComboBox13->setMaxVisibleItems(16);
    Edit90 = NewEdit(QStringLiteral("Edit90"));
    Edit91 = NewEdit(QStringLiteral("Edit91"));
    Edit92 = NewEdit(QStringLiteral("Edit92"));
    // Price, quantity and amount read "0" from the start, so emptying them brings the "0" back.
    for (QLineEdit *edit : {Edit90, Edit91, Edit92})
        edit->setText(QStringLiteral("0"));
    Edit93 = NewEdit(QStringLiteral("Edit93"));
    Edit94 = NewEdit(QStringLiteral("Edit94"));
    Edit95 = NewEdit(QStringLiteral("Edit95"));
    Edit97 = NewEdit(QStringLiteral("Edit97"));
    Edit96 = NewEdit(QStringLiteral("Edit96"));
    ComboBox14 = NewCombo(QStringLiteral("ComboBox14"));
    ComboBox14->setMaxVisibleItems(20);
    BitBtn82 = NewButton(QStringLiteral("BitBtn82"), QStringLiteral("输入完一行确定"));
    BitBtn81 = NewButton(QStringLiteral("BitBtn81"), QStringLiteral("重填一行"));
    BitBtn107 = NewButton(QStringLiteral("BitBtn107"), QStringLiteral("删除一行"));
    BitBtn106 = NewButton(QStringLiteral("BitBtn106"), QStringLiteral("修改"));
    BitBtn106->hide();
    comjer = NewButton(QStringLiteral("comjer"), QString());
    comjer->hide();

    FieldGrid line(GroupBox39);
    line.add(QStringLiteral("条形码"), Edit105);
    line.add(QStringLiteral("药品规格"), Edit87);
    line.add(QStringLiteral("药品名称"), Edit89);
    line.add(QStringLiteral("单位"), ComboBox13);
    line.nextRow();
    line.add(QStringLiteral("单价"), Edit90);
    line.add(QStringLiteral("数量"), Edit91);
    line.add(QStringLiteral("金额"), Edit92);
    line.add(QStringLiteral("生产厂家"), Edit93);
    line.add(QStringLiteral("剂型"), Edit94);
    line.nextRow();
    line.add(QStringLiteral("批号"), Edit95);
    line.add(QStringLiteral("生产日期"), Edit97);
    line.add(QStringLiteral("有效日期"), Edit96);
    line.add(QStringLiteral("批准文号"), ComboBox14);
    line.nextRow();
    line.add(BitBtn82, 2);
    line.add(BitBtn81, 2);
    line.add(BitBtn107, 2);
    line.add(BitBtn106);
    line.add(comjer);

    BitBtn83 = new PickerButton(Edit105, QStringLiteral("BitBtn83"));
    BitBtn108 = new PickerButton(Edit93, QStringLiteral("BitBtn108"));
    BitBtn110 = new PickerButton(Edit97, QStringLiteral("BitBtn110"));
    BitBtn109 = new PickerButton(Edit96, QStringLiteral("BitBtn109"));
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
    connect(BitBtn80, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn80Click);
    connect(BitBtn83, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn83Click);
    connect(BitBtn108, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn108Click);
    connect(comjer, &QPushButton::clicked, this, &TTabInboundEntry::comjerClick);
    connect(BitBtn81, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn81Click);
    connect(BitBtn82, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn82Click);
    connect(BitBtn103, &QPushButton::clicked, this, &TTabInboundEntry::BitBtn103Click);
    // Every change of price or quantity, typed or written by a handler, recomputes the amount.
    connect(Edit90, &QLineEdit::textChanged, this, &TTabInboundEntry::comjerClick);
    connect(Edit91, &QLineEdit::textChanged, this, &TTabInboundEntry::comjerClick);

    ConnectDateButton(BitBtn79, Edit83);
    ConnectDateButton(BitBtn110, Edit96);
    ConnectDateButton(BitBtn109, ComboBox14);

    // The Enter key walks the fields in the order of entry, opening the pickers on the way.
    EnterMovesFocus(Edit81, Edit83);
    OnEnterKey(Edit83, [this] { BitBtn80Click(); });
    EnterMovesFocus(Edit84, Edit85);
    EnterMovesFocus(Edit85, Edit86);
    EnterMovesFocus(Edit86, ComboBox10);
    EnterMovesFocus(ComboBox10, ComboBox11);
    EnterMovesFocus(ComboBox11, ComboBox12);
    EnterMovesFocus(ComboBox12, Edit88);
    EnterMovesFocus(Edit88, Edit87);
    OnEnterKey(Edit105, [this] { BitBtn83Click(); });
    // Enter in the package-size edit searches with the barcode edit's text, as the barcode edit does.
    OnEnterKey(Edit87, [this] { BitBtn83Click(); });
    EnterMovesFocus(Edit89, ComboBox13);
    EnterMovesFocus(ComboBox13, Edit90);
    EnterMovesFocus(Edit90, Edit91);
    EnterMovesFocus(Edit91, Edit92);
    EnterMovesFocus(Edit92, Edit93);
    EnterMovesFocus(Edit93, Edit94);
    EnterMovesFocus(Edit94, Edit95);
    EnterMovesFocus(Edit95, Edit97);
    EnterMovesFocus(Edit97, Edit96);
    EnterMovesFocus(Edit96, ComboBox14);
    EnterMovesFocus(ComboBox14, BitBtn82);
    // A focused button takes Enter as a click, so a line is confirmed without the mouse.
    PressOnEnter(BitBtn82);
}

void TTabInboundEntry::bindDataSources(TDemoDM *dm)
{
    DBGrid21->setDataSource(dm->qsplsb_s);
}

LineControls TTabInboundEntry::lineControls() const
{
    return LineControls{Edit105, Edit87, Edit89, ComboBox13, Edit90, Edit91, Edit92,
                        Edit93, Edit94, Edit95, Edit97, Edit96, ComboBox14};
}
