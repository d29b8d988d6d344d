#pragma once

#include <QWidget>

class DbGrid;
class QPushButton;
class TDemoDM;

// The money records of the document chosen in the document summary: receipts against an
// outbound document ("应收金额", DBGrid13) and payments against an inbound one ("应付金额",
// DBGrid17), both over qhkmxcx, with the buttons that add, delete and export them. The pages
// are part of the summary's lower page control and are created hidden; nothing shows them.
class TTabDocumentReceipts : public QWidget {
    Q_OBJECT
public:
    explicit TTabDocumentReceipts(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    DbGrid *DBGrid13;
    QPushButton *spSkinButton7; // 新增收款
    QPushButton *spSkinButton8; // 删除收款
    QPushButton *spSkinButton9; // 导出收款

public slots:
    void spSkinButton7Click();
    void spSkinButton8Click();
    void spSkinButton9Click();
    // The receipts of the summary's current header; the summary runs it when this page
    // becomes its current one.
    void listDocumentRecords();
};

class TTabDocumentPayments : public QWidget {
    Q_OBJECT
public:
    explicit TTabDocumentPayments(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    DbGrid *DBGrid17;
    QPushButton *spSkinButton1; // 新增付款
    QPushButton *spSkinButton2; // 删除付款
    QPushButton *spSkinButton3; // 导出付款

public slots:
    void spSkinButton1Click();
    void spSkinButton2Click();
    void spSkinButton3Click();
    void listDocumentRecords();
};
