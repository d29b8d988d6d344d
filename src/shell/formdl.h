#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The login dialog: opens the database and establishes who is working. It lives for the
// whole run and is shown once, by the main window's start-up.
class TFormdl : public QDialog {
    Q_OBJECT
public:
    explicit TFormdl(QWidget *parent = nullptr);

    // Opens the database and fills the number list. After "data error" it returns false and
    // the dialog must not be shown: the program ends.
    bool FormShow();
    // FormShow, then the dialog modally (through the modal seam). Afterwards LoginSucceeded
    // tells whether someone logged in.
    void ShowLogin();

    QLabel *Label1;
    QComboBox *ComboBox1; // operator number, typed or picked
    QLabel *Label2;
    QLineEdit *Edit1; // password
    QPushButton *BitBtn1; // 确定
    QPushButton *BitBtn2; // 退出
    QLabel *Label3; // hint: the super user's number and where its password is documented

public slots:
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    // Escape does not leave: the exit button is the only other way out.
    void keyPressEvent(QKeyEvent *event) override;
};

extern TFormdl *Formdl;
