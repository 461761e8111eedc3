#include "report/reportdocument.h"

#include <QCoreApplication>
#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextTable>
#include <cmath>

#include "report/chartobject.h"
#include "formats/errors.h"
#include "packaging/veltraneversion.h"

namespace {

// Pixels of 1/96 inch: the unit of the layout and of the charts, as on a
// screen, so that the charts' fonts and lines come out as in their SVG files.
constexpr int kResolution = 96;
// The footer's strip at the bottom of each page's printable area.
constexpr qreal kFooterHeight = 28;

QPageLayout PageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 15, 12),
                       QPageLayout::Millimeter);
}

QFont TextFont(qreal points, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QTextCharFormat CharFormat(qreal points, bool bold = false)
{
    QTextCharFormat format;
    format.setFont(TextFont(points, bold));
    return format;
}

[[noreturn]] void Fail(const QString& path)
{
    throw OutputError(
        QCoreApplication::translate("Report", "не удалось записать файл «%1»").arg(path).toStdString());
}

} // namespace

ReportDocument::ReportDocument(const QString& title)
    : title_(title), cursor_(&document_), charts_(std::make_unique<ChartObject>())
{
    document_.setDocumentMargin(0);
    document_.setDefaultFont(TextFont(9.5));
    const QRectF page = PageLayout().paintRectPixels(kResolution);
    document_.setPageSize(QSizeF(page.width(), page.height() - kFooterHeight));
    document_.documentLayout()->registerHandler(ChartObject::kType, charts_.get());

    QTextBlockFormat block;
    block.setBottomMargin(4);
    cursor_.setBlockFormat(block);
    cursor_.insertText(title, CharFormat(16, true));
    cursor_.insertBlock(block);
    cursor_.insertText(QCoreApplication::translate("Report", "Составлен %1, Veltrane %2")
                           .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                                QString::fromUtf8(VeltraneVersion())),
                       CharFormat(9.5));
}

ReportDocument::~ReportDocument() = default;

void ReportDocument::Heading(const QString& text)
{
    QTextBlockFormat block;
    block.setTopMargin(14);
    block.setBottomMargin(4);
    cursor_.insertBlock(block);
    cursor_.insertText(text, CharFormat(12.5, true));
    heading_ = cursor_.block();
}

void ReportDocument::Subheading(const QString& text)
{
    QTextBlockFormat block;
    block.setTopMargin(9);
    block.setBottomMargin(3);
    cursor_.insertBlock(block);
    cursor_.insertText(text, CharFormat(10.5, true));
    if (!heading_)
        heading_ = cursor_.block();
}

void ReportDocument::Paragraph(const QString& text)
{
    QTextBlockFormat block;
    block.setTopMargin(3);
    block.setBottomMargin(3);
    block.setAlignment(Qt::AlignJustify);
    cursor_.insertBlock(block);
    cursor_.insertText(text, CharFormat(9.5));
}

void ReportDocument::KeepWithHeading(qreal needed)
{
    if (!heading_)
        return;
    QAbstractTextDocumentLayout* layout = document_.documentLayout();
    const qreal page = document_.pageSize().height();
    const qreal top = layout->blockBoundingRect(*heading_).top();
    const qreal end = layout->blockBoundingRect(cursor_.block()).bottom() + needed;
    if (needed < page && std::floor(top / page) != std::floor(end / page)) {
        QTextCursor at(*heading_);
        QTextBlockFormat format = at.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        at.setBlockFormat(format);
    }
    heading_.reset();
}

void ReportDocument::Table(const std::vector<Column>& columns, const std::vector<std::vector<QString>>& rows,
                           int bold)
{
    // The header and two rows, at least, under the heading.
    KeepWithHeading(60);
    // One edit: the layout, once made, follows every edit, and cell by cell
    // it would lay the table out again for each of its cells.
    cursor_.beginEditBlock();
    QTextBlockFormat gap;
    gap.setTopMargin(2);
    cursor_.insertBlock(gap);
    QTextTableFormat format;
    format.setBorder(0.6);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(120, 120, 120));
    format.setBorderCollapse(true);
    format.setCellPadding(2.5);
    format.setCellSpacing(0);
    format.setHeaderRowCount(1);
    format.setTopMargin(2);
    format.setBottomMargin(4);
    QTextTable* table = cursor_.insertTable(int(rows.size() + 1), int(columns.size()), format);
    const auto fill = [&](int row, int column, const QString& text, bool strong) {
        QTextTableCell cell = table->cellAt(row, column);
        QTextCursor at = cell.firstCursorPosition();
        QTextBlockFormat block;
        block.setAlignment(columns[std::size_t(column)].number && row > 0 ? Qt::AlignRight : Qt::AlignLeft);
        at.setBlockFormat(block);
        at.insertText(text, CharFormat(8.5, strong));
    };
    QTextTableCellFormat header;
    header.setBackground(QColor(232, 232, 232));
    for (std::size_t c = 0; c < columns.size(); ++c) {
        table->cellAt(0, int(c)).setFormat(header);
        fill(0, int(c), columns[c].title, true);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < columns.size() && c < rows[r].size(); ++c)
            fill(int(r + 1), int(c), rows[r][c], int(r) == bold);
    }
    cursor_.endEditBlock();
    cursor_.movePosition(QTextCursor::End);
}

void ReportDocument::Chart(QChart* chart, QSizeF size, double width, Drawing drawing)
{
    const qreal shownWidth = document_.pageSize().width() * width;
    const QSizeF shown(shownWidth, shownWidth * size.height() / size.width());
    KeepWithHeading(shown.height() + 8);
    QTextBlockFormat block;
    block.setTopMargin(4);
    block.setBottomMargin(4);
    block.setAlignment(Qt::AlignHCenter);
    cursor_.insertBlock(block);
    cursor_.insertText(QString(QChar::ObjectReplacementCharacter), charts_->Add(chart, size, shown, drawing == Drawing::Raster));
}

void ReportDocument::Save(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Fail(path);
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(PageLayout());
        writer.setResolution(kResolution);
        writer.setTitle(title_);
        writer.setCreator(QStringLiteral("Veltrane %1").arg(QString::fromUtf8(VeltraneVersion())));
        document_.documentLayout()->setPaintDevice(&writer);
        const QSizeF page = document_.pageSize();
        const int pages = document_.pageCount();
        QPainter painter;
        if (!painter.begin(&writer))
            Fail(path);
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                writer.newPage();
            painter.save();
            const QRectF clip(0, i * page.height(), page.width(), page.height());
            painter.translate(0, -clip.top());
            painter.setClipRect(clip);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = clip;
            document_.documentLayout()->draw(&painter, context);
            painter.restore();
            painter.setFont(TextFont(8));
            painter.setPen(QColor(90, 90, 90));
            const QRectF footer(0, page.height(), page.width(), kFooterHeight);
            painter.drawLine(footer.topLeft() + QPointF(0, 6), footer.topRight() + QPointF(0, 6));
            painter.drawText(footer.adjusted(0, 8, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title_);
            painter.drawText(
                footer.adjusted(0, 8, 0, 0), Qt::AlignRight | Qt::AlignVCenter,
                QCoreApplication::translate("Report", "Страница %1 из %2").arg(i + 1).arg(pages));
        }
        const bool ended = painter.end();
        document_.documentLayout()->setPaintDevice(nullptr);
        if (!ended)
            Fail(path);
    }
    if (file.error() != QFileDevice::NoError || !file.commit())
        Fail(path);
}
