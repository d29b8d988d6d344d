#pragma once

#include <QWidget>

class DbGrid;
class PanelStatusBar;
class QComboBox;
class QGroupBox;
class QPushButton;
class TDemoDM;

// The inbound entry page "入库单登记管理": one purchase document at a time on the same scratch
// table as the sales entry (DBGrid21 over qsplsb), totals in sb1r.
class TTabInboundEntry : public QWidget {
    Q_OBJECT
public:
    explicit TTabInboundEntry(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    QGroupBox *GroupBox14; // header
    QComboBox *ComboBox10; // 经手人
    QComboBox *ComboBox12; // 存运条件
    QGroupBox *GroupBox39; // line being typed
    QComboBox *ComboBox14; // 批准文号
    QGroupBox *GroupBox40;
    DbGrid *DBGrid21;
    QPushButton *BitBtn113; // 新增一张单据
    PanelStatusBar *sb1r;

public slots:
    void BitBtn113Click();
};
