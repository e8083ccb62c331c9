#pragma once

#include "Csv.h"
#include "Encoding.h"
#include "Import.h"

#include <optional>

// How the columns of a bank's CSV file become statement lines. Columns count from 0; -1 is none.
struct MapeamentoCsv
{
    enum class FormaData { DiaMesAno, AnoMesDia, MesDiaAno };

    QChar separador = u';';
    int cabecalho = 0;     // lines above the first movement: the bank's notes and the titles of the columns
    int data = -1;
    int historico = -1;
    int valor = -1;        // one column with the amount...
    int debito = -1;       // ...or one for money out and one for money in
    int credito = -1;
    int documento = -1;    // the bank's document number or identifier of the line
    int categoria = -1;
    FormaData formaData = FormaData::DiaMesAno;
    QChar decimal = u',';
    bool positivosSaoDebitos = false; // a card bill: purchases positive, payments negative
    bool pulaSaldos = true;           // balance and total lines are shown as such, never imported

    // What is still to be chosen, as a sentence for the user; empty when the mapping gives lines.
    QString falta() const;
    // The columns the mapping reads, all of them.
    int colunasUsadas() const;

    // The mapping as one line of text for the settings, and back (nothing for a text that is no mapping).
    QString texto() const;
    static std::optional<MapeamentoCsv> deTexto(const QString &texto);

    bool operator==(const MapeamentoCsv &) const = default;
};

// A bank statement or card bill in CSV: its file's text in whichever encoding the bank used, the separator
// it is written with, its lines; the mapping guessed for it or remembered from an earlier file with the same
// titles; and the statement lines that a mapping makes of it.
class ExtratoCsv
{
public:
    // False when the file cannot be read, is empty or is no CSV; erro() tells the user why.
    bool ler(const QString &path);
    // The lines split again at another separator (the user's choice over the one found).
    void separa(QChar separador);

    QString erro() const { return m_erro; }
    Encoding::Name codificacao() const { return m_codificacao; }
    QChar separador() const { return m_separador; }
    const QList<Csv::Record> &registros() const { return m_registros; }
    // How many fields most lines have.
    int colunas() const;

    // A mapping guessed from the titles of the columns and the values under them.
    MapeamentoCsv adivinha() const;
    // The titles that name the file's layout: the line just above the movements, or empty when there is none.
    QString titulos(int cabecalho) const;
    // The titles' texts to show over the columns ("Coluna 1"... where the file has none).
    QStringList nomesColunas(int cabecalho) const;

    // The statement lines under a mapping; each line that gives no movement goes into *avisos with its reason.
    QList<LancamentoExtrato> lancamentos(const MapeamentoCsv &m, QStringList *avisos) const;

    // The mapping kept in `lembrados` (see lembra) for titles found among the file's first lines, its header
    // set to end at them; the lines are split again when that mapping's separator is another.
    std::optional<MapeamentoCsv> reconhece(const QString &lembrados);
    // `lembrados` with the mapping for these titles added or replaced.
    static QString lembra(const QString &lembrados, const QString &titulos, const MapeamentoCsv &m);

    // A date in the given form, with or without a time after it; invalid when it does not read.
    static QDate leData(QStringView text, MapeamentoCsv::FormaData forma);
    // An amount with the given decimal mark, through Money: "1.234,56", "-1234.56", "R$ 10,00", "(12,50)",
    // "12,50-", "150,00 D". Nothing when it does not read.
    static std::optional<Money> leValor(QStringView text, QChar decimal);

private:
    bool falha(const QString &text);

    QString m_texto;
    QString m_erro;
    Encoding::Name m_codificacao = Encoding::Name::Utf8;
    QChar m_separador = u';';
    QList<Csv::Record> m_registros;
};
