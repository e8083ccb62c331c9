/*
 * Finds which lines of a parsed bank statement an account already holds, gives each line a
 * category, and writes the checked lines. prepara reads two things: the account's import records
 * (FITID, date, value, description) and the account's movements, whose Tipo column supplies
 * categories. grava writes each checked line twice, as a movement and as an import record, in the
 * same form prepara reads back. This lets a later import of the same statement recognise those
 * lines. ehSaldo tests descriptions through letrasApos, and chave builds the date, value and
 * description key prepara matches on.
 */
#include "Import.h"
#include "Connection.h"
#include "QueriesLedger.h"
#include "DateText.h"
#include "QueryView.h"
#include "Transaction.h"

#include <QHash>
#include <QSet>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Importacao {

namespace {

// The letters of a description without accents, in capitals, when they begin with `palavra`; nothing
// otherwise, told apart by the first letters for most descriptions.
std::optional<QString> letrasApos(const QString &descricao, QStringView palavra)
{
    // Only letters are kept, so spaces, digits and punctuation vanish. "S A L D O" gives "SALDO",
    // and "Saldo do dia" leaves the rest "DODIA".
    QString letras;
    for (QChar c : descricao) {
        if (!c.isLetter())
            continue;
        // A non-ASCII letter with a decomposition is replaced by its first part, so "Í" becomes
        // "I".
        if (c.unicode() > 0x7F && !c.decomposition().isEmpty())
            c = c.decomposition().at(0);
        letras += c.toUpper();
        // Gives up as soon as the letters gathered stop being a prefix of the word, so
        // "Supermercado" ends at "SU" without scanning the rest.
        if (letras.size() <= palavra.size() && !palavra.startsWith(letras))
            return std::nullopt;
    }
    // A description with fewer letters than the word, such as "SAL", ends here.
    if (!letras.startsWith(palavra))
        return std::nullopt;
    return letras.mid(palavra.size());
}

} // namespace

bool ehSaldo(const QString &descricao, bool totais)
{
    // The empty QString matches a description that is the word alone, as in "SALDO" or "Saldo:".
    // Entries are written the way letrasApos yields them: accent-free capitals with no spaces.
    static const QStringList saldo = {QString(), QStringLiteral("ANTERIOR"), QStringLiteral("DODIA"),
                                      QStringLiteral("DIA"), QStringLiteral("FINAL"), QStringLiteral("INICIAL"),
                                      QStringLiteral("ATUAL"), QStringLiteral("TOTAL"), QStringLiteral("DISPONIVEL"),
                                      QStringLiteral("EMCONTA"), QStringLiteral("CONTACORRENTE")};
    static const QStringList total = {QString(), QStringLiteral("DAFATURA"), QStringLiteral("GERAL"),
                                      QStringLiteral("DOPERIODO"), QStringLiteral("DOMES"), QStringLiteral("DODIA"),
                                      QStringLiteral("APAGAR")};
    // The SALDO test runs first, so "Saldo total" is a balance by its "TOTAL" rest even without
    // totais.
    if (const auto resto = letrasApos(descricao, u"SALDO"))
        return saldo.contains(*resto);
    if (const auto resto = totais ? letrasApos(descricao, u"TOTAL") : std::nullopt)
        return total.contains(*resto);
    return false;
}

QString chave(const QString &data, const QString &valor, const QString &historico)
{
    // The unit separator between fields keeps two different splits of the same characters from
    // producing one key.
    return data + QLatin1Char('\x1f') + valor + QLatin1Char('\x1f') + historico;
}

