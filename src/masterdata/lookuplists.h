#pragma once

#include <QWidget>

class DbGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDemoDM;

// The three lookup lists behind the entry pages' pick lists: manufacturers (DBGrid11 over
// qcj), approval numbers (DBGrid20 over qwj) and storage conditions (DBGrid22 over qcytj).
// Manufacturer names and approval numbers are kept unique; a condition may be entered twice.
// Every change of the approval numbers or the conditions refills the pick lists of both
// entry pages at once.
class TLookupLists : public QWidget {
    Q_OBJECT
public:
    explicit TLookupLists(QWidget *parent = nullptr);
    void bindDataSources(TDemoDM *dm);

    QGroupBox *GroupBox17; // 生产厂家信息设置
    QLabel *Label65;
    QLineEdit *Edit45; // manufacturer name
    QLabel *Label66;
    QLineEdit *Edit50; // its initials
    QPushButton *BitBtn43; // 保存
    QPushButton *BitBtn44; // 删除
    DbGrid *DBGrid11;

    QGroupBox *GroupBox26; // 批准文号设置
    QLabel *Label88;
    QLineEdit *Edit67; // approval number
    QPushButton *BitBtn64; // 保存
    QPushButton *BitBtn65; // 删除
    DbGrid *DBGrid20;

    QGroupBox *GroupBox43; // 存运条件设备
    QLabel *Label141;
    QLineEdit *Edit103; // condition
    QPushButton *BitBtn123; // 保存
    QPushButton *BitBtn124; // 删除
    DbGrid *DBGrid22;

public slots:
    void Edit45Exit(); // a typed name fills in its initials
    void BitBtn43Click(); // save a manufacturer
    void BitBtn44Click(); // delete the current manufacturer
    void BitBtn64Click(); // save an approval number
    void BitBtn65Click(); // delete the current approval number
    void BitBtn123Click(); // save a condition
    void BitBtn124Click(); // delete the current condition, after a question

    // The pick lists of the sales and inbound pages, emptied (a pick included) and filled anew.
    static void ReloadApprovalNumberLists();
    static void ReloadConditionLists();
};
