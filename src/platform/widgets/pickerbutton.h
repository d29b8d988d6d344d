#pragma once

#include <QPushButton>

class QLineEdit;

// The ">>>" button beside an edit: shown while the edit has the focus, hidden when the focus
// leaves unless it moves onto the button itself. A click on it runs the picker.
class PickerButton : public QPushButton {
    Q_OBJECT
public:
    // Places the button at the right end of the edit (same parent, same height).
    PickerButton(QLineEdit *edit, const QString &objectName);
    QLineEdit *edit() const { return m_edit; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_edit;
};
