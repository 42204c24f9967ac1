/*
 * PdfDocument builds a PDF through libharu: the constructor creates the library document with an
 * error handler that routes every library error into recordLibraryError, which keeps only the
 * first one, and later calls check failed() or ready() and return early. setFont maps a requested
 * name to a built-in face and then tries to embed the matching Liberation TrueType file, which
 * gets a shared text map; only when that fails does it use the built-in face with Windows Latin-1
 * bytes. encode turns text into the bytes the chosen font expects, and textWidth and showText both
 * use it. Line width, colours and dash are only recorded by their setters; applyGraphicsState
 * writes them to the page just before text or a stroke. save serialises the document into the
 * library's memory stream, reads it back and writes the file; drawing needs addPage first, and
 * text needs setFont.
 */
#include "platform/pdf.h"
#include "platform/work_progress.h"
#include "platform/printed_text.h"
#include "platform/safe_save.h"
#include "platform/file_errors.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <fontconfig/fontconfig.h>
#include <hpdf.h>
#include <hpdf_doc.h>
#include <hpdf_objects.h>

#include "platform/shown_text.h"

namespace {

// The library calls this for each error it raises; userData is the `this` passed to HPDF_New in
// the constructor.
void HPDF_STDCALL OnLibraryError(HPDF_STATUS errorNo, HPDF_STATUS detailNo, void* userData) {
    static_cast<PdfDocument*>(userData)->recordLibraryError(errorNo, detailNo);
}

// The header keeps the library handles as void* so that it need not include hpdf.h; these casts
// restore their types.
HPDF_Doc Doc(void* p) { return static_cast<HPDF_Doc>(p); }
HPDF_Page Page(void* p) { return static_cast<HPDF_Page>(p); }
HPDF_Font Font(void* p) { return static_cast<HPDF_Font>(p); }

// The Windows Latin-1 (code page 1252) bytes of a text; characters outside it
// become "?", control characters a blank.
QByteArray ToWinAnsi(const QString& text) {
    // The Unicode characters that code page 1252 places in its 0x80–0x9F range. A character in
    // that range that is not listed here, and any other character outside Latin-1, becomes "?"
    // through the lookup's default.
    static const QHash<char16_t, char> extra = {
        {0x20AC, char(0x80)}, {0x201A, char(0x82)}, {0x0192, char(0x83)}, {0x201E, char(0x84)},
        {0x2026, char(0x85)}, {0x2020, char(0x86)}, {0x2021, char(0x87)}, {0x02C6, char(0x88)},
        {0x2030, char(0x89)}, {0x0160, char(0x8A)}, {0x2039, char(0x8B)}, {0x0152, char(0x8C)},
        {0x017D, char(0x8E)}, {0x2018, char(0x91)}, {0x2019, char(0x92)}, {0x201C, char(0x93)},
        {0x201D, char(0x94)}, {0x2022, char(0x95)}, {0x2013, char(0x96)}, {0x2014, char(0x97)},
        {0x02DC, char(0x98)}, {0x2122, char(0x99)}, {0x0161, char(0x9A)}, {0x203A, char(0x9B)},
        {0x0153, char(0x9C)}, {0x017E, char(0x9E)}, {0x0178, char(0x9F)},
    };
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // For example, a tab (0x09) becomes a blank, "é" (0xE9) passes through as the single byte
        // 0xE9, and a CJK character becomes "?".
        if (u < 0x20 || u == 0x7F) out += ' ';
        else if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) out += char(u);
        else out += extra.value(u, '?');
    }
    return out;
}

// The built-in face for a requested name, or empty when it is not one.
QString BuiltInFace(const QString& requested) {
    // The matching is exact but ignores letter case, and the canonical spelling is returned, so
    // "helvetica-bold" gives "Helvetica-Bold".
    static const QStringList faces = {
        "Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique",
        "Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
        "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic",
        "Symbol", "ZapfDingbats"};
    // The aliases are only consulted when no face matches. The key is trimmed and lowercased, so "
    // Arial Bold " gives "Helvetica-Bold"; an unknown name gives an empty string.
    static const QHash<QString, QString> aliases = {
        {"arial", "Helvetica"}, {"arial-bold", "Helvetica-Bold"}, {"arial bold", "Helvetica-Bold"},
        {"times", "Times-Roman"}, {"times new roman", "Times-Roman"},
        {"times new roman-bold", "Times-Bold"}, {"times new roman bold", "Times-Bold"},
        {"courier new", "Courier"}, {"courier new-bold", "Courier-Bold"},
        {"courier new bold", "Courier-Bold"}};
    const QString key = requested.trimmed().toLower();
    for (const QString& f : faces)
        if (f.toLower() == key) return f;
    return aliases.value(key);
}

