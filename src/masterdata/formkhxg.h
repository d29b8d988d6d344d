#pragma once

#include "masterdata/confirmdialog.h"

class QLabel;
class QLineEdit;
class QRadioButton;

// "信息修改": every column of one party. No code of its own: the party panel fills it, shows it
// and writes the edits back when it closes with ModalResult::Yes.
class TFormkhxg : public ConfirmDialog {
    Q_OBJECT
public:
    explicit TFormkhxg(QWidget *owner = nullptr);

    // The captions of a kind: "客户" gives the customer texts, any other the supplier texts.
    void showKind(const QString &kind);
    // "客户" when rbkh1 is checked, else "供应商".
    QString kind() const;

    QRadioButton *rbkh1; // 客户
    QRadioButton *rbkh2; // 供应商
    QLabel *Label28;
    QLineEdit *Edit18; // name
    QLabel *Label29;
    QLineEdit *Edit21; // initials
    QLabel *Label32;
    QLineEdit *Edit22; // phone
    QLabel *Label33;
    QLineEdit *Edit23; // address
};
