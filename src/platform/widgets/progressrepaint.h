#pragma once

#include <QElapsedTimer>

class QProgressBar;

// Shows a long loop's progress on a bar without slowing the loop: the bar is repainted only when
// the percentage it shows changes, and at most about 20 times a second (the start and the end of a
// range always show). Repainting after every row of a 50,000-row loop took longer than the
// loop itself.
class ProgressRepaint {
public:
    explicit ProgressRepaint(QProgressBar *bar) : m_bar(bar) {}

    // True when the bar was repainted.
    bool show(int position, int maximum);

private:
    QProgressBar *m_bar;
    QElapsedTimer m_sinceRepaint;
    int m_maximum = -1;
    int m_percent = -1;
};
