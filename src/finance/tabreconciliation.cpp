#include "finance/tabreconciliation.h"

#include "platform/dbgrid.h"
#include "platform/fieldgrid.h"
#include "platform/panelstatusbar.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const int kPartyColumn = 2;

QList<GridColumn> LineColumns()
{
    const char *const columns[][2] = {
        {"drq", "日期"},       {"djh", "单据号"},     {"khmc", "购买单位"},  {"khdh", "电话"},
        {"khdz", "地址"},      {"spmc", "商品名称"},  {"xhgg", "规格"},      {"dw", "单位"},
        {"scrq", "生产日期"},  {"yxrq", "有效日期"},  {"sccj", "生产厂家"},  {"jx", "剂型"},
        {"ylk", "储运方式"},   {"djlx", "单据类型"},  {"ywy", "业务员"},     {"sl", "数量"},
        {"dj", "单价"},        {"je", "金额"},        {"jsr", "开票员"},     {"ph", "批号"},
        {"zl", "批准文号"},    {"sgdh", "手工单号"},
    };
    QList<GridColumn> list;
    for (const auto &c : columns) {
        GridColumn column;
        column.field = QString::fromLatin1(c[0]);
        column.title = QString::fromUtf8(c[1]);
        list << column;
    }
    return list;
}
} // namespace

TTabReconciliation::TTabReconciliation(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet18"));

    GroupBox29 = NewGroup(QStringLiteral("GroupBox29"), QStringLiteral("查询条件"));
    ekhmc = NewEdit(QStringLiteral("ekhmc"));
    edjh = NewEdit(QStringLiteral("edjh"));
    erq1 = NewEdit(QStringLiteral("erq1"));
    erq2 = NewEdit(QStringLiteral("erq2"));
    cbywy = NewCombo(QStringLiteral("cbywy"));
    cbywy->setMaxVisibleItems(30);
    GroupBox32 = NewGroup(QStringLiteral("GroupBox32"), QString());
    rbdz1 = NewRadio(QStringLiteral("rbdz1"), QStringLiteral("出库单"), true);
    rbdz2 = NewRadio(QStringLiteral("rbdz2"), QStringLiteral("入库单"));
    auto *kinds = new QHBoxLayout(GroupBox32);
    kinds->addWidget(rbdz1);
    kinds->addWidget(rbdz2);
    FieldGrid fields(GroupBox29);
    fields.add(QStringLiteral("客户名称"), ekhmc);
    fields.add(QStringLiteral("单据号"), edjh);
    fields.add(QStringLiteral("日期从"), erq1);
    fields.add(QStringLiteral("到"), erq2);
    fields.nextRow();
    fields.add(QStringLiteral("业务员"), cbywy);
    fields.add(GroupBox32, 2);

    DBGridkel = new DbGrid(DbGrid::Kind::Sortable);
    DBGridkel->setObjectName(QStringLiteral("DBGridkel"));
    DBGridkel->setColumns(LineColumns());
    sbdz = new PanelStatusBar(QStringLiteral("sbdz"),
                              {QStringLiteral("总数量"), QString(), QStringLiteral("总金额"), QString()}, 200);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox29);
    layout->addWidget(DBGridkel, 1);
    layout->addWidget(sbdz);

    connect(rbdz1, &QRadioButton::toggled, this, [this](bool on) { if (on) rbdz1Click(); });
    connect(rbdz2, &QRadioButton::toggled, this, [this](bool on) { if (on) rbdz2Click(); });
}

void TTabReconciliation::bindDataSources(TDemoDM *dm)
{
    DBGridkel->setDataSource(dm->qdzcx_s);
}

void TTabReconciliation::setPartyTitle(const QString &title)
{
    DBGridkel->setColumnTitle(kPartyColumn, title);
}

void TTabReconciliation::rbdz1Click() {}

void TTabReconciliation::rbdz2Click() {}
