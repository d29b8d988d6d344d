#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The password change for the operator on the current row of the operator grid's query
// (qzg), whoever is logged in. Lives for the whole run.
class TFormmmxg : public QDialog {
    Q_OBJECT
public:
    explicit TFormmmxg(QWidget *parent = nullptr);

    QLineEdit *Edit1; // 原密码
    QLineEdit *Edit2; // 新密码
    QLineEdit *Edit3; // 确认密码
    QPushButton *BitBtn1; // 确定
    QPushButton *BitBtn2; // 返回

public slots:
    void BitBtn1Click();

protected:
    // Every showing starts with empty edits.
    void showEvent(QShowEvent *event) override;
};

extern TFormmmxg *Formmmxg;
