/*
 * Turns a CSV bank statement into LancamentoExtrato values through a MapeamentoCsv that says which
 * column holds what. ExtratoCsv::ler reads and decodes the file and splits it into records with a
 * guessed separator. From there, either adivinha proposes a mapping from the first Amostra
 * records, or reconhece finds one remembered under the file's title line, which lembra stores.
 * adivinha settles the title line, each column's role by title words and then by values, the date
 * form and the decimal mark. lancamentos applies a mapping record by record, with a warning for
 * each line it drops. ler must succeed before the others, and reconhece may leave the records
 * split with a different separator.
 */
#include "ImportCsv.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>

namespace {

// The first lines say what the file is; they are all the guessing looks at.
constexpr int Amostra = 40;
// The largest file in bytes (64 MiB) that ler accepts; the size is checked before reading.
constexpr qint64 MaiorArquivo = 64 * 1024 * 1024;

using Forma = MapeamentoCsv::FormaData;

// A column's title as the guessing compares it: lower case, without accents, blanks simplified.
QString simples(const QString &titulo)
{
    // NFD splits an accented letter into its base and a combining mark, and the mark is dropped:
    // "Descrição" becomes "descricao".
    QString out;
    for (QChar c : titulo.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += c.toLower();
    }
    return out.simplified();
}

bool contemAlgum(const QString &texto, std::initializer_list<const char *> palavras)
{
    // A plain substring test, so "data" is found inside "data do lancamento".
    return std::any_of(palavras.begin(), palavras.end(),
                       [&](const char *p) { return texto.contains(QLatin1String(p)); });
}

// The words of a title, so that "id" is not found inside "saida".
bool temPalavra(const QString &texto, std::initializer_list<const char *> palavras)
{
    // Splitting on anything but lower-case letters, digits and '$' turns "n. doc" into "n" and
    // "doc". Titles reach here through simples, so capitals do not occur.
    const QStringList partes = texto.split(QRegularExpression(QStringLiteral("[^a-z0-9$]+")), Qt::SkipEmptyParts);
    return std::any_of(palavras.begin(), palavras.end(),
                       [&](const char *p) { return partes.contains(QLatin1String(p)); });
}

QString campo(const QStringList &campos, int coluna)
{
    // A column outside the record, including -1 for an unmapped role, reads as empty.
    return coluna >= 0 && coluna < campos.size() ? campos[coluna].trimmed() : QString();
}

bool vazio(const QStringList &campos)
{
    // Also true for a record with no fields.
    return std::all_of(campos.begin(), campos.end(), [](const QString &c) { return c.trimmed().isEmpty(); });
}

bool pareceData(QStringView texto)
{
    // Text counts as a date if any of the three forms reads it.
    for (Forma f : {Forma::DiaMesAno, Forma::AnoMesDia, Forma::MesDiaAno})
        if (ExtratoCsv::leData(texto, f).isValid())
            return true;
    return false;
}

// An amount written with cents: digits, then a comma or a period and one or two digits.
bool pareceValor(QStringView texto)
{
    // Dates are ruled out first, so a date such as "05.03.24" is not taken for an amount just
    // because two digits follow its last mark.
    if (pareceData(texto))
        return false;
    const QString t = texto.trimmed().toString();
    const qsizetype marca = std::max(t.lastIndexOf(u','), t.lastIndexOf(u'.'));
    // Rules out text with no mark, and a mark in first position as in ",50".
    if (marca <= 0)
        return false;
    qsizetype digitos = 0;
    for (qsizetype i = marca + 1; i < t.size() && t[i].isDigit(); ++i)
        ++digitos;
    // "1.234,56" passes: two digits follow the last mark, and it reads with ',' as the decimal.
    // "1.234" fails on its three digits.
    return (digitos == 1 || digitos == 2) &&
           (ExtratoCsv::leValor(texto, u',').has_value() || ExtratoCsv::leValor(texto, u'.').has_value());
}

} // namespace

// The mapping -------------------------------------------------------------------------------------------

