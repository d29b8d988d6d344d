#pragma once

#include <QWidget>

class DbGrid;
class PanelStatusBar;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDemoDM;

// The sales entry page "销售出库单登记": the header of the document being entered, its lines
// in the scratch table (DBGrid1 over qsplsb) and the totals in sb1.
class TTabSalesEntry : public QWidget {
    Q_OBJECT
public:
    explicit TTabSalesEntry(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    // Header
    QGroupBox *GroupBox1;
    QLineEdit *Edit1; // 填单日期
    QComboBox *ComboBox5; // 存运条件
    // The hidden document-kind switch: this page enters outbound documents only.
    QGroupBox *GroupBox15;
    QRadioButton *rrb7; // 出库单(销售单)
    QRadioButton *rrb8; // 入库单

    // Line being typed
    QGroupBox *GroupBox2;
    QComboBox *ComboBox6; // 批准文号

    // Lines and document buttons
    QGroupBox *GroupBox3;
    DbGrid *DBGrid1;
    QPushButton *BitBtn9; // 新增一张单据
    PanelStatusBar *sb1;

public slots:
    // New document.
    void BitBtn9Click();
    // The document kind switch; they run when their button becomes checked.
    void rrb7Click();
    void rrb8Click();
};
