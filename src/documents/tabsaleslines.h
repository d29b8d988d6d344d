#pragma once

#include <QWidget>

class DbGrid;
class PanelStatusBar;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TDemoDM;

// The sales line query "销售单明细查询": stored sales lines by filters (DBGrid2 over qdjcx)
// with their totals in sb2.
class TTabSalesLines : public QWidget {
    Q_OBJECT
public:
    explicit TTabSalesLines(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    QGroupBox *GroupBoxFilters; // 查询条件
    QLineEdit *Edit11; // 销售单号
    QLineEdit *Edit12; // 购买单位
    QLineEdit *Edit13; // 药品名称或规格
    QLineEdit *Edit14; // 日期从
    QLineEdit *Edit15; // 到
    QPushButton *BitBtn14; // 查询
    QPushButton *BitBtn16; // 重打印
    QPushButton *btnfh2; // voucher split of the document of the current line, hidden
    DbGrid *DBGrid2;
    PanelStatusBar *sb2;

public slots:
    // The query. It may throw DbError; the page change ignores it.
    void BitBtn14Click();
    // Reprint of the document of the current line, with the kind of that document.
    void BitBtn16Click();
    void btnfh2Click();
};
