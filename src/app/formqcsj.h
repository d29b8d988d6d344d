#pragma once

#include <QDialog>

class PickerButton;
class QLabel;
class QLineEdit;
class QPushButton;

// "清除数据": deletes the stored documents and money records of a date range. The stock is
// left as it is, so it keeps the effect of the deleted documents.
class TFormqcsj : public QDialog {
    Q_OBJECT
public:
    explicit TFormqcsj(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *Edit1; // from, "YYYY-MM-DD"
    PickerButton *BitBtn3; // ">>>": the calendar for Edit1, then on to Edit2
    QLabel *Label2;
    QLineEdit *Edit2; // to, inclusive
    PickerButton *BitBtn4; // ">>>": the calendar for Edit2
    QPushButton *BitBtn1; // 确定
    QPushButton *BitBtn2; // 取消

    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *event) override;
};
