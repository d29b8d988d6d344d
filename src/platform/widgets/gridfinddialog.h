#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class DbGrid;

// The small find dialog of a sortable grid: the text, whether to look in the current column
// only, and "find next", which moves the grid's current row to the next row (after the current
// one, wrapping round) whose shown text contains the text, letter case ignored.
class GridFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit GridFindDialog(DbGrid *grid);

    QLineEdit *textEdit() const { return m_text; }
    QCheckBox *inColumnBox() const { return m_inColumn; }
    // Returns whether a row was found; says so when none was.
    bool findNext();

private:
    DbGrid *m_grid;
    QLineEdit *m_text;
    QCheckBox *m_inColumn;
};
