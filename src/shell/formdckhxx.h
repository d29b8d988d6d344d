#pragma once

#include "shell/lookupdialog.h"

// The customer or supplier picker over DemoDM->qdckh. The caller sets PartyLookupMode (true:
// suppliers) and opens qdckh with its own search; the list narrows while the operator types,
// searching names and pinyin initials of the kind PartyLookupMode names.
//
//   PartyLookupMode = false;
//   ... open DemoDM->qdckh ...
//   TFormdckhxx picker(this);
//   if (ExecModal(&picker) == ModalResult::Yes)
//       edit->setText(DemoDM->qdckh->text("khmc"));
class TFormdckhxx : public LookupDialog {
    Q_OBJECT
public:
    explicit TFormdckhxx(QWidget *owner = nullptr);

    QPushButton *BitBtn3; // "查询"

protected:
    void search() override;
};
