#pragma once

#include "ReportDocument.h"
#include "ReportLayout.h"

#include <QString>
#include <memory>

class QueryView;

// One printed report: the layout, the rows its data source gave and the pages made from them. The
// preview, the PDF file and the CSV file all come from here.
class Relatorio
{
public:
    Relatorio(ReportLayout layout, std::unique_ptr<QueryView> rows, const QDateTime &printedAt);
    ~Relatorio();

    // Runs the layout's data source now and renders it.
    static std::unique_ptr<Relatorio> make(const ReportLayout &layout,
                                           const QDateTime &printedAt = QDateTime::currentDateTime());

    const ReportLayout &layout() const { return m_layout; }
    const ReportDocument &document() const { return m_document; }
    const QueryView &rows() const { return *m_rows; }

    bool writePdf(const QString &path, QString *error = nullptr) const;

    // The statement and the bills lists also go to a spreadsheet: ';' between fields, amounts with
    // comma decimals as printed (without "R$"), UTF-8 with a byte-order mark, one header line.
    bool hasCsv() const;
    bool writeCsv(const QString &path, QString *error = nullptr) const;
    QList<QStringList> csvRows() const; // the header first

private:
    ReportLayout m_layout;
    std::unique_ptr<QueryView> m_rows;
    ReportDocument m_document;
};
