#pragma once

#include <QDialog>
#include <functional>

class QPushButton;

// What the small prompt and edit dialogs of the master-data pages share: their controls above
// "确定" (closes with ModalResult::Yes) and "取消" (ModalResult::No), centred over the window
// it belongs to. Enter moves from field to field and presses "确定" on the last one. A dialog border keeps the size the controls need; a sizeable dialog
// may be resized.
class ConfirmDialog : public QDialog {
    Q_OBJECT
public:
    // Run by "确定" before the dialog closes: false (after the check has told the operator
    // why) keeps the dialog open with what was typed, so bad input is never written.
    void setAcceptCheck(std::function<bool()> check) { m_acceptCheck = std::move(check); }

    QPushButton *BitBtn1; // 确定
    QPushButton *BitBtn2; // 取消

protected:
    enum class Border { Dialog, Sizeable };
    ConfirmDialog(QWidget *owner, const QString &name, const QString &caption, Border border = Border::Dialog);

    // The area above the buttons; a subclass gives it its layout and controls.
    QWidget *contentArea() const { return m_content; }

    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_content;
    std::function<bool()> m_acceptCheck;
    bool m_enterChained = false;
};
