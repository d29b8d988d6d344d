/*
 * The find dialog of a grid: a text edit, a check box for searching the current column only, and
 * buttons for finding the next match and for closing. findNext scans the grid's model from the row
 * after the query's current row, wrapping round. On a hit it moves the query's current row, which
 * the grid follows. Matching is done on each cell's shown text.
 */
#include "platform/widgets/gridfinddialog.h"

#include "platform/widgets/dbgrid.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/gridmodel.h"
#include "platform/widgets/messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

GridFindDialog::GridFindDialog(DbGrid *grid) : QDialog(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("GridFindDialog"));
    setWindowTitle(QStringLiteral("查找"));
    auto *label = new QLabel(QStringLiteral("查找内容："), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("FindText"));
    label->setBuddy(m_text);
    m_inColumn = new QCheckBox(QStringLiteral("只在当前列中查找"), this);
    m_inColumn->setObjectName(QStringLiteral("FindInColumn"));
    // Checked from the start, so a search looks in the current column only unless the operator
    // widens it.
    m_inColumn->setChecked(true);
    auto *next = new QPushButton(QStringLiteral("查找下一个"), this);
    next->setObjectName(QStringLiteral("FindNext"));
    // Find next is the default button, so Enter in the text edit runs a search.
    next->setDefault(true);
    auto *close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("FindClose"));
    // Close is kept from becoming the default button when it takes the focus.
    close->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_text, 0, 1);
    layout->addWidget(next, 0, 2);
    layout->addWidget(m_inColumn, 1, 0, 1, 2);
    layout->addWidget(close, 1, 2);

    connect(next, &QPushButton::clicked, this, &GridFindDialog::findNext);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

bool GridFindDialog::findNext()
{
    const QString text = m_text->text().trimmed();
    auto *model = qobject_cast<GridModel *>(m_grid->model());
    Query *query = m_grid->query();
    if (text.isEmpty() || !model || !query)
        return false;
    const int rows = model->rowCount();
    QList<int> columns;
    // With no current cell the search covers every shown column, even when the box is checked.
    const int current = m_grid->currentIndex().isValid() ? m_grid->currentIndex().column() : -1;
    if (m_inColumn->isChecked() && current >= 0) {
        columns << current;
    } else {
        for (int c = 0; c < model->columnCount(); ++c) {
            if (!m_grid->isColumnHidden(c))
                columns << c;
        }
    }
    const int start = query->currentRow();
    for (int step = 1; step <= rows; ++step) {
        // The scan starts one past the current row and wraps: with 5 rows and current row 3, it
        // tries rows 4, 0, 1, 2 and then 3, so the current row is tested last; with no rows the
        // loop never runs.
        const int row = (start + step) % rows;
        for (int c : std::as_const(columns)) {
            // Within a row, columns are tried in grid order, and the first one that matches ends
            // the search.
            if (model->cellText(row, c).contains(text, Qt::CaseInsensitive)) {
                query->setCurrentRow(row);
                return true;
            }
        }
    }
    MessageBox(QStringLiteral("没有找到“%1”。").arg(text), windowTitle(), MsgButtons::Ok,
               MsgIcon::Information);
    return false;
}
