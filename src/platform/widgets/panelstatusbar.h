#pragma once

#include <QFrame>
#include <QList>
#include <QStringList>

class QLabel;

// A status bar of fixed-width text panels at the foot of a page: captions in some panels,
// totals in others. Handlers write the totals as text and read them back as text.
class PanelStatusBar : public QFrame {
    Q_OBJECT
public:
    // One panel per text (empty for a panel that code fills), all of the same width.
    PanelStatusBar(const QString &name, const QStringList &texts, int panelWidth,
                   QWidget *parent = nullptr);

    int panelCount() const { return m_panels.size(); }
    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);
    int panelWidth(int index) const;

private:
    QList<QLabel *> m_panels;
};
