#pragma once

#include <QWidget>

class DbGrid;
class QGroupBox;
class TDemoDM;

// The three lookup lists behind the entry pages' pick lists: manufacturers (DBGrid11 over
// qcj), approval numbers (DBGrid20 over qwj) and storage conditions (DBGrid22 over qcytj).
class TLookupLists : public QWidget {
    Q_OBJECT
public:
    explicit TLookupLists(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    QGroupBox *GroupBox17; // 生产厂家信息设置
    DbGrid *DBGrid11;
    QGroupBox *GroupBox26; // 批准文号设置
    DbGrid *DBGrid20;
    QGroupBox *GroupBox43; // 存运条件设备
    DbGrid *DBGrid22;
};
