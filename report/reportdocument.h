#ifndef VELTRANE_REPORT_REPORTDOCUMENT_H
#define VELTRANE_REPORT_REPORTDOCUMENT_H

// A report as it is put together: headings, paragraphs, tables and charts
// flowing over A4 pages, then written as one PDF with Qt's own writer.

#include <QSizeF>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBlock>
#include <memory>
#include <optional>
#include <vector>

class QChart;
class ChartObject;

class ReportDocument {
public:
    // Starts the report with its title and, under it, the date and time and
    // the program's version: "Составлен 16.12.2026 20:58, Veltrane 1.01".
    explicit ReportDocument(const QString& title);
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    void Heading(const QString& text);
    void Subheading(const QString& text);
    void Paragraph(const QString& text);

    struct Column {
        QString title;
        bool number = true;  // right-aligned
    };
    // A table with a header row, repeated on every page the table runs
    // over; the row `bold` (if any) in bold.
    void Table(const std::vector<Column>& columns, const std::vector<std::vector<QString>>& rows,
               int bold = -1);

    // chart, taken over, laid out at size (in pixels of 1/96 inch, as on a
    // screen) and drawn as vector graphics scaled to `width` of the page's
    // width. Raster: drawn as a picture of twice the pixels instead, for the
    // maps, whose cells (an image with an alpha channel) came out of the PDF
    // in wrong colours when drawn into it directly.
    enum class Drawing { Vector, Raster };
    void Chart(QChart* chart, QSizeF size, double width = 1.0, Drawing drawing = Drawing::Vector);

    // Writes the PDF to path whole or not at all; the footer of each page
    // says "Страница N из M". Throws OutputError.
    void Save(const QString& path);

private:
    // A heading, and what follows it up to a table or chart, goes to the next
    // page when that page would otherwise begin after it with `needed`
    // pixels of the table or chart.
    void KeepWithHeading(qreal needed);

    QString title_;
    QTextDocument document_;
    QTextCursor cursor_;
    std::unique_ptr<ChartObject> charts_;
    std::optional<QTextBlock> heading_;  // the last heading, until a table or chart
};

#endif
