#pragma once
#include <QPdfWriter>
#include <memory>

class MotorPdf;
class QPainter;

// The PDF file of the report engine. It is a QPdfWriter to the layouts (the same pages,
// resolution and font metrics, so a document is composed exactly as for Qt's own PDF output),
// with a paint engine of its own for the drawing: Qt's engine writes every letter with a
// positioning operator of its own and compresses each page through buffers of 10 MB, which
// made a list of a few thousand rows cost many times the reading of its rows. Here a run of
// text is one string of a font made of the outlines of the letters used (with the table that
// gives their characters back to a reader, pdftotext included); lines, boxes and fills are
// paths; a picture is written once however often it is drawn.
//
//   EscritorPdf w(arquivo);
//   w.setPageLayout(layout);
//   QPainter p(&w);   // ... w.newPage() ...
//   p.end();          // the file is complete; w.ok() tells whether it was written
class EscritorPdf : public QPdfWriter
{
public:
    explicit EscritorPdf(const QString &arquivo);
    ~EscritorPdf() override;

    bool newPage() override;
    // False when the file could not be written.
    bool ok() const;
    // One line of text in a rectangle, aligned as QPainter::drawText(r, alinha, texto) aligns
    // it, written at once without a text layout (the painter's transformation applies). False
    // when it is not such a line (word wrap, more lines, wider than the rectangle, a clip,
    // letters of a script that is shaped): the caller then draws it with the painter.
    bool desenhaLinha(const QPainter &p, const QRectF &r, int alinha, const QString &texto, const QFont &fonte,
                      const QColor &cor);

protected:
    QPaintEngine *paintEngine() const override;

private:
    std::unique_ptr<MotorPdf> m_motor;
};
