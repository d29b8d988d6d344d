#include "documents/tabsalesentry.h"

#include "documents/entryline.h"
#include "documents/entrylayout.h"
#include "platform/dbgrid.h"
#include "platform/fieldgrid.h"
#include "platform/keyboard.h"
#include "platform/panelstatusbar.h"
#include "platform/pickerbutton.h"
#include "shell/datamod.h"
#include "shell/datebutton.h"
#include "shell/numerickeys.h"
#include "shell/pagenotices.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TTabSalesEntry::TTabSalesEntry(QWidget *parent) : QWidget(parent)
{
    // The pick lists that the master-data page edits follow its changes.
    connect(&Notices(), &PageNotices::approvalNumbersChanged, this,
            [this](const QStringList &numbers) { ReplaceItems(ComboBox6, numbers); });
    connect(&Notices(), &PageNotices::conditionsChanged, this,
            [this](const QStringList &conditions) { ReplaceItems(ComboBox5, conditions); });
    connect(&Notices(), &PageNotices::operatorsChanged, this,
            [this](const QStringList &names) { ReplaceItems(ComboBox2, names); });
    setObjectName(QStringLiteral("TabSheet1"));
    buildHeader();
    buildLine();
    buildLines();

    sb1 = new PanelStatusBar(QStringLiteral("sb1"),
                             {QStringLiteral("总数量"), QString(), QStringLiteral("总销售金额"), QString()}, 160);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addWidget(GroupBox3, 1);
    layout->addWidget(sb1);

    connectHandlers();
    connectDocumentEditing();
}

