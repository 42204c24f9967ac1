#include "documents/paper/print_frame.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QPainter>

#include "core/globals.h"
#include "core/project_data.h"
#include "core/textutil.h"
#include "platform/dialogs.h"
#include "platform/jpeg.h"
#include "documents/paper/print_table.h"

std::unique_ptr<PrintCanvas> Printer;
QString PaperHelpAddress = QStringLiteral("https://id.wikipedia.org/wiki/Ukuran_kertas");
std::function<QImage()> KopPanelSource;

namespace {

int32_t S(int32_t n) { return ScaleToPrinter(n); }

PrintCanvas& Canvas() {
    if (!Printer) throw PrintError("Printer belum dipilih.");
    return *Printer;
}

const TVorb& ProjectRecord() {
    static const TVorb empty;
    return Proyek.empty() ? empty : Proyek.front();
}

QString FirstUraian(const std::vector<TATM>& list) {
    return list.empty() ? QString() : list.front().Uraian;
}

// Design size of the letterhead panel of the report options window.
constexpr int kKopPanelWidth = 600;
constexpr int kKopPanelHeight = 130;

}  // namespace

QString PrintProposalName(const QString& documentName) {
    QString paper = documentName.trimmed();
    if (!AppTitle.isEmpty() && paper.startsWith(AppTitle)) paper = paper.mid(AppTitle.size()).trimmed();
    const QString code = ProjectCodeForFileName().trimmed();
    if (code.isEmpty()) return paper.isEmpty() ? documentName : paper;
    if (SafeFileNamePart(paper).contains(code)) return paper;
    return paper.isEmpty() ? code : code + QLatin1Char('_') + paper;
}

bool ChoosePrinter(QWidget* parent, const QString& documentName) {
    std::unique_ptr<PrintCanvas> chosen = Dialogs::choosePrinter(parent, PrintProposalName(documentName));
    if (!chosen) return false;
    Printer = std::move(chosen);
    return true;
}

int32_t ScaleToPrinter(int32_t length) {
    // The factor is single precision; the product is formed exactly and cut
    // toward zero.
    return int32_t(double(length) * double(PrinterScale));
}

void SetupPrintPage() {
    PrintCanvas& p = Canvas();
    PrinterScale = float(p.horizontalResolution() / 300.0);
    MarginLeft = S(200);
    PageRight = S(2350);
    MarginTop = S(150);
    PageBottom = p.pageHeight() - MarginTop;
    BottomReserve = S(300);
    RowHeight2 = S(55);
    RowHeight1 = S(45);
    LineThick = S(7);
    PageState = 0;
    p.centreFrame(MarginLeft, PageRight);
}

void CheckPaperLength() {
    ResultFlag = 0;
    PrintCanvas& p = Canvas();
    if (p.pageHeight() >= S(3220)) return;
    // A paper long and wide enough, set across (landscape), is short only
    // on its side: the message names the orientation, not the size.
    if (p.pageWidth() >= S(3220) && p.pageHeight() >= S(2350))
        Dialogs::message(PaperSetAcrossText(p.pageHeight(), p.horizontalResolution()));
    else
        Dialogs::message(QStringLiteral("Panjang kertas kurang dari 27,9 cm (Letter). Untuk menganti "
                                        "ukuran kertas, kunjungi ") +
                         PaperHelpAddress);
    ResultFlag = 1;
}

