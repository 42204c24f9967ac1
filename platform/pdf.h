#pragma once
// A thin layer over libharu for the PDF documents (the time schedule and the
// bar model of the network): pages of a given size, fonts by the names of
// the built-in faces, text, lines with width, dash pattern and colour,
// rectangles, saving.
//
// Units are PDF points (1/72 inch); x grows to the right from the left page
// edge, y grows upwards from the bottom page edge. A text is placed by the
// start of its baseline.
//
// Errors of the library (a page size out of range, an unknown font, no
// memory ...) never stop the program: the first one is kept, every later
// call does nothing, and save() fails with the kept message. Saving writes
// a temporary file that replaces the target only when the whole document
// has been written.
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <cstdint>
#include <vector>

class PdfDocument {
public:
    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    bool failed() const { return !error_.isEmpty(); }
    QString errorText() const { return error_; }

    // ---- pages --------------------------------------------------------------
    // Adds a page of width x height points; drawing goes to it from now on.
    void addPage(double width, double height);
    int pageCount() const { return pages_; }

    // ---- text ---------------------------------------------------------------
    // The built-in faces: "Times-Roman", "Times-Bold", "Times-Italic",
    // "Times-BoldItalic", "Helvetica"..., "Courier"..., "Symbol",
    // "ZapfDingbats", in any letter case; "Arial" stands for Helvetica,
    // "Times New Roman" for Times-Roman, "Courier New" for Courier (also
    // with "-Bold").
    // The text faces print with the TrueType face of the same widths
    // (Liberation Serif, Sans, Mono, found through fontconfig), embedded,
    // so that every character of a text prints (the built-in faces know
    // Windows Latin-1 only). Without such a file the built-in face is used
    // and a character outside Windows Latin-1 prints as "?".
    // Texts are measured and written in their shown form (DisplayText).
    void setFont(const QString& name, double size);
    QString fontName() const { return fontName_; }  // the built-in face asked for
    QString fontFile() const { return fontFile_; }  // the TrueType file used; empty: the built-in face
    double fontSize() const { return fontSize_; }
    // Width of `text` in the current font, in points.
    double textWidth(const QString& text) const;
    void setTextColor(const QColor& color);
    void textOut(double x, double y, const QString& text);
    // The text turned 90 degrees, read upwards, its baseline starting at (x, y).
    void textOutTurned(double x, double y, const QString& text);

    // ---- lines --------------------------------------------------------------
    void setLineWidth(double width);  // 0 = the thinnest line the viewer draws
    void setStrokeColor(const QColor& color);
    // A colour value with red in the lowest byte, then green, then blue.
    static QColor colorFromValue(uint32_t value);
    // Dash pattern: alternating on/off lengths (at most 8), starting `phase`
    // into the pattern; an empty pattern draws solid lines.
    void setDash(const QVector<int>& pattern, int phase);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // Strokes the path built by moveTo / lineTo with the width, colour and
    // dash in force now.
    void stroke();
    void line(double x1, double y1, double x2, double y2);
    // Outline of the rectangle with its lower-left corner at (x, y).
    void rectangle(double x, double y, double width, double height);

    // ---- output -------------------------------------------------------------
    bool save(const QString& path, QString* error);

    // Called by the library's error handler.
    void recordLibraryError(unsigned long errorNo, unsigned long detailNo);

private:
    // Both texts: upright, or turned 90 degrees to read upwards.
    void showText(double x, double y, const QString& text, bool turned);
    bool ready(const char* what);
    void* loadTrueType(const QString& file);  // HPDF_Font taking UTF-8, or nullptr
    QByteArray encode(const QString& shown) const;
    void applyGraphicsState();
    void fail(const QString& text);

    void* doc_ = nullptr;    // HPDF_Doc
    void* page_ = nullptr;   // HPDF_Page
    void* font_ = nullptr;   // HPDF_Font
    bool unicodeFont_ = false;  // font_ takes UTF-8 (an embedded TrueType face)
    QHash<QString, QByteArray> loadedFonts_;  // TrueType file -> the library's font name
    bool loadingFont_ = false;  // library errors now mean "fall back to the built-in face"
    bool fontLoadFailed_ = false;
    QSet<void*> unicodeMapped_;  // fonts given their text map
    void* unicodeMap_ = nullptr;  // HPDF_Dict: the text map they share
    QString fontName_;
    QString fontFile_;
    double fontSize_ = 0;
    int pages_ = 0;
    QString error_;
    bool readingStream_ = false;

    // Graphics state asked for, and what the current page has been given.
    double lineWidth_ = 1;
    QColor stroke_ = Qt::black;
    QColor textColor_ = Qt::black;
    QVector<int> dash_;
    int dashPhase_ = 0;
    bool stateDirty_ = true;

    struct PathStep {
        bool move;
        double x, y;
    };
    std::vector<PathStep> path_;
};
