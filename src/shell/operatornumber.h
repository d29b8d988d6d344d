#pragma once

#include <QString>

// Operator numbers are stored and compared without the blanks around them: "001 " typed at the
// login, stored by an older program or entered on the operators' page is the number "001".
// A blank can thus neither make a second super user nor a second operator of one number.
QString OperatorNumber(const QString &typed);
bool IsSuperUserNumber(const QString &number);
// The operator logged in now is the super user.
bool LoggedInAsSuperUser();
