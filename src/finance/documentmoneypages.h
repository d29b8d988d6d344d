#pragma once

#include <QWidget>

class DbGrid;
class TDemoDM;

// The money records of the document chosen in the document summary: receipts against an
// outbound document ("应收金额", DBGrid13) and payments against an inbound one ("应付金额",
// DBGrid17), both over qhkmxcx. The pages are part of the summary's lower page control and
// are created hidden; nothing shows them.
class TTabDocumentReceipts : public QWidget {
    Q_OBJECT
public:
    explicit TTabDocumentReceipts(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    DbGrid *DBGrid13;
};

class TTabDocumentPayments : public QWidget {
    Q_OBJECT
public:
    explicit TTabDocumentPayments(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    DbGrid *DBGrid17;
};
