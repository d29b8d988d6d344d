#pragma once

#include <QByteArray>
#include <QString>

// The super user's password when none is given to quintara-initdb.
inline const QString kDefaultAdminPassword = QStringLiteral("quintara");
// The password of the sample operators.
inline const QString kDemoOperatorPassword = QStringLiteral("123");

// Adds a small sample to a new database: operators, parties, lookup lists, goods with stock.
bool AddDemoData(const QString &path, const QByteArray &key, QString *error = nullptr);