QString MapeamentoCsv::falta() const
{
    // Checks run in this order, and the first failure is reported. Empty means the mapping can be
    // used.
    if (data < 0)
        return QStringLiteral("Escolha a coluna da data.");
    if (historico < 0)
        return QStringLiteral("Escolha a coluna do histórico.");
    if (valor < 0 && debito < 0 && credito < 0)
        return QStringLiteral("Escolha a coluna do valor, ou as colunas de débito e de crédito.");
    // Either one amount column, or debit and credit columns (one or both), never both forms.
    if (valor >= 0 && (debito >= 0 || credito >= 0))
        return QStringLiteral("Escolha a coluna do valor ou as colunas de débito e de crédito, não as duas formas.");
    const QList<int> usadas = {data, historico, valor, debito, credito, documento, categoria};
    // Looks for a later repeat of each set column. Columns are numbered from 1 in the message, so
    // index 2 chosen twice reports "A coluna 3".
    for (qsizetype i = 0; i < usadas.size(); ++i)
        if (usadas[i] >= 0 && usadas.indexOf(usadas[i], i + 1) > i)
            return QStringLiteral("A coluna %1 foi escolhida para duas informações.").arg(usadas[i] + 1);
    return {};
}

int MapeamentoCsv::colunasUsadas() const
{
    // How many fields a record needs to hold every mapped column: with data 0 and valor 4, it is
    // 5.
    return std::max({data, historico, valor, debito, credito, documento, categoria}) + 1;
}

