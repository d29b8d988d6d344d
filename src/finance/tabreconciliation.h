#pragma once

#include <QWidget>

class DbGrid;
class PanelStatusBar;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class TDemoDM;

// The document reconciliation page "单据对帐管理": stored lines of customers or suppliers
// under a filter (DBGridkel over qdzcx), totals in sbdz.
class TTabReconciliation : public QWidget {
    Q_OBJECT
public:
    explicit TTabReconciliation(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    // The title of the party column (column 2 of DBGridkel): "客户名称" or "供应商".
    void setPartyTitle(const QString &title);

    QGroupBox *GroupBox29; // 查询条件
    QLineEdit *ekhmc; // 客户名称
    QLineEdit *edjh; // 单据号
    QLineEdit *erq1; // 日期从
    QLineEdit *erq2; // 到
    QComboBox *cbywy; // 业务员
    QGroupBox *GroupBox32;
    QRadioButton *rbdz1; // 出库单
    QRadioButton *rbdz2; // 入库单
    DbGrid *DBGridkel;
    PanelStatusBar *sbdz;

public slots:
    // The kind switch; they run when their button becomes checked.
    void rbdz1Click();
    void rbdz2Click();
};