// The TrueType file that prints a built-in text face with every character:
// the Liberation face of the same widths, as fontconfig finds it (a face of
// another family when Liberation is missing: the widths are measured on the
// font used all the same), else the usual Debian place of the Liberation
// files. Empty for Symbol and ZapfDingbats, or when there is no such file.
QString TrueTypeFileFor(const QString& face) {
    // The family comes from the prefix of the face name. Symbol and ZapfDingbats return before the
    // cache is consulted.
    QString family;
    if (face.startsWith(QLatin1String("Times"))) family = QStringLiteral("Liberation Serif");
    else if (face.startsWith(QLatin1String("Helvetica"))) family = QStringLiteral("Liberation Sans");
    else if (face.startsWith(QLatin1String("Courier"))) family = QStringLiteral("Liberation Mono");
    else return QString();
    const bool bold = face.contains(QLatin1String("Bold"));
    // "Times-BoldItalic" sets both flags; "Helvetica-BoldOblique" counts as italic too.
    const bool italic = face.contains(QLatin1String("Italic")) || face.contains(QLatin1String("Oblique"));

    // The cache is shared by every document and guarded by the mutex. A result is kept for the
    // life of the process, an empty one included, so a font installed later is not found.
    static QMutex mutex;
    static QHash<QString, QString> known;
    QMutexLocker lock(&mutex);
    if (auto it = known.constFind(face); it != known.constEnd()) return it.value();

    QString file;
    if (FcPattern* pattern = FcPatternCreate()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
        // After substitution, FcFontMatch returns the nearest installed font, which may belong to
        // another family. That is why the format of the match is checked again below.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* path = nullptr;
            FcChar8* format = nullptr;
            // The strings belong to `match`, so the path is copied into a QString before the
            // pattern is destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
                FcPatternGetString(match, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
                qstrcmp(reinterpret_cast<const char*>(format), "TrueType") == 0) {
                const QString found = QString::fromUtf8(reinterpret_cast<const char*>(path));
                // The library reads single TrueType files, not collections.
                if (found.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive) && QFileInfo(found).isReadable())
                    file = found;
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    // For example, Helvetica-Bold gives "LiberationSans-Bold.ttf" in the fallback folder.
    if (file.isEmpty()) {
        QString name = family;
        name.remove(QLatin1Char(' '));
        name += bold && italic ? QStringLiteral("-BoldItalic")
                : bold         ? QStringLiteral("-Bold")
                : italic       ? QStringLiteral("-Italic")
                               : QStringLiteral("-Regular");
        const QString path = QStringLiteral("/usr/share/fonts/truetype/liberation2/") + name + QStringLiteral(".ttf");
        if (QFileInfo(path).isReadable()) file = path;
    }
    // The empty result is cached as well.
    known.insert(face, file);
    return file;
}

// The text map of a TrueType font written in UTF-8: the library writes each
// character as its 16-bit Unicode value, so the map gives every code its
// own value. (The map the library writes itself maps every code to 0, which
// readers refuse; searching and copying would depend on their guesses.)
QByteArray IdentityUnicodeMap() {
    // Each bfrange line maps the 256 codes <hh00>..<hhFF> to themselves. With the eight surrogate
    // blocks skipped there are 248 lines, and flushing every 100 groups them into blocks of 100,
    // 100 and 48.
    QByteArray ranges;
    int inBlock = 0;
    QByteArray body;
    auto flush = [&] {
        if (inBlock == 0) return;
        body += QByteArray::number(inBlock) + " beginbfrange\n" + ranges + "endbfrange\n";
        ranges.clear();
        inBlock = 0;
    };
    for (int high = 0; high < 256; ++high) {
        if (high >= 0xD8 && high <= 0xDF) continue;  // surrogates are no characters
        // For example, high = 0x4E gives "4E" and the line "<4E00> <4EFF> <4E00>"; high = 10 is
        // padded to "0A".
        const QByteArray h = QByteArray::number(high, 16).rightJustified(2, '0').toUpper();
        ranges += "<" + h + "00> <" + h + "FF> <" + h + "00>\n";
        if (++inBlock == 100) flush();
    }
    flush();
    return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
           "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
           "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n" +
           body + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// Gives a UTF-8 TrueType font (a Type0 font dictionary) the text map above,
// one stream shared by the document's fonts (made on first use in `*map`).
bool SetUnicodeMap(HPDF_Doc doc, HPDF_Font font, void** map) {
    // The stream is made once per document in unicodeMap_, using the library's own memory manager
    // and cross-reference table of the document.
    if (!*map) {
        HPDF_Dict stream = HPDF_DictStream_New(doc->mmgr, doc->xref);
        if (!stream) return false;
        // The stream is compressed when text compression is on, as the constructor sets it.
        if (doc->compression_mode & HPDF_COMP_TEXT) stream->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
        // The map's text is the same for every document, so it is built once.
        static const QByteArray text = IdentityUnicodeMap();
        if (HPDF_Stream_Write(stream->stream, reinterpret_cast<const HPDF_BYTE*>(text.constData()),
                              HPDF_UINT(text.size())) != HPDF_OK)
            return false;
        *map = stream;
    }
    // The font dictionary's ToUnicode entry points at the one shared stream.
    return HPDF_Dict_Add(reinterpret_cast<HPDF_Dict>(font), "ToUnicode", static_cast<HPDF_Dict>(*map)) == HPDF_OK;
}

// Only the errors listed here get their own text; every other code gets the generic text.
QString LibraryErrorText(unsigned long errorNo) {
    switch (errorNo) {
    case HPDF_FAILD_TO_ALLOC_MEM: return QStringLiteral("memori tidak cukup");
    case HPDF_FILE_IO_ERROR: return QStringLiteral("kesalahan baca/tulis berkas");
    case HPDF_PAGE_INVALID_SIZE: return QStringLiteral("ukuran halaman di luar batas (3 s.d. 14400 titik)");
    case HPDF_PAGE_OUT_OF_RANGE: return QStringLiteral("nilai di luar batas");
    case HPDF_INVALID_FONT_NAME: return QStringLiteral("nama huruf tidak dikenal");
    case HPDF_PAGE_INVALID_GMODE: return QStringLiteral("urutan perintah gambar tidak sah");
    default: return QStringLiteral("kesalahan pustaka PDF");
    }
}

}  // namespace

// When HPDF_New fails, doc_ stays null, but failed() is then true, so no later call reaches doc_.
PdfDocument::PdfDocument() {
    HPDF_Doc doc = HPDF_New(OnLibraryError, this);
    if (!doc) {
        fail(QStringLiteral("Dokumen PDF tidak dapat dibuat (memori tidak cukup)."));
        return;
    }
    doc_ = doc;
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    // This makes the "UTF-8" encoder available, which loadTrueType asks for.
    HPDF_UseUTFEncodings(doc);
    HPDF_SetInfoAttr(doc, HPDF_INFO_CREATOR, "Bangrava");
}

PdfDocument::~PdfDocument() {
    if (doc_) HPDF_Free(Doc(doc_));
}

void PdfDocument::fail(const QString& text) {
    if (error_.isEmpty()) error_ = text;
}

void PdfDocument::recordLibraryError(unsigned long errorNo, unsigned long detailNo) {
    // Reading the finished document reports its end through the handler too.
    if (readingStream_ && errorNo == HPDF_STREAM_EOF) return;
    // While a font is loading, an error only sets the flag that loadTrueType checks. loadTrueType
    // then clears the library's error and falls back instead of failing the document.
    if (loadingFont_) {
        fontLoadFailed_ = true;
        return;
    }
    // The code is shown as four hex digits, for example 0x1015 as "1015".
    fail(QStringLiteral("Dokumen PDF gagal dibuat: %1 (kode %2/%3).")
             .arg(LibraryErrorText(errorNo))
             .arg(errorNo, 4, 16, QLatin1Char('0'))
             .arg(detailNo));
}

bool PdfDocument::ready(const char* what) {
    if (failed()) return false;
    if (!page_) {
        fail(QStringLiteral("Dokumen PDF: %1 sebelum halaman dibuat.").arg(QLatin1String(what)));
        return false;
    }
    return true;
}

void PdfDocument::addPage(double width, double height) {
    if (failed()) return;
    WorkStep();  // a run with its progress bar stops between pages
    // A path begun on the previous page is dropped, not drawn on the new one.
    if (!path_.empty()) path_.clear();
    HPDF_Page page = HPDF_AddPage(Doc(doc_));
    // failed() is checked as well because the handler may have recorded an error even when a page
    // came back.
    if (!page || failed()) {
        fail(QStringLiteral("Halaman PDF tidak dapat ditambahkan."));
        return;
    }
    page_ = page;
    ++pages_;
    // A size outside the library's range raises an error through the handler, which fails the
    // document.
    HPDF_Page_SetWidth(page, HPDF_REAL(width));
    HPDF_Page_SetHeight(page, HPDF_REAL(height));
    // The new page starts from the default graphics state, so the recorded state must be written
    // to it again.
    stateDirty_ = true;
}

void PdfDocument::setFont(const QString& name, double size) {
    if (failed()) return;
    const QString face = BuiltInFace(name);
    if (face.isEmpty()) {
        fail(QStringLiteral("Huruf PDF \"%1\" tidak dikenal.").arg(name));
        return;
    }
    const QString file = TrueTypeFileFor(face);
    if (!file.isEmpty()) {
        // A null result leaves the built-in face below to print the text.
        void* font = loadTrueType(file);
        if (font) {
            font_ = font;
            unicodeFont_ = true;
            fontName_ = face;
            fontFile_ = file;
            fontSize_ = size;
            return;
        }
    }
    // Symbol and ZapfDingbats keep their own built-in encoding (no encoding name); the text faces
    // use WinAnsi, which matches ToWinAnsi.
    const bool symbolic = face == QLatin1String("Symbol") || face == QLatin1String("ZapfDingbats");
    HPDF_Font font = HPDF_GetFont(Doc(doc_), face.toLatin1().constData(),
                                  symbolic ? nullptr : "WinAnsiEncoding");
    if (!font || failed()) {
        fail(QStringLiteral("Huruf PDF \"%1\" tidak dapat dipakai.").arg(name));
        return;
    }
    font_ = font;
    unicodeFont_ = false;
    fontName_ = face;
    fontFile_.clear();
    fontSize_ = size;
}

// On the first call for a file, the file is loaded and embedded, and the library's font name, or
// an empty name on failure, is cached. An empty entry is never retried.
void* PdfDocument::loadTrueType(const QString& file) {
    HPDF_Doc doc = Doc(doc_);
    auto it = loadedFonts_.constFind(file);
    if (it == loadedFonts_.constEnd()) {
        // A file the library cannot read leaves the built-in face in use
        // rather than failing the document.
        loadingFont_ = true;
        fontLoadFailed_ = false;
        // QFile::encodeName gives the path in the file system's 8-bit encoding.
        const char* loaded = HPDF_LoadTTFontFromFile(doc, QFile::encodeName(file).constData(), HPDF_TRUE);
        loadingFont_ = false;
        QByteArray libraryName;
        if (loaded && !fontLoadFailed_) libraryName = loaded;
        else HPDF_ResetError(doc);
        it = loadedFonts_.insert(file, libraryName);
    }
    if (it.value().isEmpty()) return nullptr;
    loadingFont_ = true;
    fontLoadFailed_ = false;
    // The font with the UTF-8 encoder is fetched on every call; unicodeMapped_ ensures each font
    // object gets its ToUnicode entry only once.
    HPDF_Font font = HPDF_GetFont(doc, it.value().constData(), "UTF-8");
    if (font && !fontLoadFailed_ && !unicodeMapped_.contains(font)) {
        if (SetUnicodeMap(doc, font, &unicodeMap_)) unicodeMapped_.insert(font);
        else fontLoadFailed_ = true;
    }
    loadingFont_ = false;
    if (!font || fontLoadFailed_) {
        HPDF_ResetError(doc);
        // Clearing the cached name sends every later setFont call for this file straight to the
        // built-in face.
        loadedFonts_[file].clear();
        return nullptr;
    }
    return font;
}

// The library gives widths in 1/1000 of the font size: a width of 500 at size 10 is 5 points. The
// bytes come from encode, so a measured text matches what showText writes.
double PdfDocument::textWidth(const QString& text) const {
    if (failed() || !font_ || text.isEmpty()) return 0;
    const QByteArray bytes = encode(PrintedText(text));
    HPDF_TextWidth tw = HPDF_Font_TextWidth(Font(font_), reinterpret_cast<const HPDF_BYTE*>(bytes.constData()),
                                            HPDF_UINT(bytes.size()));
    return double(tw.width) * fontSize_ / 1000.0;
}

QByteArray PdfDocument::encode(const QString& shown) const {
    // The built-in faces take Windows Latin-1 bytes, and the embedded TrueType faces take UTF-8.
    if (!unicodeFont_) return ToWinAnsi(shown);
    // Control characters print as blanks, as in the built-in faces.
    QString text = shown;
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char(' ');
    return text.toUtf8();
}

void PdfDocument::setTextColor(const QColor& color) {
    textColor_ = color;
    stateDirty_ = true;
}

void PdfDocument::setLineWidth(double width) {
    // A negative width is clamped to 0.
    lineWidth_ = width < 0 ? 0 : width;
    stateDirty_ = true;
}

void PdfDocument::setStrokeColor(const QColor& color) {
    stroke_ = color;
    stateDirty_ = true;
}

QColor PdfDocument::colorFromValue(uint32_t value) {
    // For example, 0x0000FF gives red (255, 0, 0) and 0xFF0000 gives blue.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void PdfDocument::setDash(const QVector<int>& pattern, int phase) {
    QVector<int> p;
    // Negative lengths become 0. A single value is kept as it is, and [4, 2, 1] becomes [4, 2, 1,
    // 4, 2, 1].
    for (int v : pattern) p << qMax(0, v);
    // The file format wants pairs; a single value means on and off alike.
    if (p.size() > 1 && p.size() % 2 == 1) p += p;
    // The limit is checked after doubling, so five values (ten after doubling) fail the document.
    if (p.size() > 8) {
        fail(QStringLiteral("Pola garis putus-putus PDF terlalu panjang."));
        return;
    }
    bool allZero = true;
    for (int v : p) allZero = allZero && v == 0;
    // A pattern of zeros only is treated as solid.
    dash_ = allZero ? QVector<int>() : p;
    dashPhase_ = qMax(0, phase);
    stateDirty_ = true;
}

// The whole state is written at once. The fill colour is the text colour, because text is painted
// with the fill.
void PdfDocument::applyGraphicsState() {
    if (!stateDirty_) return;
    HPDF_Page page = Page(page_);
    HPDF_Page_SetLineWidth(page, HPDF_REAL(lineWidth_));
    HPDF_Page_SetRGBStroke(page, HPDF_REAL(stroke_.redF()), HPDF_REAL(stroke_.greenF()),
                           HPDF_REAL(stroke_.blueF()));
    HPDF_Page_SetRGBFill(page, HPDF_REAL(textColor_.redF()), HPDF_REAL(textColor_.greenF()),
                         HPDF_REAL(textColor_.blueF()));
    if (dash_.isEmpty()) {
        HPDF_Page_SetDash(page, nullptr, 0, 0);
    } else {
        // setDash guarantees at most 8 values, so the array cannot overflow.
        HPDF_UINT16 ptn[8];
        for (int i = 0; i < dash_.size(); ++i) ptn[i] = HPDF_UINT16(dash_[i]);
        HPDF_Page_SetDash(page, ptn, HPDF_UINT(dash_.size()), HPDF_UINT(dashPhase_));
    }
    stateDirty_ = false;
}

void PdfDocument::textOut(double x, double y, const QString& text) { showText(x, y, text, false); }

void PdfDocument::textOutTurned(double x, double y, const QString& text) { showText(x, y, text, true); }

void PdfDocument::showText(double x, double y, const QString& text, bool turned) {
    if (!ready("teks")) return;
    WorkStep();  // a page of many rows answers "Batal" between its rows
    if (!font_) {
        fail(QStringLiteral("Dokumen PDF: teks sebelum huruf dipilih."));
        return;
    }
    applyGraphicsState();
    const QByteArray bytes = encode(PrintedText(text));
    // An empty text draws nothing, although the graphics state has already been written.
    if (bytes.isEmpty()) return;
    HPDF_Page page = Page(page_);
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, Font(font_), HPDF_REAL(fontSize_));
    if (turned) {
        // The matrix (0, 1, -1, 0) rotates the text 90 degrees anticlockwise, so it advances
        // upwards from (x, y).
        HPDF_Page_SetTextMatrix(page, 0, 1, -1, 0, HPDF_REAL(x), HPDF_REAL(y));
        HPDF_Page_ShowText(page, bytes.constData());
    } else {
        HPDF_Page_TextOut(page, HPDF_REAL(x), HPDF_REAL(y), bytes.constData());
    }
    HPDF_Page_EndText(page);
}