QString MapeamentoCsv::texto() const
{
    // Column indexes are stored as they are, -1 for an unused role; formaData is stored as its
    // enum number.
    const QJsonObject o{{QStringLiteral("separador"), QString(separador)},
                        {QStringLiteral("cabecalho"), cabecalho},
                        {QStringLiteral("data"), data},
                        {QStringLiteral("historico"), historico},
                        {QStringLiteral("valor"), valor},
                        {QStringLiteral("debito"), debito},
                        {QStringLiteral("credito"), credito},
                        {QStringLiteral("documento"), documento},
                        {QStringLiteral("categoria"), categoria},
                        {QStringLiteral("formaData"), int(formaData)},
                        {QStringLiteral("decimal"), QString(decimal)},
                        {QStringLiteral("positivosSaoDebitos"), positivosSaoDebitos},
                        {QStringLiteral("pulaSaldos"), pulaSaldos}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<MapeamentoCsv> MapeamentoCsv::deTexto(const QString &texto)
{
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8());
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    MapeamentoCsv m;
    const QString sep = o.value(QStringLiteral("separador")).toString(), dec = o.value(QStringLiteral("decimal")).toString();
    // The separator must be one of ';', ',', tab or '|', and the decimal mark ',' or '.'.
    if (sep.size() != 1 || !QStringLiteral(";,\t|").contains(sep) || (dec != QStringLiteral(",") && dec != QStringLiteral(".")))
        return std::nullopt;
    m.separador = sep[0];
    m.decimal = dec[0];
    // A missing key reads as -1. That leaves an optional role unmapped, but a missing cabecalho or
    // formaData fails the checks below.
    auto coluna = [&](const char *nome) { return o.value(QLatin1String(nome)).toInt(-1); };
    m.cabecalho = coluna("cabecalho");
    m.data = coluna("data");
    m.historico = coluna("historico");
    m.valor = coluna("valor");
    m.debito = coluna("debito");
    m.credito = coluna("credito");
    m.documento = coluna("documento");
    m.categoria = coluna("categoria");
    const int forma = coluna("formaData");
    if (forma < int(Forma::DiaMesAno) || forma > int(Forma::MesDiaAno) || m.cabecalho < 0)
        return std::nullopt;
    m.formaData = Forma(forma);
    m.positivosSaoDebitos = o.value(QStringLiteral("positivosSaoDebitos")).toBool(false);
    // pulaSaldos is on when the key is absent; positivosSaoDebitos is off.
    m.pulaSaldos = o.value(QStringLiteral("pulaSaldos")).toBool(true);
    // Columns beyond 1000 or below -1 reject the whole mapping, as does any mapping falta objects
    // to.
    for (int c : {m.data, m.historico, m.valor, m.debito, m.credito, m.documento, m.categoria})
        if (c < -1 || c > 1000)
            return std::nullopt;
    if (!m.falta().isEmpty())
        return std::nullopt;
    return m;
}

// Readings ----------------------------------------------------------------------------------------------

QDate ExtratoCsv::leData(QStringView text, Forma forma)
{
    QStringView t = text.trimmed();
    // A time after the day ("05/03/2024 10:22", "2024-03-05T10:22:00") never moves it.
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i] == u' ' || t[i] == u'T') {
            // A time after the day is cut at the first space or 'T', so "2024-03-05T10:22:00" is
            // read as "2024-03-05".
            t = t.left(i);
            break;
        }
    if (t.isEmpty())
        return {};
    int partes[3] = {0, 0, 0};
    int digitos[3] = {0, 0, 0};
    int n = 0;
    QChar sep;
    for (const QChar c : t) {
        // Only ASCII digits are taken, at most four per part. The first part in AnoMesDia may run
        // to eight, for the compact form.
        if (c.isDigit() && c.unicode() < 0x80) {
            if (digitos[n] >= 4 && !(n == 0 && forma == Forma::AnoMesDia && digitos[0] < 8))
                return {};
            partes[n] = partes[n] * 10 + (c.unicode() - '0');
            ++digitos[n];
        } else if ((c == u'/' || c == u'-' || c == u'.') && n < 2 && digitos[n] > 0 && (sep.isNull() || c == sep)) {
            sep = c;
            ++n;
        } else {
            return {};
        }
    }
    int ano, mes, dia;
    if (n == 0 && forma == Forma::AnoMesDia) {
        // 20240305, as some exports write it.
        if (t.size() != 8)
            return {};
        // The compact form must be exactly eight characters: four for the year, two for the month,
        // two for the day.
        ano = t.left(4).toInt();
        mes = t.mid(4, 2).toInt();
        dia = t.mid(6, 2).toInt();
    } else {
        // Exactly three parts with a non-empty last one, so "05/03/" and "05/03" fail.
        if (n != 2 || digitos[2] == 0)
            return {};
        if (forma == Forma::AnoMesDia) {
            if (digitos[0] != 4 || digitos[1] > 2 || digitos[2] > 2)
                return {};
            ano = partes[0];
            mes = partes[1];
            dia = partes[2];
        } else {
            if (digitos[0] > 2 || digitos[1] > 2 || (digitos[2] != 2 && digitos[2] != 4))
                return {};
            // A two-digit year falls in the 2000s. "05/03/24" is 5 March 2024 in DiaMesAno and 3
            // May 2024 in MesDiaAno.
            ano = digitos[2] == 2 ? 2000 + partes[2] : partes[2];
            dia = forma == Forma::DiaMesAno ? partes[0] : partes[1];
            mes = forma == Forma::DiaMesAno ? partes[1] : partes[0];
        }
    }
    // Years outside 1900 to 2199 are refused. A month or day out of range makes the QDate invalid
    // by itself.
    if (ano < 1900 || ano > 2199)
        return {};
    return QDate(ano, mes, dia);
}

