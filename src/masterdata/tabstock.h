#pragma once

#include <QWidget>

class DbGrid;
class PanelStatusBar;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TDemoDM;

// The stock report "库存报表": stock per goods batch (DBGrid10 over qtj), totals in sbb7.
class TTabStock : public QWidget {
    Q_OBJECT
public:
    explicit TTabStock(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    QGroupBox *GroupBox16; // 查询条件(不输入条件则查询所有数据)
    // Created hidden; they take no part in the report.
    QLineEdit *Edit39; // 日期从
    QLineEdit *Edit40; // 到
    QComboBox *ComboBox7; // 业务员
    QPushButton *BitBtn38; // 查询
    DbGrid *DBGrid10;
    PanelStatusBar *sbb7;

public slots:
    void BitBtn38Click();
};