QString PaperSetAcrossText(int pageHeight, int dotsPerInch) {
    const double cm = dotsPerInch > 0 ? pageHeight * 2.54 / dotsPerInch : 0.0;
    const QString height = QString::number(cm, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
    return QStringLiteral("Kertas terpasang mendatar (Lanskap): tinggi halaman hanya ") + height +
           QStringLiteral(" cm, kurang dari 27,9 cm (Letter). Ukuran kertas ini cukup bila dipasang tegak: "
                          "pilih orientasi Potret pada \"Properti\" di dialog cetak, lalu cetak lagi.");
}

void CheckPaperWidth() {
    ResultFlag = 0;
    if (Canvas().pageWidth() < S(2350)) {
        Dialogs::message(QStringLiteral("Lebar kertas kurang dari 21 cm (A4). Untuk menganti ukuran "
                                        "kertas, kunjungi ") +
                         PaperHelpAddress);
        ResultFlag = 1;
    }
}

void StartPrintRows() {
    PageState = 0;
    CurY = MarginTop;
    CurX = MarginLeft;
}

bool BeginPrintJob(const QString& title) {
    SetupPrintPage();
    CheckPaperLength();
    if (ResultFlag == 1) return false;
    CheckPaperWidth();
    if (ResultFlag == 1) return false;
    StartPrintRows();
    PrintCanvas& p = Canvas();
    p.beginDoc(title);
    p.setBrushClear();
    p.setPenWidth(S(PrintLineWidth));
    return true;
}

int32_t CenteredX(int32_t a, int32_t b, int32_t w) {
    const int32_t d = b - a - w;
    const int32_t q = d / 2;  // toward zero
    const int32_t r = d % 2;  // -1, 0 or 1
    if (r == 0) return a + q;
    // d / 2 lies halfway between q and q + r: take the even one.
    return a + ((q % 2 == 0) ? q : q + r);
}

int32_t TextLineStep() { return std::max<int32_t>(RowHeight1, Canvas().textHeight(QStringLiteral("Xg"))); }

namespace {

// The lines of `text` that fit between lo and hi in the current font.
QStringList LinesWithin(const QString& text, int32_t lo, int32_t hi) {
    const int32_t room = std::max<int32_t>(hi - lo, 1);
    return Canvas().textWidth(text) <= room ? QStringList{text} : WrapToWidth(text, room);
}

}  // namespace

int PrintCenteredLines(const QString& text, int32_t a, int32_t b, int32_t lo, int32_t hi, int32_t step) {
    PrintCanvas& p = Canvas();
    const QStringList lines = LinesWithin(text, lo, hi);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) CurY += step;
        const int32_t w = p.textWidth(lines[i]);
        p.textOut(std::clamp(CenteredX(a, b, w), lo, std::max(lo, hi - w)), CurY, lines[i]);
    }
    return int(lines.size());
}

void PrintCenteredText(const QString& text, int32_t a, int32_t b) {
    PrintCenteredLines(text, a, b, MarginLeft, PageRight, TextLineStep());
}

void PrintProjectHeader(int32_t labelX) {
    PrintCanvas& p = Canvas();
    const TVorb& pr = ProjectRecord();
    p.setFontSize(10);
    const int32_t valueX = MarginLeft + S(500);
    const QString colon = QStringLiteral(": ");
    if (!pr.Pendahulu.isEmpty()) {
        p.textOut(labelX, CurY, QStringLiteral("Kegiatan"));
        PrintColonValue(valueX, colon, pr.Pendahulu, S(45));
    }
    CurY += S(55);
    p.textOut(labelX, CurY, QStringLiteral("Pekerjaan"));
    PrintColonValue(valueX, colon, pr.Uraian, S(45));
    CurY += S(55);
    p.textOut(labelX, CurY, QStringLiteral("Lokasi"));
    PrintColonValue(valueX, colon, pr.Ekstra2, S(45));
}

void PrintProjectHeaderIndented() { PrintProjectHeader(MarginLeft + S(100)); }

void PrintProjectHeaderAtEdge() { PrintProjectHeader(MarginLeft); }

void PrintProjectHeaderTahun() {
    PrintProjectHeaderIndented();
    PrintCanvas& p = Canvas();
    const TVorb& pr = ProjectRecord();
    const int32_t labelX = MarginLeft + S(100);
    const int32_t valueX = MarginLeft + S(500);
    CurY += S(55);
    p.textOut(labelX, CurY, QStringLiteral("Tahun Anggaran"));
    PrintColonValue(valueX, QStringLiteral(": "), pr.Satuan, S(45));
    CurY += S(55);
    p.textOut(labelX, CurY, QStringLiteral("Volume"));
    PrintColonValue(valueX, QStringLiteral(": "), pr.NoKegiatan, S(45));
}

QString KopPicturePath(const QString& companyText) {
    if (companyText.trimmed().isEmpty()) return QString();
    QString name;
    name.reserve(companyText.size() + 4);
    for (const QChar ch : companyText) {
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch == QLatin1Char(':') ||
            ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            name += QLatin1Char('_');
        else
            name += ch;
    }
    // Keep the file name within what file systems accept (255 bytes).
    while (name.toUtf8().size() > 251) name.chop(1);
    if (!name.isEmpty() && name.back().isHighSurrogate()) name.chop(1);
    name += QStringLiteral(".jpg");
    const QDir folder = QDir::current();
    const QString path = folder.absoluteFilePath(name);
    // Whatever the text held, the picture lies directly in the working folder.
    if (QFileInfo(path).absolutePath() != folder.absolutePath()) return QString();
    return path;
}

bool ReadKopPicture(const QString& companyText, QImage* out, QString* error) {
    const QString path = KopPicturePath(companyText);
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("Nama perusahaan kosong: tidak ada gambar kop surat.");
        return false;
    }
    return ReadJpeg(path, out, error);
}

