#pragma once

#include "store/moneykind.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

// The dialog in which one income or expense record after another is entered and saved into
// x_hkb. Each record gets the next "HK" number when the dialog is prepared for it (the hidden
// "ini" button); "保存" stores the record, remembers a new summary text, refreshes the finance
// tab's list and prepares the next record; "返回" closes.
class MoneyRecordDialog : public QDialog {
    Q_OBJECT
public:
    MoneyKind kind() const { return m_kind; }

    QLineEdit *edjh;  // the record's number, hidden
    QLineEdit *Edit1; // 摘要
    QPushButton *BitBtn4; // 选择 (summary texts)
    QLineEdit *Edit2; // amount
    QLineEdit *Edit3; // 登记日期
    QPushButton *BitBtn3; // >>> (date)
    QLineEdit *Edit6; // 手工单据号
    QGroupBox *GroupBox1; // the party
    QLineEdit *Edit5; // party name
    QPushButton *BitBtn5; // >>> (party)
    QLineEdit *Edit7; // 联系电话
    QPushButton *BitBtn1; // 保存
    QPushButton *BitBtn2; // 返回
    QPushButton *ini; // hidden: prepares the next record

public slots:
    // A new number, an empty entry dated today. False when no number can be had (the
    // operator has been told why); the number edit is then empty and nothing can be saved.
    bool iniClick();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();

protected:
    MoneyRecordDialog(MoneyKind kind, QWidget *owner);

private:
    void saveRecord(double amount, const QDate &date);
    void rememberSummaryText(const QString &text);

    MoneyKind m_kind;
};
