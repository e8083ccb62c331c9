/*
 * A Relatorio owns a layout, the rows its source returned and the pages rendered from them during
 * construction. make runs the source through ReportSources::open. writePdf passes the pages to the
 * PDF writer, and csvRows rebuilds the detail fields as rows of text that writeCsv quotes and
 * saves.
 */
#include "Relatorio.h"
#include "Money.h"
#include "DateText.h"
#include "QueryView.h"
#include "ReportSources.h"

#include <QSaveFile>

Relatorio::Relatorio(ReportLayout layout, std::unique_ptr<QueryView> rows, const QDateTime &printedAt)
    : m_layout(std::move(layout)), m_rows(std::move(rows)), m_document(renderReport(m_layout, *m_rows, printedAt))
{
}

Relatorio::~Relatorio() = default;

std::unique_ptr<Relatorio> Relatorio::make(const ReportLayout &layout, const QDateTime &printedAt)
{
    return std::make_unique<Relatorio>(layout, ReportSources::open(layout.source), printedAt);
}

bool Relatorio::writePdf(const QString &path, QString *error) const
{
    return ::writePdf(m_document, path, error);
}

bool Relatorio::hasCsv() const
{
    // Every layout except the one reading Command9 offers CSV.
    return m_layout.source != ReportSource::Command9;
}

QList<QStringList> Relatorio::csvRows() const
{
    // The detail band's fields in their printed order, under their page-header captions.
    QList<QStringList> out;
    QStringList header;
    std::vector<const ReportElement *> fields;
    std::vector<int> columns;
    for (const ReportElement &e : m_layout.detail.elements) {
        if (e.kind != ReportElement::Field)
            continue;
        fields.push_back(&e);
        columns.push_back(m_rows->columnIndex(e.text));
    }
    for (const ReportElement &e : m_layout.pageHeader.elements)
        if (e.kind == ReportElement::Caption)
            header << e.text;
    // FCaixa gets a Tipo column in third place, read directly from the rows under a "Tipo" header.
    // Its null entry in fields makes it go out as stored.
    if (m_layout.name == u"FCaixa") {
        header.insert(2, QStringLiteral("Tipo"));
        columns.insert(columns.begin() + 2, m_rows->columnIndex(QStringLiteral("Tipo")));
        fields.insert(fields.begin() + 2, nullptr);
    }
    out << header;
    for (int row = 0; row < m_rows->count(); ++row) {
        QStringList line;
        for (size_t i = 0; i < fields.size(); ++i) {
            const QString stored = m_rows->cell(row, columns[i]);
            // Dates that read become DateText::format text and amounts that read become Money
            // text. Anything else, or a value that does not read, goes out as stored.
            if (fields[i] && fields[i]->format == ReportElement::Date) {
                const QDate d = DateText::read(stored);
                line << (d.isValid() ? DateText::format(d) : stored);
            } else if (fields[i] && fields[i]->format != ReportElement::Plain) {
                const auto v = Money::read(stored);
                line << (v ? v->text() : stored);
            } else {
                line << stored;
            }
        }
        out << line;
    }
    return out;
}

bool Relatorio::writeCsv(const QString &path, QString *error) const
{
    QByteArray data("\xEF\xBB\xBF");
    for (const QStringList &line : csvRows()) {
        QStringList cells;
        for (QString cell : line) {
            // A cell containing the separator, a quote or a line break is quoted, with inner
            // quotes doubled: a;b"c becomes "a;b""c".
            if (cell.contains(QLatin1Char(';')) || cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char('\n')) ||
                cell.contains(QLatin1Char('\r'))) {
                cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
                cell = QLatin1Char('"') + cell + QLatin1Char('"');
            }
            cells << cell;
        }
        data += cells.join(QLatin1Char(';')).toUtf8() + "\r\n";
    }
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
    // leaves any existing file unchanged.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
