#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class Relatorio;

// The preview of a printed report, "Corvanta - Relatório", opened maximised: it pages, zooms, prints on
// a printer of the user's choice and saves the pages as a PDF file (and, for the statement and the
// bills lists, the rows as a CSV file for a spreadsheet).
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    explicit ReportPreview(std::unique_ptr<Relatorio> report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const Relatorio &report() const { return *m_report; }
    QPrintPreviewWidget *previewWidget() const { return m_preview; }

public slots:
    void print();
    // Both ask for a file name; a name given in tests skips the dialog.
    bool savePdf(const QString &path = {});
    bool saveCsv(const QString &path = {});

private:
    void paint(QPrinter *printer);
    void updatePageLabel();
    QString askFile(const QString &caption, const QString &suffix, const QString &filter);

    std::unique_ptr<Relatorio> m_report;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget *m_preview;
    QLabel *m_pageLabel;
};