std::optional<Money> ExtratoCsv::leValor(QStringView text, QChar decimal)
{
    QString t;
    t.reserve(text.size());
    // All whitespace is removed, so "R$ 1 234,56" becomes "R$1234,56".
    for (const QChar c : text)
        if (!c.isSpace())
            t += c == QChar(0x2212) ? QChar(u'-') : c; // the typographic minus some exports use
    // Strips "R$" before a sign, as in "R$-10,00"; the second strip below handles "-R$10,00".
    if (t.startsWith(QLatin1String("R$"), Qt::CaseInsensitive))
        t.remove(0, 2);
    bool negativo = false;
    // "150,00 D" and "150,00 C": the side after the amount.
    if (t.endsWith(u'D') || t.endsWith(u'C')) {
        // Only upper-case D and C are read as the side: D makes the amount negative, C leaves it
        // positive.
        negativo = t.endsWith(u'D');
        t.chop(1);
    }
    // Parentheses flip whatever sign was found so far, so "(150,00)D" ends positive.
    if (t.size() >= 2 && t.startsWith(u'(') && t.endsWith(u')')) {
        negativo = !negativo;
        t = t.mid(1, t.size() - 2);
    }
    // A trailing minus is taken in place of a leading sign. "-10,00-" therefore keeps its leading
    // '-' as a character and fails the character test below.
    if (t.endsWith(u'-')) {
        negativo = !negativo;
        t.chop(1);
    } else if (t.startsWith(u'-') || t.startsWith(u'+')) {
        // A leading '-' flips the sign; a leading '+' leaves it.
        negativo = t.startsWith(u'-') != negativo;
        t.remove(0, 1);
    }
    if (t.startsWith(QLatin1String("R$"), Qt::CaseInsensitive))
        t.remove(0, 2);
    // After the signs and "R$", only ASCII digits, commas and periods may remain.
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) {
            return (c.isDigit() && c.unicode() < 0x80) || c == u'.' || c == u',';
        }))
        return std::nullopt;
    if (decimal == u'.') {
        // Commas group thousands; the one period is the decimal point, which Money reads as a comma.
        t.remove(u',');
        // With a decimal period, "1,234.56" becomes "1234.56" and then "1234,56", the form
        // Money::read takes. Two periods, as in "1.234.56", give nothing.
        if (t.count(u'.') > 1)
            return std::nullopt;
        t.replace(u'.', u',');
    } else if (t.contains(u',') && t.lastIndexOf(u'.') > t.indexOf(u',')) {
        return std::nullopt; // a period after the decimal comma: no amount in this form
    }
    const auto v = Money::read(QStringView(t));
    if (!v)
        return std::nullopt;
    return negativo ? -*v : *v;
}

// The file ----------------------------------------------------------------------------------------------

bool ExtratoCsv::falha(const QString &text)
{
    // Clears the text and records, so a failed ler leaves nothing of an earlier file. Callers
    // return its false directly.
    m_erro = text;
    m_texto.clear();
    m_registros.clear();
    return false;
}

bool ExtratoCsv::ler(const QString &path)
{
    m_erro.clear();
    const QString nome = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return falha(QStringLiteral("Não foi possível ler o arquivo %1.").arg(nome));
    // A bank's statement of many years is a few megabytes; anything far larger is no statement.
    if (file.size() > MaiorArquivo)
        return falha(QStringLiteral("O arquivo %1 é grande demais para um extrato.").arg(nome));
    const QByteArray bytes = file.readAll();
    // A read error after a successful open.
    if (file.error() != QFileDevice::NoError)
        return falha(QStringLiteral("Não foi possível ler o arquivo %1.").arg(nome));
    // decode also reports the detected encoding into m_codificacao.
    m_texto = Encoding::decode(bytes, &m_codificacao);
    if (m_texto.trimmed().isEmpty())
        return falha(QStringLiteral("O arquivo %1 está vazio.").arg(nome));
    if (Encoding::looksBinary(m_texto))
        return falha(QStringLiteral("O arquivo %1 não é um arquivo de texto CSV.").arg(nome));
    // The separator is guessed from the whole text; colunas then judges whether the split gives
    // real columns.
    separa(Csv::separator(m_texto));
    if (colunas() < 2)
        return falha(QStringLiteral("O arquivo %1 não tem colunas separadas por ponto e vírgula, vírgula ou "
                                    "tabulação; não é um extrato em CSV.")
                         .arg(nome));
    return true;
}

void ExtratoCsv::separa(QChar separador)
{
    m_separador = separador;
    // Re-splits the stored text, so it can run again with another separator as long as m_texto
    // holds the file.
    m_registros = Csv::records(m_texto, separador);
}

