#include "documents/linequerypage.h"

#include "masterdata/reportcolumn.h"
#include "platform/dbgrid.h"
#include "platform/fieldgrid.h"
#include "platform/panelstatusbar.h"
#include "platform/pickerbutton.h"
#include "shell/datebutton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QGroupBox *BuildLineQueryPage(QWidget *page, const LineQueryControls &c, DbGrid *grid,
                              PanelStatusBar *totals)
{
    QGroupBox *filters = NewGroup(QStringLiteral("GroupBoxFilters"), QStringLiteral("查询条件"));
    FieldGrid fields(filters);
    fields.add(c.numberLabel, c.number);
    fields.add(c.partyLabel, c.party);
    fields.add(QStringLiteral("药品名称或规格"), c.goods);
    if (c.salesman)
        fields.add(QStringLiteral("发货人"), c.salesman);
    fields.nextRow();
    fields.add(QStringLiteral("日期从"), c.from);
    fields.add(QStringLiteral("到"), c.to);
    fields.add(c.query);
    int column = 6;
    for (QPushButton *button : {c.edit, c.exportButton, c.importButton}) {
        if (button)
            fields.layout()->addWidget(button, 1, column++);
    }
    fields.layout()->setColumnStretch(column, 1);
    for (QLineEdit *edit : {c.party, c.goods})
        edit->setToolTip(QStringLiteral("可输入名称拼音助记符"));

    auto *order = NewGroup(QStringLiteral("GroupBoxOrder"), QStringLiteral("排序条件"));
    auto *orderLayout = new QGridLayout(order);
    for (int i = 0; i < c.sortOrder.size(); ++i)
        orderLayout->addWidget(c.sortOrder.at(i), i / 2, i % 2);

    auto *top = new QHBoxLayout;
    top->addWidget(filters, 1);
    if (!c.sortOrder.isEmpty())
        top->addWidget(order);
    else
        delete order;
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addWidget(totals);
    return filters;
}

QList<QRadioButton *> NewSortRadios(const QStringList &names)
{
    const QStringList captions{QStringLiteral("按名称和规格"), QStringLiteral("按有效期"), QStringLiteral("按批号"),
                               QStringLiteral("按单据号")};
    QList<QRadioButton *> radios;
    for (int i = 0; i < captions.size(); ++i)
        radios << NewRadio(names.value(i), captions.at(i), i == captions.size() - 1);
    return radios;
}

QList<GridColumn> LineQueryColumns(const QString &partyTitle, const QString &amountTitle, const QString &numberTitle)
{
    QList<GridColumn> columns{
        ReportColumn("drq", "日期", 80),        ReportColumn("khmc", "", 150),
        ReportColumn("khdh", "电话", 90),       ReportColumn("khdz", "地址", 120),
        ReportColumn("spbh", "条形码", 100),    ReportColumn("spmc", "商品名称", 130),
        ReportColumn("xhgg", "规格", 90),       ReportColumn("dw", "单位", 40),
        ReportColumn("sl", "数量", 60),         ReportColumn("dj", "单价", 60),
        ReportColumn("je", "", 80),             ReportColumn("jx", "剂型", 50),
        ReportColumn("ph", "批号", 70),         ReportColumn("zl", "批准文号", 110),
        ReportColumn("scrq", "生产日期", 80),   ReportColumn("yxrq", "有效日期", 80),
        ReportColumn("sccj", "生产厂家", 120),  ReportColumn("ylk", "储运方式", 60),
        ReportColumn("ywy", "业务员", 60),      ReportColumn("jsr", "经手人", 60),
        ReportColumn("sgdh", "手工单号", 110),  ReportColumn("djlx", "单据类型", 60),
        ReportColumn("djh", "", 120)};
    columns[1].title = partyTitle;
    columns[10].title = amountTitle;
    columns[22].title = numberTitle;
    return columns;
}

PickerButton *NewFilterPicker(QLineEdit *edit, const QString &name, const std::function<void()> &pick)
{
    auto *button = new PickerButton(edit, name);
    QObject::connect(button, &QPushButton::clicked, button, pick);
    return button;
}

PickerButton *NewDateFilterPicker(QLineEdit *edit, const QString &name, QWidget *focusAfter)
{
    auto *button = new PickerButton(edit, name);
    ConnectDateButton(button, focusAfter);
    return button;
}