QList<LinhaExtrato> prepara(const std::shared_ptr<Connection> &db, const QString &conta,
                            const QList<LancamentoExtrato> &lancamentos)
{
    // The account's import records. Their FITIDs and a count per key are what the statement's
    // lines are checked against.
    QueryView feitos(db);
    feitos.open(Queries::Ledger::Importados, {conta});
    QSet<QString> fitids;
    QHash<QString, int> chaves; // how many imported lines of each date, value and description
    const int cFitid = feitos.columnIndex(QStringLiteral("FITID")), cData = feitos.columnIndex(QStringLiteral("Data")),
              cValor = feitos.columnIndex(QStringLiteral("Valor")),
              cHist = feitos.columnIndex(QStringLiteral("Histórico"));
    for (int r = 0; r < feitos.count(); ++r) {
        const QString fitid = feitos.cell(r, cFitid);
        if (!fitid.isEmpty())
            fitids.insert(fitid);
        // Every record adds to its key's count, whether or not it also has a FITID.
        ++chaves[chave(feitos.cell(r, cData), feitos.cell(r, cValor), feitos.cell(r, cHist))];
    }

    // How often each FITID appears in this statement. Only one seen exactly once is taken to
    // identify its line.
    QHash<QString, int> noArquivo;
    for (const LancamentoExtrato &l : lancamentos)
        if (!l.fitid.isEmpty())
            ++noArquivo[l.fitid];

    QList<LinhaExtrato> linhas;
    linhas.reserve(lancamentos.size());
    std::vector<std::string> historicos;
    historicos.reserve(lancamentos.size());
    std::unordered_map<std::string_view, int> porHistorico; // description -> its slot in ultimos
    std::vector<int> slot;
    slot.reserve(lancamentos.size());
    for (const LancamentoExtrato &l : lancamentos) {
        LinhaExtrato linha;
        linha.lancamento = l;
        if (l.saldo) {
            linha.estado = LinhaExtrato::Estado::Saldo;
        } else if (!l.fitid.isEmpty() && noArquivo.value(l.fitid) == 1) {
            if (fitids.contains(l.fitid))
                linha.estado = LinhaExtrato::Estado::Importado;
        } else {
            // A line the FITID cannot tell apart counts against the imported lines that look the same, so
            // two equal coffees on one day stay two.
            auto it = chaves.find(chave(DateText::format(l.data), l.valor.text(), l.descricao));
            // Each decrement uses up one imported record. With one coffee imported and two equal
            // ones in the statement, the first is Importado and the second stays Novo.
            if (it != chaves.end() && *it > 0) {
                --*it;
                linha.estado = LinhaExtrato::Estado::Importado;
            }
        }
        // Only new lines start checked; balance and imported lines start unchecked.
        linha.marcada = linha.estado == LinhaExtrato::Estado::Novo;
        linhas << linha;
        // Descriptions are copied into historicos first and indexed only in the next loop.
        // porHistorico keys are string_views into these strings, so they are taken once the vector
        // is complete.
        historicos.push_back(l.descricao.toStdString());
    }
    for (const std::string &h : historicos) {
        // Equal descriptions share one slot: try_emplace keeps the first, and slots are numbered
        // in order of first appearance.
        auto [it, novo] = porHistorico.try_emplace(h, int(porHistorico.size()));
        slot.push_back(it->second);
    }

    // The last movement of the account with each description, in ledger order, gives its category.
    std::vector<int> ultimo(porHistorico.size(), -1);
    QueryView mov(db);
    mov.open(Queries::Ledger::CategoriasUsadas, {conta});
    const int cHistorico = mov.columnIndex(QStringLiteral("Histórico")), cTipo = mov.columnIndex(QStringLiteral("Tipo"));
    if (cHistorico >= 0 && cTipo >= 0)
        for (int r = 0; r < mov.count(); ++r) {
            // The raw cell bytes are looked up against the descriptions' UTF-8 forms from
            // toStdString.
            const QByteArrayView h = mov.rawCell(r, cHistorico);
            const auto it = porHistorico.find(std::string_view(h.data(), size_t(h.size())));
            // Later rows overwrite earlier ones, so ultimo ends with the last matching row in
            // query order. It stays -1 where no movement has that description.
            if (it != porHistorico.end())
                ultimo[size_t(it->second)] = r;
        }
    // When no movement matched, or its Tipo is blank, the bank's own category is used.
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (const int r = ultimo[size_t(slot[size_t(i)])]; r >= 0)
            linhas[i].tipo = mov.cell(r, cTipo);
        if (linhas[i].tipo.isEmpty())
            linhas[i].tipo = linhas[i].lancamento.categoria;
    }
    return linhas;
}

bool grava(const std::shared_ptr<Connection> &db, const QString &conta, const QList<LinhaExtrato> &linhas,
           int *gravadas)
{
    // Reset first, so any failure reports zero lines.
    if (gravadas)
        *gravadas = 0;
    // A file another program holds is told once: the first step that fails ends the import.
    QueryView mov(db), feitos(db);
    // Both views are opened before the transaction starts; if either fails, nothing has been
    // written.
    if (!mov.open(Queries::Ledger::Novos) || !feitos.open(Queries::Ledger::NovosImportados))
        return false;
    const int mData = mov.columnIndex(QStringLiteral("Data")), mCaixa = mov.columnIndex(QStringLiteral("Caixa")),
              mDocumento = mov.columnIndex(QStringLiteral("Documento")),
              mHistorico = mov.columnIndex(QStringLiteral("Histórico")), mTipo = mov.columnIndex(QStringLiteral("Tipo")),
              mDebito = mov.columnIndex(QStringLiteral("Débito")), mCredito = mov.columnIndex(QStringLiteral("Crédito"));
    const int fCaixa = feitos.columnIndex(QStringLiteral("Caixa")), fFitid = feitos.columnIndex(QStringLiteral("FITID")),
              fData = feitos.columnIndex(QStringLiteral("Data")), fValor = feitos.columnIndex(QStringLiteral("Valor")),
              fHistorico = feitos.columnIndex(QStringLiteral("Histórico"));
    Transaction t(db);
    // From here on, any failed save returns before commit, leaving *gravadas at 0.
    if (!t.active())
        return false;
    int n = 0;
    const QString zero = QStringLiteral("0,00");
    for (const LinhaExtrato &linha : linhas) {
        if (!linha.marcada)
            continue;
        const LancamentoExtrato &l = linha.lancamento;
        const QString data = DateText::format(l.data);
        // The movement stores the absolute value on its side: -150,00 gives Débito 150,00 and
        // Crédito 0,00. The import record keeps the signed text.
        const QString valor = l.valor.abs().text();
        const bool debito = l.valor.isNegative();
        mov.addNew();
        mov.setValue(mData, data);
        mov.setValue(mCaixa, conta);
        mov.setValue(mDocumento, l.documento);
        mov.setValue(mHistorico, l.descricao);
        mov.setValue(mTipo, linha.tipo);
        mov.setValue(mDebito, debito ? valor : zero);
        mov.setValue(mCredito, debito ? zero : valor);
        if (!mov.save())
            return false;
        feitos.addNew();
        feitos.setValue(fCaixa, conta);
        // An empty FITID is stored as it is; prepara ignores empty FITIDs and matches such lines
        // by key.
        feitos.setValue(fFitid, l.fitid);
        feitos.setValue(fData, data);
        feitos.setValue(fValor, l.valor.text());
        feitos.setValue(fHistorico, l.descricao);
        if (!feitos.save())
            return false;
        ++n;
    }
    if (!t.commit())
        return false;
    // The count is reported only once the commit has succeeded.
    if (gravadas)
        *gravadas = n;
    return true;
}

} // namespace Importacao