int ExtratoCsv::colunas() const
{
    // Only records with more than one field are counted, and only within the first Amostra
    // records.
    QHash<int, int> porNumero;
    for (qsizetype i = 0; i < m_registros.size() && i < Amostra; ++i)
        if (m_registros[i].fields.size() > 1)
            ++porNumero[int(m_registros[i].fields.size())];
    int melhor = 1, vezes = 0;
    for (auto it = porNumero.cbegin(); it != porNumero.cend(); ++it)
        if (it.value() > vezes || (it.value() == vezes && it.key() > melhor)) {
            melhor = it.key();
            vezes = it.value();
        }
    return melhor;
}

QString ExtratoCsv::titulos(int cabecalho) const
{
    // cabecalho is a 1-based record number; 0 means the file has no title line.
    if (cabecalho <= 0 || cabecalho > m_registros.size())
        return {};
    QStringList campos;
    for (const QString &c : m_registros[cabecalho - 1].fields)
        campos << c.simplified();
    if (campos.size() < 2 || vazio(campos))
        return {};
    // The titles joined with 0x1f form the key reconhece and lembra use for remembered mappings.
    // They are empty for a record with fewer than two fields or only blanks.
    return campos.join(QLatin1Char('\x1f'));
}

QStringList ExtratoCsv::nomesColunas(int cabecalho) const
{
    const QStringList titulo = titulos(cabecalho).split(QLatin1Char('\x1f'));
    QStringList out;
    // The width is the larger of the usual field count and the number of titles. Blank titles
    // become "Coluna N", numbered from 1.
    for (int c = 0; c < std::max(colunas(), int(titulo.size())); ++c) {
        const QString t = c < titulo.size() ? titulo[c] : QString();
        out << (t.isEmpty() ? QStringLiteral("Coluna %1").arg(c + 1) : t);
    }
    return out;
}

