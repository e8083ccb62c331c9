#pragma once

#include "Import.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Reads an OFX statement (SGML 1.x or XML 2.x) through libofx. The file's own texts, amounts and dates
// are taken from a cleaned copy, so what Brazilian banks send reads right: CP1252/Latin-1 or UTF-8 text,
// amounts with decimal commas and thousands separators, dates with a time zone, long descriptions,
// unclosed transactions, "&" inside values.
class ExtratoOfx
{
public:
    // False when the file cannot be read, is empty or is not a statement; erro() tells the user why.
    bool ler(const QString &path);

    const QList<LancamentoExtrato> &lancamentos() const { return m_lancamentos; }
    // Lines that could not be taken (no date, no amount), one sentence each.
    const QStringList &avisos() const { return m_avisos; }
    QString erro() const { return m_erro; }
    // Time the last read spent inside libofx, in milliseconds.
    double msBiblioteca() const { return m_msBiblioteca; }

    // "-1.234,56", "1234.56", "1,234.56", "+10" in cents; nothing for "", "." and the like.
    static std::optional<qint64> valor(QString text);
    // The day of "20241205", "20241205120000[-3:BRT]", "20241205120000.000[-03:EST]".
    static QDate dia(const QString &text);

private:
    bool falha(const QString &text);

    QList<LancamentoExtrato> m_lancamentos;
    QStringList m_avisos;
    QString m_erro;
    double m_msBiblioteca = 0;
};
