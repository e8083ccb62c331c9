#pragma once

#include <QByteArray>
#include <QString>

// The text of a file a bank or another program wrote, whatever it was saved as.
namespace Encoding {

enum class Name { Utf8, Utf8Bom, Utf16Bom, Windows1252 };

// A byte-order mark says what the text is (UTF-8, UTF-16); otherwise valid UTF-8 is UTF-8, and anything
// else is Windows-1252, which covers Latin-1 as Brazilian banks and spreadsheets save it. The mark itself
// is not part of the text.
QString decode(const QByteArray &bytes, Name *used = nullptr);

// Whether decoded text is no text at all: a NUL, or more than a few control codes (a picture, a
// spreadsheet's binary file, a compressed file read as Windows-1252).
bool looksBinary(QStringView text);

} // namespace Encoding