MapeamentoCsv ExtratoCsv::adivinha() const
{
    MapeamentoCsv m;
    m.separador = m_separador;
    const int n = colunas();
    const qsizetype limite = std::min<qsizetype>(m_registros.size(), Amostra);

    // The first movement: a date and an amount on a line of the usual width.
    int inicio = -1;
    // inicio is the 0-based index of the first movement. Stored as a 1-based title number, it
    // names the record just before it: titles on record 0 and a first movement on record 1 give
    // cabecalho 1, and lancamentos then starts at record 1.
    for (int i = 0; i < limite && inicio < 0; ++i) {
        const QStringList &f = m_registros[i].fields;
        if (f.size() < 2)
            continue;
        // pareceValor refuses dates, so the date and the amount come from different fields.
        const auto data = std::find_if(f.begin(), f.end(), [](const QString &c) { return pareceData(c); });
        if (data != f.end() && std::any_of(f.begin(), f.end(), [](const QString &c) { return pareceValor(c); }))
            inicio = i;
    }
    if (inicio < 0) {
        // No line reads as a movement: the first line of the usual width is taken for titles.
        for (int i = 0; i < limite && inicio < 0; ++i)
            if (m_registros[i].fields.size() == n)
                inicio = i + 1;
        // inicio = i + 1 makes that record itself the title line. With no record of the usual
        // width, it stays 0: no titles.
        inicio = std::max(inicio, 0);
    }
    m.cabecalho = inicio;

    // Names in the titles come first.
    QList<bool> usada(n, false);
    // A role takes a column only while the role is unset and the column is unused, so the first
    // column that matches a role keeps it.
    auto toma = [&](int &papel, int coluna) {
        if (papel < 0 && coluna < n && !usada[coluna]) {
            papel = coluna;
            usada[coluna] = true;
        }
    };
    const QString titulo = titulos(inicio);
    if (!titulo.isEmpty()) {
        const QStringList nomes = titulo.split(QLatin1Char('\x1f'));
        for (int c = 0; c < nomes.size() && c < n; ++c) {
            const QString t = simples(nomes[c]);
            // Balance and dollar columns never take a role, whatever else their titles say.
            if (t.isEmpty() || contemAlgum(t, {"saldo", "us$", "usd", "dolar", "u$"}))
                continue;
            // The tests run in order, and the first that matches decides: "Data do lançamento" is
            // a date, not the description. "dt" and "dia" count only as whole words.
            if (contemAlgum(t, {"data", "date"}) || temPalavra(t, {"dt", "dia"}))
                toma(m.data, c);
            else if (contemAlgum(t, {"debito", "saida"}))
                toma(m.debito, c);
            else if (contemAlgum(t, {"credito", "entrada"}))
                toma(m.credito, c);
            else if (contemAlgum(t, {"valor", "amount", "value", "quantia", "montante"}))
                toma(m.valor, c);
            else if (contemAlgum(t, {"categoria", "category"}))
                toma(m.categoria, c);
            else if (contemAlgum(t, {"documento", "identificador", "fitid", "autenticacao"}) ||
                     temPalavra(t, {"doc", "id", "n", "numero", "nr"}))
                toma(m.documento, c);
            else if (contemAlgum(t, {"historico", "descricao", "lancamento", "estabelecimento", "title", "description",
                                     "memo", "detalhe", "descritivo", "movimentacao", "transacao"}))
                toma(m.historico, c);
        }
        // The cleared column stays marked as used, so the value-based guesses below skip it.
        if (m.valor >= 0 && (m.debito >= 0) != (m.credito >= 0)) {
            // A lone "Débito" or "Crédito" beside a "Valor" says the side, not an amount.
            (m.debito >= 0 ? m.debito : m.credito) = -1;
        }
    }

    // Then the values under the titles, for what the names did not tell.
    auto quantos = [&](int coluna, auto &&teste) {
        // True when at least half of the column's non-blank cells in the sample pass: 10 filled
        // and 5 passing is enough. An all-blank column fails.
        int sim = 0, cheios = 0;
        for (qsizetype i = inicio; i < m_registros.size() && i < inicio + Amostra; ++i) {
            const QString c = campo(m_registros[i].fields, coluna);
            if (c.isEmpty())
                continue;
            ++cheios;
            sim += teste(c) ? 1 : 0;
        }
        return cheios > 0 && sim * 2 >= cheios;
    };
    // The first unused column that qualifies becomes the date.
    for (int c = 0; c < n && m.data < 0; ++c)
        if (!usada[c] && quantos(c, pareceData))
            toma(m.data, c);
    // An amount column is sought by values only when no amount, debit or credit column came from
    // the titles.
    if (m.valor < 0 && m.debito < 0 && m.credito < 0)
        for (int c = 0; c < n && m.valor < 0; ++c)
            if (!usada[c] && quantos(c, pareceValor))
                toma(m.valor, c);
    if (m.historico < 0) {
        // The description is the column with the most letters.
        int melhor = -1;
        qsizetype letras = 0;
        for (int c = 0; c < n; ++c) {
            if (usada[c])
                continue;
            qsizetype aqui = 0;
            for (qsizetype i = inicio; i < m_registros.size() && i < inicio + Amostra; ++i)
                for (QChar ch : campo(m_registros[i].fields, c))
                    aqui += ch.isLetter() ? 1 : 0;
            // A strict comparison keeps the earlier column on a tie, and a column with no letters
            // is never chosen.
            if (aqui > letras) {
                letras = aqui;
                melhor = c;
            }
        }
        if (melhor >= 0)
            toma(m.historico, melhor);
    }

    // The date's form and the decimal mark, from the values.
    if (m.data >= 0) {
        int diaPrimeiro = 0, mesPrimeiro = 0, anoPrimeiro = 0;
        for (qsizetype i = inicio; i < m_registros.size() && i < inicio + Amostra; ++i) {
            const QString c = campo(m_registros[i].fields, m.data);
            // A value that reads year-first counts for AnoMesDia. Others count only when just one
            // of the other forms reads them: "05/03/2024" reads both ways and counts for neither,
            // while "25/03/2024" counts for DiaMesAno.
            if (leData(c, Forma::AnoMesDia).isValid())
                ++anoPrimeiro;
            else if (leData(c, Forma::DiaMesAno).isValid() && !leData(c, Forma::MesDiaAno).isValid())
                ++diaPrimeiro;
            else if (leData(c, Forma::MesDiaAno).isValid() && !leData(c, Forma::DiaMesAno).isValid())
                ++mesPrimeiro;
        }
        // Year-first needs more votes than the other two combined. DiaMesAno is the default on
        // ties and when every date was ambiguous.
        m.formaData = anoPrimeiro > diaPrimeiro + mesPrimeiro ? Forma::AnoMesDia
                      : mesPrimeiro > diaPrimeiro             ? Forma::MesDiaAno
                                                              : Forma::DiaMesAno;
    }
    int virgulas = 0, pontos = 0;
    for (int coluna : {m.valor, m.debito, m.credito}) {
        if (coluna < 0)
            continue;
        for (qsizetype i = inicio; i < m_registros.size() && i < inicio + Amostra; ++i) {
            const QString c = campo(m_registros[i].fields, coluna);
            const qsizetype virgula = c.lastIndexOf(u','), ponto = c.lastIndexOf(u'.');
            const qsizetype marca = std::max(virgula, ponto);
            if (marca < 0)
                continue;
            qsizetype digitos = 0;
            for (qsizetype k = marca + 1; k < c.size() && c[k].isDigit(); ++k)
                ++digitos;
            // Three digits after a lone mark group thousands in either form; only the other mark then tells.
            if (digitos == 3 && (virgula < 0 || ponto < 0))
                continue;
            (marca == virgula ? virgulas : pontos) += digitos == 3 ? 0 : 1;
            // Otherwise the last mark votes as the decimal: "1.234,56" votes comma and "1,234.56"
            // votes period. With both marks and three digits after the last one, the other mark
            // gets the vote instead: "1,234.567" votes comma.
            if (digitos == 3)
                (marca == virgula ? pontos : virgulas) += 1;
        }
    }
    // Ties, and amounts with no marks at all, give a decimal comma.
    m.decimal = pontos > virgulas ? u'.' : u',';
    return m;
}