QImage PaintKopPanel() {
    if (KopPanelSource) {
        QImage panel = KopPanelSource();
        if (!panel.isNull()) return panel;
    }
    QImage panel(kKopPanelWidth, kKopPanelHeight, QImage::Format_RGB32);
    panel.fill(Qt::white);
    QImage picture;
    if (ReadKopPicture(FirstUraian(PerusahaanRec), &picture)) {
        QPainter painter(&panel);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(FitPictureRect(picture.size(), panel.rect()), picture);
    }
    return panel;
}

QRect FitPictureRect(const QSize& picture, const QRect& box) {
    if (picture.isEmpty() || box.isEmpty()) return box;
    const QSize size = picture.scaled(box.size(), Qt::KeepAspectRatio);
    return QRect(box.left() + (box.width() - size.width()) / 2, box.top() + (box.height() - size.height()) / 2,
                 size.width(), size.height());
}

QRect KopPictureBox(const QSize& panel) {
    // 3 units a pixel each way keeps the picture's proportions; a panel
    // wider than the frame is narrowed to it in proportion.
    constexpr int32_t kLeft = 200, kRight = 2350, kTop = 50, kUnitsPerPixel = 3;
    int64_t w = int64_t(std::max(panel.width(), 0)) * kUnitsPerPixel;
    int64_t h = int64_t(std::max(panel.height(), 0)) * kUnitsPerPixel;
    if (w > kRight - kLeft) {
        h = h * (kRight - kLeft) / w;
        w = kRight - kLeft;
    }
    const int32_t left = int32_t((kLeft + kRight - w) / 2);
    return QRect(QPoint(left, kTop), QPoint(left + int32_t(w), kTop + int32_t(h)));
}

void DrawKopPicture(const QImage& picture) {
    if (picture.isNull()) return;
    // The box is worked out in 1/300 inch and then converted, so that it
    // keeps its shape and size on every printer.
    const QRect box = KopPictureBox(picture.size());
    Canvas().stretchDraw(S(box.left()), S(box.top()), S(box.right()), S(box.bottom()), picture);
}

void PrintKop() {
    PrintCanvas& p = Canvas();
    if (ViewMode == 10) {
        KopBitmap = PaintKopPanel();
        DrawKopPicture(KopBitmap);
    } else {
        CurY = S(200);
        p.setFontSize(14);
        PrintCenteredText(QStringLiteral("KOP PT/CV") + QString(23, QLatin1Char('.')), MarginLeft,
                          PageRight);
        const int32_t left = MarginLeft + LineThick, right = PageRight - LineThick;
        p.line(left, S(100), right, S(100));
        p.line(left, S(400), right, S(400));
        p.line(left, S(100), left, S(400));
        p.line(right, S(100), right, S(400));
    }
    CurY = S(500);
}