void PdfDocument::moveTo(double x, double y) {
    if (!ready("garis")) return;
    // The steps stay in memory until stroke() writes them to the page.
    path_.push_back({true, x, y});
}

void PdfDocument::lineTo(double x, double y) {
    if (!ready("garis")) return;
    // A lineTo with no moveTo before it only starts the path at its point.
    if (path_.empty()) path_.push_back({true, x, y});
    else path_.push_back({false, x, y});
}

void PdfDocument::stroke() {
    if (!ready("garis")) return;
    WorkStep();
    if (path_.empty()) return;
    applyGraphicsState();
    HPDF_Page page = Page(page_);
    // A path of moves only is ended without a stroke, so nothing is drawn.
    bool drew = false;
    for (const PathStep& s : path_) {
        if (s.move) {
            HPDF_Page_MoveTo(page, HPDF_REAL(s.x), HPDF_REAL(s.y));
        } else {
            HPDF_Page_LineTo(page, HPDF_REAL(s.x), HPDF_REAL(s.y));
            drew = true;
        }
    }
    path_.clear();
    if (drew) HPDF_Page_Stroke(page);
    else HPDF_Page_EndPath(page);
}

void PdfDocument::line(double x1, double y1, double x2, double y2) {
    moveTo(x1, y1);
    lineTo(x2, y2);
    stroke();
}