QList<LancamentoExtrato> ExtratoCsv::lancamentos(const MapeamentoCsv &m, QStringList *avisos) const
{
    QList<LancamentoExtrato> out;
    // A mapping falta objects to gives an empty list and no warnings.
    if (!m.falta().isEmpty())
        return out;
    const int precisa = m.colunasUsadas();
    out.reserve(m_registros.size());
    auto aviso = [avisos](const QString &texto) {
        if (avisos)
            *avisos << texto;
    };
    // As the 1-based number of the title line, cabecalho is also the 0-based index of the first
    // data record; 0 starts at the first record.
    for (qsizetype i = std::max(m.cabecalho, 0); i < m_registros.size(); ++i) {
        const Csv::Record &r = m_registros[i];
        // Blank records are skipped without a warning.
        if (vazio(r.fields))
            continue;
        if (r.fields.size() < precisa) {
            aviso(QStringLiteral("Linha %1: %2 coluna(s) em vez de %3; não será importada.")
                      .arg(r.line)
                      .arg(r.fields.size())
                      .arg(precisa));
            continue;
        }
        LancamentoExtrato l;
        l.descricao = campo(r.fields, m.historico).simplified();
        const QString dataTexto = campo(r.fields, m.data);
        l.data = leData(dataTexto, m.formaData);
        const QString quem = QStringLiteral("Linha %1 (\"%2\")").arg(r.line).arg(l.descricao);
        std::optional<Money> valor;
        QString ilegivel;
        bool semValor = false;
        if (m.valor >= 0) {
            const QString v = campo(r.fields, m.valor);
            valor = leValor(v, m.decimal);
            // A blank amount is told apart from an unreadable one, so the warning can say which.
            semValor = v.isEmpty();
            if (!valor)
                ilegivel = v;
        } else {
            const QString d = campo(r.fields, m.debito), c = campo(r.fields, m.credito);
            // A blank debit or credit cell counts as zero; semValor holds only when both are
            // blank.
            const auto deb = d.isEmpty() ? std::optional<Money>(Money()) : leValor(d, m.decimal);
            const auto cred = c.isEmpty() ? std::optional<Money>(Money()) : leValor(c, m.decimal);
            semValor = d.isEmpty() && c.isEmpty();
            // An unreadable debit is reported before an unreadable credit. Signs in either column
            // are ignored: debit "150,00" with a blank credit gives -150,00.
            if (!deb)
                ilegivel = d;
            else if (!cred)
                ilegivel = c;
            else if (!semValor)
                valor = cred->abs() - deb->abs();
        }
        // The flip comes before the balance test, so balance lines are flipped too.
        if (valor && m.positivosSaoDebitos)
            valor = -*valor;
        // Balance lines skip the date and value checks. They keep their value, or zero, and get no
        // document or category.
        if (m.pulaSaldos && Importacao::ehSaldo(l.descricao, true)) {
            // Shown among the lines as the bank listed it, never imported.
            l.saldo = true;
            l.valor = valor.value_or(Money());
            out << l;
            continue;
        }
        if (!l.data.isValid()) {
            aviso(QStringLiteral("%1: data \"%2\" ilegível; não será importada.").arg(quem, dataTexto));
            continue;
        }
        if (semValor) {
            aviso(QStringLiteral("%1: sem valor; não será importada.").arg(quem));
            continue;
        }
        if (!valor) {
            aviso(QStringLiteral("%1: valor \"%2\" ilegível; não será importada.").arg(quem, ilegivel));
            continue;
        }
        l.valor = *valor;
        // The document number also serves as the FITID, which is what prepara matches unique ids
        // on.
        if (m.documento >= 0)
            l.documento = l.fitid = campo(r.fields, m.documento);
        if (m.categoria >= 0)
            l.categoria = campo(r.fields, m.categoria).simplified();
        out << l;
    }
    return out;
}