namespace {

// The closing block laid out from CurY, printed when `print` (else only
// measured); CurY ends on its last line. Each text is centred in its span
// and kept inside the room its line leaves beside the others (the frame,
// the legend of the S-curves, the PPTK's and the supervisor's columns): a
// longer one wraps there and the lines below it move down.
void LayClosingBlock(bool print, TDrawnCurves curves) {
    PrintCanvas& p = Canvas();
    const int32_t step = TextLineStep();
    auto put = [&](const QString& text, int32_t a, int32_t b, int32_t lo, int32_t hi) {
        if (print) return PrintCenteredLines(text, S(a), S(b), lo, hi, step);
        const int n = int(LinesWithin(text, lo, hi).size());
        CurY += (n - 1) * step;
        return n;
    };
    auto bold = [&](bool on) {
        p.setFontBold(on);
        p.setFontUnderline(on);
    };
    p.setFontSize(10);

    if (ViewMode != 10 && ViewMode != 100) {
        put(QStringLiteral(".............., ......................"), 900, 1200, MarginLeft, PageRight);
        CurY += RowHeight2;
        put(QStringLiteral("PT/CV............................."), 900, 1200, MarginLeft, PageRight);
        CurY += 5 * RowHeight2;
        bold(true);
        put(QString(36, QLatin1Char('.')), 900, 1200, MarginLeft, PageRight);
        bold(false);
        CurY += RowHeight2;
        put(QStringLiteral("Direktur"), 900, 1200, MarginLeft, PageRight);
        return;
    }

    const bool progress = ViewMode == 100;
    const bool wide = p.pageWidth() > S(2850);
    // The frame's right edge; on a wide page the columns reach as far as
    // the time schedule's frame does, 100 units from the paper's edge. On
    // an upright page of any width the frame ends at PageRight.
    const int32_t right = wide ? std::max(PageRight, p.pageWidth() - S(100)) : PageRight;
    const int32_t pptkA = wide ? 1800 : 1400, pptkB = wide ? 2100 : 1700;
    const int32_t supA = wide ? 2500 : 1950, supB = wide ? 2900 : 2300;
    // The signer's column ends halfway to the PPTK's, the PPTK's halfway to
    // the supervisor's.
    const int32_t signerRight = progress ? (S(1200) + S(pptkA)) / 2 : right;
    const int32_t pptkRight = (S(pptkB) + S(supA)) / 2;
    const QString keterangan = QStringLiteral("Keterangan");
    const QString rencana = QStringLiteral("Rencana Prestasi Akumulasi");
    const QString realisasi = QStringLiteral("Realisasi Prestasi Akumulasi");
    int32_t dateLeft = MarginLeft, companyLeft = MarginLeft;
    if (progress) {
        const int32_t y0 = CurY;
        // The place and date, and the company, in the room right of the
        // legend: a long one wraps there, clear of the legend's lines below
        // "Keterangan".
        companyLeft = MarginLeft + std::max({p.textWidth(rencana), p.textWidth(realisasi), S(300)}) + LineThick;
        dateLeft = companyLeft;
        if (print) {
            if (curves.planned || curves.realised) p.textOut(MarginLeft, y0, keterangan);
            CurY += RowHeight2;
            if (curves.planned) p.textOut(MarginLeft, CurY, rencana);
            p.textOut(S(wide ? 1900 : 1500), CurY, QStringLiteral("PPTK"));
            p.textOut(S(wide ? 2500 : 1900), CurY, QStringLiteral("Pengawas Lapangan"));
            CurY += RowHeight2 + S(30);
            if (curves.planned) {
                p.line(MarginLeft, CurY, MarginLeft + S(300), CurY);
                p.textOut(MarginLeft + S(150), CurY - S(19), QStringLiteral("*"));
            }
            CurY += RowHeight2;
            if (curves.realised) p.textOut(MarginLeft, CurY, realisasi);
            CurY += RowHeight2 + S(30);
            if (curves.realised) {
                p.textOut(MarginLeft + S(150), CurY - S(30), QStringLiteral("+"));
                p.setPenWidth(4);
                p.setPenStyle(PenStyle::Dash);
                p.setPenColor(QColor(45, 25, 250));
                p.line(MarginLeft, CurY, MarginLeft + S(300), CurY);
                // Back to the document's own rules: the user's line width, solid, black.
                p.setPenWidth(S(PrintLineWidth));
                p.setPenStyle(PenStyle::Solid);
                p.setPenColor(Qt::black);
            }
        }
        CurY = y0;
    }

    put(TanggalLine, 900, 1200, dateLeft, signerRight);
    CurY += RowHeight2;
    put(FirstUraian(PerusahaanRec), 900, 1200, companyLeft, signerRight);
    CurY += 5 * RowHeight2;
    bold(true);
    const int32_t nameY = CurY;
    put(FirstUraian(PenandaTanganRec), 900, 1200, MarginLeft, signerRight);
    int32_t lastName = CurY;
    if (progress) {
        const TProgressSigners s = ProgressSigners();
        CurY = nameY;
        put(s.PptkNama, pptkA, pptkB, signerRight, pptkRight);
        lastName = std::max(lastName, CurY);
        CurY = nameY;
        put(s.PengawasNama, supA, supB, pptkRight, right);
        lastName = std::max(lastName, CurY);
        CurY = lastName + RowHeight2;
        bold(false);
        const int32_t nipY = CurY;
        put(s.PptkNip, pptkA, pptkB, signerRight, pptkRight);
        int32_t last = CurY;
        CurY = nipY;
        put(s.PengawasNip, supA, supB, pptkRight, right);
        last = std::max(last, CurY);
        CurY = nipY;
        put(FirstUraian(JabatanRec), 900, 1200, MarginLeft, signerRight);
        CurY = std::max(last, CurY);
    } else {
        bold(false);
        CurY = lastName + RowHeight2;
        put(FirstUraian(JabatanRec), 900, 1200, MarginLeft, signerRight);
    }
}

}  // namespace

void PrintClosingBlock(TDrawnCurves curves) {
    PrintCanvas& p = Canvas();
    // The block goes to a new page when CurY has reached the closing
    // block's limit, and also when its last line would leave the frame.
    const int32_t top = CurY;
    LayClosingBlock(false, curves);
    const int32_t bottom = CurY + p.textHeight(QStringLiteral("Xg"));
    CurY = top;
    if (CurY >= p.pageHeight() - BottomReserve - S(100) || (bottom > PageBottom && top > MarginTop)) {
        p.newPage();
        CurY = MarginTop;
    }
    LayClosingBlock(true, curves);
}
