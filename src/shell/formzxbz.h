#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "在线技术支持": the product title and how to get help with the program.
class TFormzxbz : public QDialog {
    Q_OBJECT
public:
    explicit TFormzxbz(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *Label1; // the product title
    QLabel *Label2; // the support texts
    QPushButton *BitBtn3; // 返回
};
