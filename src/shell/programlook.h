#pragma once

class QApplication;

// The look of the program: Qt's own texts in Chinese (standard buttons read 是/否/确定/取消),
// the Fusion style and a CJK serif font for every window.
void ApplyProgramLook(QApplication &app);
