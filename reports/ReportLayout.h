#pragma once

#include "PageFont.h"
#include "PageInk.h"

#include <QColor>
#include <QString>
#include <vector>

// A printed report's fixed page description: an A4 portrait page with 35 pt margins and five bands
// (report header, page header, detail, report footer, page footer). Every measure is in points from
// the band's top left corner.
struct ReportElement
{
    enum Kind { Caption, Field, Fill, Rule, Logo, PrintDate, PrintTime, PageNumber, FooterLine, Title, Total };
    enum Format { Plain, Date, Amount, Money }; // Amount: "#.##0,00"; Money: "R$ "#.##0,00

    Kind kind = Caption;
    double left = 0, top = 0, width = 0, height = 0;
    QString text; // a caption's text, or the column a field prints
    PageFont::Style font;
    bool right = false;
    bool centre = false;
    Format format = Plain;
    QColor color = PageInk::Ink;
    // A field printed whole (a phone number: a cut one dials someone else), in a smaller font when it is
    // too long for its box. Other fields that do not fit end with "…".
    bool whole = false;
};

struct ReportBand
{
    double height = 0;
    std::vector<ReportElement> elements;
};

enum class ReportSource { Command3, Command8, Command9 };

struct ReportLayout
{
    QString name;
    QString title;
    ReportSource source = ReportSource::Command3;
    ReportBand reportHeader, pageHeader, detail, reportFooter, pageFooter;
    QString total; // the text of the report footer's total field (the bills layouts)

    static constexpr double PageWidth = 595.28; // A4
    static constexpr double PageHeight = 841.89;
    static constexpr double Margin = 35;
};

namespace Layouts {

inline const QString FooterText = QStringLiteral("Ferlano - finanças pessoais. © 2026 Corvanta. Todos os direitos reservados.");

ReportLayout FCaixa();
// The four bills layouts: "Pagar", "Receber", "Pagas", "Recebidas".
ReportLayout bills(const QString &kind);
ReportLayout Ends();
ReportLayout Tels();
ReportLayout Tels2();

} // namespace Layouts
