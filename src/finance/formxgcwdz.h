#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "修改记录": the amounts and note of one saved statement line, filled and read by the caller.
// "确定" closes with ModalResult::Yes, "取消" with ModalResult::No.
class TFormxgcwdz : public QDialog {
    Q_OBJECT
public:
    explicit TFormxgcwdz(QWidget *owner = nullptr);

    QLineEdit *Edit1; // 销售金额
    QLineEdit *Edit2; // 已付款金额
    QLineEdit *Edit3; // 余额（欠款）
    QLineEdit *Edit4; // 备注说明
    QPushButton *BitBtn1; // 确定
    QPushButton *BitBtn2; // 取消

protected:
    void showEvent(QShowEvent *event) override;
};

// The dialog while a statement window shows it, else null.
extern TFormxgcwdz *Formxgcwdz;
