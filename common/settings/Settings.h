#pragma once

#include "Keys.h"

#include <QList>
#include <QString>
#include <functional>

// The per-user settings store: text values addressed by application, section and key (a key of Keys.h
// holds all three), one INI file per application under the user's config folder, written atomically and
// readable only by the user.
//
// A file that cannot be read (unreadable, not UTF-8, raw control bytes, a section header with bytes
// glued in front of it) is never written over: at the first access it is renamed aside as
// "<name>.ini.danificado-AAAAMMDD-hhmmss", the reporter is told, and the store goes on with defaults.
namespace Settings {

// A value for the several-values save, addressed by its key.
struct Value
{
    Keys::Key key;
    QString text;
};

QString folder();
// The INI file of one application, or the one a key lives in.
QString file(Keys::App app);
QString file(const Keys::Key &key);

// The saved text, or the key's default while nothing was saved.
QString get(const Keys::Key &key);
// The same with a screen's own text for "nothing saved" (a saved empty text still reads as empty).
QString get(const Keys::Key &key, const QString &absent);
// False when the file could not be written; then nothing of the change is kept, not even in memory.
bool save(const Keys::Key &key, const QString &text);
// Several values of one application file in one write: all of them or none. Values of two files are
// refused, as no single write could keep them together.
bool save(const QList<Value> &values);
bool remove(const Keys::Key &key);

// A switch or count as the programs read it: the leading number of the text (or of the default).
double number(const Keys::Key &key);

// Where the store tells what happened to a damaged file (a Portuguese text for the user).
// Without one, it goes to the debug output.
void setReporter(std::function<void(const QString &)> reporter);

} // namespace Settings

// The activity log: an append-only file beside the settings (ferlano.log), to which every register
// and dialog appends a line "dd/mm/yyyy hh:mm:ss" + message, each line preceded by CR LF. Each line
// is one write in append mode, so lines of two programs appending at once never mix or get lost, and
// an append costs the same at any size. A log that an older version kept in the INI ("log" / "log")
// is moved to the file, ahead of any new line, at the first use.
namespace ActivityLog {

QString path();
bool append(const QString &message);
QString text();

} // namespace ActivityLog
