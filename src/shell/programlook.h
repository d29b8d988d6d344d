#pragma once

class QApplication;

// The program's own locale, Chinese (China), whatever the system's language: date pickers,
// month and day names and the standard dialogs speak Chinese.
void SetProgramLocale();
// Qt's own texts in Chinese (standard buttons read 是/否/确定/取消, file dialogs 文件夹 …).
// False when the translation is not installed.
bool LoadChineseQtTexts(QApplication &app);
// The look of the program: the locale and Qt's texts above, the program's style and a CJK
// serif font for every window.
void ApplyProgramLook(QApplication &app);
