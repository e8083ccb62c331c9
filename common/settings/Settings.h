#pragma once

#include <QString>

// The per-user settings store: text values addressed by application, section and key, one INI
// file per application under the user's config folder, written atomically and readable only by the user.
namespace Settings {

inline const QString App = QStringLiteral("ferlano");

QString folder();
QString get(const QString &app, const QString &section, const QString &key, const QString &absent = {});
bool save(const QString &app, const QString &section, const QString &key, const QString &text);
bool remove(const QString &app, const QString &section, const QString &key);

// A switch or count as the programs read it: the leading number of the text, 0 when absent.
double number(const QString &app, const QString &section, const QString &key);

} // namespace Settings

// The activity log: one growing value (section "log", key "log") to which every register and
// dialog appends a line "dd/mm/yyyy hh:mm:ss" + message, each line preceded by CR LF.
namespace ActivityLog {

bool append(const QString &message);
QString text();

} // namespace ActivityLog
