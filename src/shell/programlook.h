#pragma once

class QApplication;

// Before the application object exists: the process's locale variables name Chinese (China),
// whatever the desktop's language, so what Qt takes from the system locale (the dates and
// names in the file dialogs) is Chinese as well.
void SetProgramLocaleEnvironment();
// The program's own locale, Chinese (China), whatever the system's language: date pickers,
// month and day names and the standard dialogs speak Chinese.
void SetProgramLocale();
// Qt's own texts in Chinese (standard buttons read 是/否/确定/取消, file dialogs 文件夹 …),
// with the few file-type names Qt's translation lacks.
// False when the translation is not installed.
bool LoadChineseQtTexts(QApplication &app);
// The look of the program: the locale and Qt's texts above, the program's style and a CJK
// serif font for every window.
void ApplyProgramLook(QApplication &app);