void TTabSalesEntry::buildHeader()
{
    GroupBox1 = NewGroup(QStringLiteral("GroupBox1"), QString());
    Edit1 = NewEdit(QStringLiteral("Edit1"));
    Edit2 = NewEdit(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    Edit3 = NewEdit(QStringLiteral("Edit3"));
    Edit4 = NewEdit(QStringLiteral("Edit4"));
    Edit5 = NewEdit(QStringLiteral("Edit5"));
    Edit5->setMaxLength(254);
    Edit51 = NewEdit(QStringLiteral("Edit51"));
    ComboBox2 = NewCombo(QStringLiteral("ComboBox2"));
    ComboBox4 = NewCombo(QStringLiteral("ComboBox4"));
    ComboBox5 = NewCombo(QStringLiteral("ComboBox5"));
    for (QComboBox *combo : {ComboBox2, ComboBox4, ComboBox5})
        combo->setMaxVisibleItems(10);
    Edit74 = NewEdit(QStringLiteral("Edit74"));
    GroupBox15 = NewGroup(QStringLiteral("GroupBox15"), QString());
    rrb7 = NewRadio(QStringLiteral("rrb7"), QStringLiteral("出库单(销售单)"), true);
    rrb8 = NewRadio(QStringLiteral("rrb8"), QStringLiteral("入库单"));
    auto *kinds = new QHBoxLayout(GroupBox15);
    kinds->addWidget(rrb7);
    kinds->addWidget(rrb8);
    GroupBox15->hide();

    FieldGrid header(GroupBox1);
    header.add(QStringLiteral("填单日期"), Edit1);
    header.add(QStringLiteral("自动销售单号"), Edit2);
    Label3 = header.add(QStringLiteral("购买单位"), Edit3, QStringLiteral("Label3"));
    header.add(NewHintLabel(QStringLiteral("(客户有保存的话\n可输拼音助记符)"), false));
    header.add(QStringLiteral("电话"), Edit4);
    header.nextRow();
    header.add(QStringLiteral("地址"), Edit5);
    header.add(QStringLiteral("备注"), Edit51);
    header.add(QStringLiteral("手工单号"), Edit74);
    header.add(GroupBox15);
    header.nextRow();
    header.add(QStringLiteral("经手人"), ComboBox2);
    header.add(QStringLiteral("业务员"), ComboBox4);
    header.add(QStringLiteral("存运条件"), ComboBox5);
    header.nextRow();
    header.add(NewHintLabel(QStringLiteral("提示：输入好内容后直接回车光标自动往后移动，数据录入过一次后自动保存！")), 4);
    header.add(NewHintLabel(QStringLiteral("不用提前录入基础数据,整张单据录入好后，点“保存整张单据”按钮！")), 4);

    // The amount received is kept for the save but never shown.
    Edit57 = NewEdit(QStringLiteral("Edit57"));
    Label75 = NewLabel(QStringLiteral("已收款金额"), Edit57, QStringLiteral("Label75"));
    Edit57->setParent(GroupBox1);
    Label75->setParent(GroupBox1);
    Edit57->hide();
    Label75->hide();

    // The picker buttons stand over the right end of their edits, so they come after the layout.
    BitBtn6 = new PickerButton(Edit1, QStringLiteral("BitBtn6"));
    BitBtn7 = new PickerButton(Edit3, QStringLiteral("BitBtn7"));
}

void TTabSalesEntry::buildLine()
{
    GroupBox2 = NewGroup(QStringLiteral("GroupBox2"), QStringLiteral("输入一行商品记录(可输商品名称拼音助记符)"));
    Edit104 = NewEdit(QStringLiteral("Edit104"));
    Edit6 = NewEdit(QStringLiteral("Edit6"));
    Edit7 = NewEdit(QStringLiteral("Edit7"));
    ComboBox1 = NewCombo(QStringLiteral("ComboBox1"));
    ComboBox1->setMaxVisibleItems(16);
    Edit8 = NewEdit(QStringLiteral("Edit8"));
    Edit9 = NewEdit(QStringLiteral("Edit9"));
    Edit10 = NewEdit(QStringLiteral("Edit10"));
    // Price, quantity and amount read "0" from the start, so emptying them brings the "0" back.
    for (QLineEdit *edit : {Edit8, Edit9, Edit10})
        edit->setText(QStringLiteral("0"));
    Edit32 = NewEdit(QStringLiteral("Edit32"));
    Edit33 = NewEdit(QStringLiteral("Edit33"));
    Edit36 = NewEdit(QStringLiteral("Edit36"));
    Edit73 = NewEdit(QStringLiteral("Edit73"));
    Edit37 = NewEdit(QStringLiteral("Edit37"));
    ComboBox6 = NewCombo(QStringLiteral("ComboBox6"));
    ComboBox6->setMaxVisibleItems(20);
    BitBtn5 = NewButton(QStringLiteral("BitBtn5"), QStringLiteral("输入完一行确定"));
    BitBtn1 = NewButton(QStringLiteral("BitBtn1"), QStringLiteral("重填一行"));
    BitBtn13 = NewButton(QStringLiteral("BitBtn13"), QStringLiteral("删除一行"));
    BitBtn12 = NewButton(QStringLiteral("BitBtn12"), QStringLiteral("修改"));
    BitBtn12->hide();
    comje = NewButton(QStringLiteral("comje"), QString());
    comje->hide();

    FieldGrid line(GroupBox2);
    line.add(QStringLiteral("条形码"), Edit104);
    line.add(NewHintLabel(QStringLiteral("(可直接扫条形码)"), false));
    line.add(QStringLiteral("药品规格"), Edit6);
    line.add(QStringLiteral("药品名称"), Edit7);
    line.add(QStringLiteral("单位"), ComboBox1);
    line.nextRow();
    line.add(QStringLiteral("单价"), Edit8);
    line.add(QStringLiteral("数量"), Edit9);
    line.add(QStringLiteral("金额"), Edit10);
    line.add(QStringLiteral("生产厂家"), Edit32);
    line.add(QStringLiteral("剂型"), Edit33);
    line.nextRow();
    line.add(QStringLiteral("批号"), Edit36);
    line.add(QStringLiteral("生产日期"), Edit73);
    line.add(QStringLiteral("有效日期"), Edit37);
    line.add(QStringLiteral("批准文号"), ComboBox6);
    line.nextRow();
    line.add(BitBtn5, 2);
    line.add(BitBtn1, 2);
    line.add(BitBtn13, 2);
    line.add(BitBtn12);
    line.add(comje);
    line.nextRow();
    line.add(NewHintLabel(QStringLiteral("提示:输入完一行后，点“输入完一行确定”按钮，整张单据录入后点“保存整张单据”按钮！")), 10);
    line.nextRow();
    line.add(NewHintLabel(QStringLiteral("注明：入库和出库商品信息时，商品名称，规格，批号，有效期，批准文号，生产厂家，生产日期　都相同软件才认为是同一个商品，入库时库存自动增加，出库时自动减少！")),
             10);

    BitBtn8 = new PickerButton(Edit104, QStringLiteral("BitBtn8"));
    BitBtn36 = new PickerButton(Edit32, QStringLiteral("BitBtn36"));
    BitBtn71 = new PickerButton(Edit73, QStringLiteral("BitBtn71"));
    BitBtn37 = new PickerButton(Edit37, QStringLiteral("BitBtn37"));
}

void TTabSalesEntry::buildLines()
{
    GroupBox3 = NewGroup(QStringLiteral("GroupBox3"), QStringLiteral("双击下面网格的一行记录可以修改"));
    DBGrid1 = new DbGrid(DbGrid::Kind::Plain);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns(EntryGridColumns(QStringLiteral("销售金额")));
    BitBtn3 = NewButton(QStringLiteral("BitBtn3"), QStringLiteral("打印预览"));
    BitBtn9 = NewButton(QStringLiteral("BitBtn9"), QStringLiteral("新增一张单据"));
    BitBtn2 = NewButton(QStringLiteral("BitBtn2"), QStringLiteral("保存整张单据"));
    BitBtn4 = NewButton(QStringLiteral("BitBtn4"), QStringLiteral("删除整张单据"));
    BitBtn10 = NewButton(QStringLiteral("BitBtn10"), QStringLiteral("前一张单据"));
    BitBtn11 = NewButton(QStringLiteral("BitBtn11"), QStringLiteral("后一张单据"));
    BitBtn31 = NewButton(QStringLiteral("BitBtn31"), QStringLiteral("报表设计"));
    BitBtn76 = NewButton(QStringLiteral("BitBtn76"), QStringLiteral("打印空白表"));
    prt = NewButton(QStringLiteral("prt"), QString());
    btnfh = NewButton(QStringLiteral("btnfh"), QString());
    auto *panel1 = new QVBoxLayout;
    for (QPushButton *button : {BitBtn3, BitBtn9, BitBtn2, BitBtn4, BitBtn10, BitBtn11, BitBtn31, BitBtn76, prt, btnfh})
        panel1->addWidget(button);
    prt->hide();
    btnfh->hide();
    panel1->addStretch(1);
    auto *lines = new QHBoxLayout(GroupBox3);
    lines->addWidget(DBGrid1, 1);
    lines->addLayout(panel1);
}

void TTabSalesEntry::connectHandlers()
{
    connectPrintHandlers();
    connect(BitBtn9, &QPushButton::clicked, this, &TTabSalesEntry::BitBtn9Click);
    // Checking a kind from code runs its handler as a click does.
    connect(rrb7, &QRadioButton::toggled, this, [this](bool on) { if (on) rrb7Click(); });
    connect(rrb8, &QRadioButton::toggled, this, [this](bool on) { if (on) rrb8Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, &TTabSalesEntry::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TTabSalesEntry::BitBtn8Click);
    connect(BitBtn36, &QPushButton::clicked, this, &TTabSalesEntry::BitBtn36Click);
    connect(comje, &QPushButton::clicked, this, &TTabSalesEntry::comjeClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TTabSalesEntry::BitBtn1Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TTabSalesEntry::BitBtn5Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TTabSalesEntry::BitBtn2Click);
    // Every change of price or quantity, typed or written by a handler, recomputes the amount.
    connect(Edit8, &QLineEdit::textChanged, this, &TTabSalesEntry::comjeClick);
    connect(Edit9, &QLineEdit::textChanged, this, &TTabSalesEntry::comjeClick);

    ConnectDateButton(BitBtn6, Edit3);
    ConnectDateButton(BitBtn71, ComboBox6);
    ConnectDateButton(BitBtn37, ComboBox6);

    for (QLineEdit *edit : {Edit8, Edit9, Edit57})
        InstallNumericKeyFilter(edit);

    // The Enter key walks the fields in the order of entry, opening the pickers on the way.
    EnterMovesFocus(Edit1, Edit3);
    OnEnterKey(Edit3, [this] {
        BitBtn7Click();
        Edit4->setFocus(Qt::TabFocusReason);
    });
    EnterMovesFocus(Edit4, Edit5);
    EnterMovesFocus(Edit5, Edit51);
    EnterMovesFocus(Edit51, ComboBox2);
    EnterMovesFocus(ComboBox2, ComboBox4);
    EnterMovesFocus(ComboBox4, ComboBox5);
    EnterMovesFocus(ComboBox5, Edit104);
    EnterMovesFocus(Edit57, Edit6);
    OnEnterKey(Edit104, [this] { BitBtn8Click(); });
    EnterMovesFocus(Edit6, Edit7);
    EnterMovesFocus(Edit7, ComboBox1);
    EnterMovesFocus(ComboBox1, Edit8);
    EnterMovesFocus(Edit8, Edit9);
    EnterMovesFocus(Edit9, Edit10);
    EnterMovesFocus(Edit10, Edit32);
    OnEnterKey(Edit32, [this] {
        BitBtn36Click();
        Edit33->setFocus(Qt::TabFocusReason);
    });
    EnterMovesFocus(Edit33, Edit36);
    EnterMovesFocus(Edit36, Edit37);
    EnterMovesFocus(Edit73, Edit37);
    EnterMovesFocus(Edit37, ComboBox6);
    EnterMovesFocus(ComboBox6, BitBtn5);
    // A focused button takes Enter as a click, so a line is confirmed without the mouse.
    PressOnEnter(BitBtn5);
}

void TTabSalesEntry::bindDataSources(TDemoDM *dm)
{
    DBGrid1->setDataSource(dm->qsplsb_s);
}

LineControls TTabSalesEntry::lineControls() const
{
    return LineControls{Edit104, Edit6, Edit7, ComboBox1, Edit8, Edit9, Edit10,
                        Edit32, Edit33, Edit36, Edit73, Edit37, ComboBox6};
}