void PdfDocument::rectangle(double x, double y, double width, double height) {
    if (!ready("kotak")) return;
    // The rectangle is drawn directly; any pending moveTo/lineTo path is discarded.
    path_.clear();
    applyGraphicsState();
    HPDF_Page page = Page(page_);
    HPDF_Page_Rectangle(page, HPDF_REAL(x), HPDF_REAL(y), HPDF_REAL(width), HPDF_REAL(height));
    HPDF_Page_Stroke(page);
}

bool PdfDocument::save(const QString& path, QString* error) {
    auto report = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    // A document with no pages is an error of its own, unless an earlier error is already kept.
    if (!failed() && pages_ == 0) fail(QStringLiteral("Dokumen PDF tidak berisi halaman."));
    if (failed()) return report(error_);

    HPDF_Doc doc = Doc(doc_);
    // This writes the document into the library's memory stream; its errors arrive through the
    // handler.
    HPDF_SaveToStream(doc);
    if (failed()) return report(error_);
    QByteArray bytes;
    bytes.reserve(qsizetype(HPDF_GetStreamSize(doc)));
    // The stream is rewound before reading.
    HPDF_ResetStream(doc);
    // While the flag is set, the handler ignores the end-of-stream status that the last read
    // reports.
    readingStream_ = true;
    for (;;) {
        HPDF_BYTE buf[64 * 1024];
        HPDF_UINT32 len = sizeof buf;
        const HPDF_STATUS st = HPDF_ReadFromStream(doc, buf, &len);
        // The last chunk arrives together with the end status, so it is appended before the status
        // is checked.
        bytes.append(reinterpret_cast<const char*>(buf), qsizetype(len));
        if (st == HPDF_STREAM_EOF) {
            HPDF_ResetError(doc);
            break;
        }
        if (st != HPDF_OK) break;
    }
    readingStream_ = false;
    // A stream that yielded nothing, or not a PDF, fails here even if the library reported no
    // error.
    if (!bytes.startsWith("%PDF")) {
        fail(QStringLiteral("Dokumen PDF gagal disusun."));
        return report(error_);
    }
    if (failed()) return report(error_);

    QString saveError;
    // A failure to write the file is reported with SaveFileWhole's message; it does not fail the
    // document.
    if (!SaveFileWhole(path, bytes, QStringLiteral("Berkas \"%1\" tidak dapat ditulis").arg(path), &saveError))
        return report(saveError);
    return true;
}
