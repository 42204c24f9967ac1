#pragma once
// The printer canvas: everything the printed documents use of a printer.
//
// Coordinates are printer dots measured from the top-left corner of the
// printable area; x grows to the right and y downwards. A text drawn at
// (x, y) has the top-left corner of its first character there. Font sizes
// are in points, converted with the printer's resolution.
//
// The canvas keeps its font, pen and brush as plain state (set before or
// during a job); each drawing call uses the state as it stands. A new canvas
// has the default face, size 10, black text, a solid black pen of width 0
// (the thinnest line the printer draws) with round ends, and a solid white
// brush (texts get a white background until the brush is made clear).
//
// Implementations: QtPrintCanvas (platform/qt_print_canvas.h: the printer
// chosen in the print dialog, or a PDF file) and, for tests,
// RecordingCanvas (tests/support/recording_canvas.h).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <stdexcept>

class QWidget;
class QPaintDevice;

enum class PenStyle { Solid, Dash };
enum class PenCap { Round, Square, Flat };

struct PrintFontState {
    QString name;              // empty: the canvas's default face
    int size = 10;             // points
    bool bold = false;
    bool underline = false;
    QColor color = Qt::black;
    int orientation = 0;       // turn of the text, tenths of a degree counter-clockwise
};

struct PrintPenState {
    int width = 0;             // dots; 0 = the thinnest line
    PenStyle style = PenStyle::Solid;
    QColor color = Qt::black;
    PenCap cap = PenCap::Round;
};

// A printer failure (the job cannot begin, a page cannot be added, the output
// cannot be written). Its text is shown by the application's error catch.
class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PrintCanvas {
public:
    virtual ~PrintCanvas() = default;

    // ---- The printer -------------------------------------------------------
    virtual int horizontalResolution() const = 0;  // dots per inch
    virtual int pageWidth() const = 0;             // printable width in dots
    virtual int pageHeight() const = 0;            // printable height in dots

    // ---- The job (failures throw PrintError) --------------------------------
    virtual void beginDoc(const QString& title) = 0;
    virtual void newPage() = 0;
    virtual void endDoc() = 0;
    virtual void abort() = 0;                      // drops the job; no output
    virtual bool printing() const = 0;             // between beginDoc and endDoc/abort
    // The files the jobs so far were written to, when the printer writes
    // files (print to a PDF file): one per job, in order. Empty otherwise.
    virtual QStringList writtenFiles() const { return {}; }

    // ---- Where the page sits on the paper -------------------------------------
    // The document's frame runs from x = left to x = right: a canvas that
    // knows where its printable area lies on the paper shifts what it draws
    // from then on (this job and the next) so that the frame sits in the
    // middle of the paper, never past the printable area. Coordinates stay
    // as they are for the document.
    virtual void centreFrame(int left, int right) {}

    // ---- Font --------------------------------------------------------------
    virtual void setFontName(const QString& name) { font_.name = name; }
    virtual void setFontSize(int points) { font_.size = points; }
    virtual void setFontBold(bool on) { font_.bold = on; }
    virtual void setFontUnderline(bool on) { font_.underline = on; }
    virtual void setFontColor(const QColor& c) { font_.color = c; }
    virtual void setFontOrientation(int tenthsOfDegree) { font_.orientation = tenthsOfDegree; }
    const PrintFontState& font() const { return font_; }

    // ---- Pen and brush -----------------------------------------------------
    virtual void setPenWidth(int dots) { pen_.width = dots < 0 ? 0 : dots; }
    virtual void setPenStyle(PenStyle s) { pen_.style = s; }
    virtual void setPenColor(const QColor& c) { pen_.color = c; }
    virtual void setPenCap(PenCap c) { pen_.cap = c; }
    const PrintPenState& pen() const { return pen_; }
    // Clear brush: texts without background, shapes not filled.
    virtual void setBrushClear() { brushClear_ = true; }
    // Solid brush of one colour: texts on that background, shapes filled.
    virtual void setBrushColor(const QColor& c) { brushClear_ = false; brushColor_ = c; }
    bool brushClear() const { return brushClear_; }
    QColor brushColor() const { return brushColor_; }

    // ---- Measuring (current font) ----------------------------------------------
    // A text is measured and drawn in its shown form (DisplayText,
    // platform/shown_text.h): a stored text's kept bytes print as characters.
    int textWidth(const QString& text);
    virtual int textHeight(const QString& text) = 0;

    // ---- Drawing -------------------------------------------------------------
    void textOut(int x, int y, const QString& text);
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    // Rectangle with rounded corners; the corner ellipse is ellipseWidth x
    // ellipseHeight dots.
    virtual void roundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) = 0;
    // Ellipse (a circle when square) inside the box (x1, y1)-(x2, y2).
    virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
    // Closed polygon through the points.
    virtual void polygon(const QVector<QPoint>& points) = 0;
    // The picture stretched into the box (x1, y1)-(x2, y2).
    virtual void stretchDraw(int x1, int y1, int x2, int y2, const QImage& picture) = 0;

protected:
    // The printer's own measuring and drawing, of the shown form.
    virtual int shownTextWidth(const QString& shown) = 0;
    virtual void drawShownText(int x, int y, const QString& shown) = 0;

    PrintFontState font_;
    PrintPenState pen_;
    bool brushClear_ = false;
    QColor brushColor_ = Qt::white;
};

// The face actually used for a font name: the canvas default for an empty
// name, and the metric-compatible free faces for the common office faces
// when the system does not have them ("Calibri" -> "Carlito", "Times New
// Roman" -> "Liberation Serif", "Arial" -> "Liberation Sans").
QString ResolvePrintFontFamily(const QString& name);
// The default face of the printer canvases.
QString DefaultPrintFontFamily();
// The Qt font for a canvas font state (size in points; the device used for
// measuring or painting gives the resolution).
QFont MakePrintFont(const PrintFontState& state);

// The Qt print dialog; the chosen printer as a canvas, or nullptr. Printing
// to a file, the dialog proposes `documentName` + ".pdf" in the working
// folder (the application's name when `documentName` is empty).
std::unique_ptr<PrintCanvas> chooseQtPrinter(QWidget* parent, const QString& documentName = {});
// A text (a document's name, a job title) as the stem of a file name in a
// chosen folder: the characters that would lead out of the folder or that
// file systems refuse become "_"; at most 240 bytes; never empty ("cetak").
QString PrintFileStem(const QString& text);
// That proposal: the working folder + `documentName` (characters a file
// name cannot hold made "_") + ".pdf".
QString ProposedPrintFileName(const QString& documentName);
