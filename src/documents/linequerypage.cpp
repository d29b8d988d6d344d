#include "documents/linequerypage.h"

#include "platform/dbgrid.h"
#include "platform/fieldgrid.h"
#include "platform/panelstatusbar.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QGroupBox *BuildLineQueryPage(QWidget *page, const LineQueryControls &c, DbGrid *grid,
                              PanelStatusBar *totals)
{
    QGroupBox *filters = NewGroup(QStringLiteral("GroupBoxFilters"), QStringLiteral("查询条件"));
    FieldGrid fields(filters);
    fields.add(c.numberLabel, c.number);
    fields.add(c.partyLabel, c.party);
    fields.add(QStringLiteral("药品名称或规格"), c.goods);
    fields.nextRow();
    fields.add(QStringLiteral("日期从"), c.from);
    fields.add(QStringLiteral("到"), c.to);
    fields.add(c.query);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(filters);
    layout->addWidget(grid, 1);
    layout->addWidget(totals);
    return filters;
}