// Remembered mappings -----------------------------------------------------------------------------------

std::optional<MapeamentoCsv> ExtratoCsv::reconhece(const QString &lembrados)
{
    // Unreadable or empty remembered JSON gives nothing, and the records stay as ler split them.
    const QJsonObject todos = QJsonDocument::fromJson(lembrados.toUtf8()).object();
    if (todos.isEmpty())
        return std::nullopt;
    // The file's own separator first, then the others a remembered mapping names.
    QList<QChar> separadores{m_separador};
    QHash<QString, MapeamentoCsv> porTitulos;
    // Entries that deTexto refuses are skipped; each key is a titulos string.
    for (auto it = todos.begin(); it != todos.end(); ++it)
        if (const auto m = MapeamentoCsv::deTexto(it.value().toString())) {
            porTitulos.insert(it.key(), *m);
            if (!separadores.contains(m->separador))
                separadores << m->separador;
        }
    const QChar proprio = m_separador;
    // Each separator after the file's own re-splits the records before its candidates are tried.
    for (const QChar sep : separadores) {
        if (sep != m_separador)
            separa(sep);
        // Title candidates are records 1 to Amostra. A match needs the same separator and a title
        // record wide enough for every mapped column.
        for (int i = 1; i <= m_registros.size() && i <= Amostra; ++i) {
            const auto it = porTitulos.constFind(titulos(i));
            if (it == porTitulos.cend() || it->separador != sep ||
                it->colunasUsadas() > m_registros[i - 1].fields.size())
                continue;
            MapeamentoCsv m = *it;
            m.cabecalho = i;
            // Returns with the records split by the matching separator, which may differ from the
            // one ler guessed.
            return m;
        }
    }
    // With no match, the records are split again with the file's own separator.
    if (m_separador != proprio)
        separa(proprio);
    return std::nullopt;
}

QString ExtratoCsv::lembra(const QString &lembrados, const QString &titulos, const MapeamentoCsv &m)
{
    QJsonObject todos = QJsonDocument::fromJson(lembrados.toUtf8()).object();
    // A mapping replaces any earlier one under the same titles. Empty titles, from a file with no
    // title line, leave the JSON unchanged apart from compact formatting.
    if (!titulos.isEmpty())
        todos.insert(titulos, m.texto());
    return QString::fromUtf8(QJsonDocument(todos).toJson(QJsonDocument::Compact));
}
