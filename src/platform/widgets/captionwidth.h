#pragma once

class QWidget;

// Makes a window at least as wide as its title bar needs: the caption followed by the
// program's name (as the window manager shows it, in a bold face), the window icon and the
// title-bar buttons. Windows sized to their contents are otherwise often narrower than a
// caption of a few Chinese characters, which the title bar then cuts ("登录密码… ").
void FitCaption(QWidget *window);
