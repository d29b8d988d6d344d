#pragma once

#include <QString>

class DbGrid;
class PanelStatusBar;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The common frame of the two line query pages: filters above, the lines below, totals at
// the foot. Both pages hand in their own controls, named as their page names them.
struct LineQueryControls {
    QLineEdit *number;
    QString numberLabel;
    QLineEdit *party;
    QString partyLabel;
    QLineEdit *goods;
    QLineEdit *from;
    QLineEdit *to;
    QPushButton *query;
};

QGroupBox *BuildLineQueryPage(QWidget *page, const LineQueryControls &controls, DbGrid *grid,
                              PanelStatusBar *totals);
