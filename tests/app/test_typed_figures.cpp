// Every figure a user types reaches every output as typed, through the
// assembled program. One table of cases, fed from the record layouts and the
// windows' fields: each number field of the bill, the resource prices, a
// coefficient, the lump sum, the mobilisation cost, the percentages, the
// main data, the realised work and the deliveries takes in turn 0, a
// negative figure, one cent, the typing bound and the largest figure a
// double holds beside the project's other figures. For each case:
//  - the figure is typed into its field as a user types it, then pasted over
//    it: both give the same text; a field that takes no minus drops a typed
//    one and refuses a pasted one, and nothing is stored;
//  - the save stores the figure as typed (the record read by its layout), or
//    refuses it with the message its window gives for it; the largest figure
//    no window takes is stored as a document of an earlier build holds it;
//  - the document is opened again, and every print (read back by pdftotext)
//    and every workbook (read back by xlrd) that shows the figure or a total
//    made from it carries the figure this test reckons from the project:
//    a workbook the number itself, a print its digits as its column shows
//    them or, wider than the column, "?????". No workbook holds "?????". An
//    output that takes no such figure (a schedule, a weight below 0) says
//    so and writes nothing.
// A second test saves a coefficient line again after its labour item's code
// took other letters: the line takes the code as picked and the bill is
// priced as before.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <ostream>

#include "app/wiring.h"
#include "core/bill_entry.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/records.h"
#include "core/schedule_items.h"
#include "documents/paper/print_options_window.h"
#include "documents/recap/recap_window.h"
#include "documents/tender/bid_letter_window.h"
#include "documents/tender/mobilisasi_window.h"
#include "estimate/document_ops.h"
#include "estimate/main_window.h"
#include "estimate/startup.h"
#include "platform/qt_print_canvas.h"
#include "prices/catalogue_window.h"
#include "prices/coefficient_window.h"
#include "prices/price_list_window.h"
#include "progress/date_field.h"
#include "progress/deliveries_window.h"
#include "progress/main_data_window.h"
#include "progress/progress_window.h"
#include "progress/records.h"
#include "tests/core/record_fixtures.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/test_files.h"
#include "ui/grid_util.h"

namespace {

namespace V = RecordLayout::Vorb;
namespace A = RecordLayout::Atm;

double Day(int d) { return DateToDays(QDate(2024, 3, d)); }

// ---- The project, as figures --------------------------------------------------------------------
// Cement M01, labourer L01 and mixer E01 (its mobilisation cost in the
// record's Koefisien); analysis A.1 of division DIV = cm M01 + cl L01 +
// ce E01. The bill: A.1 x va and a lump sum "ls" 1 x 5,000,000 (and a second
// lump sum when a case types one); the up/down and PPN percentages; the main
// data (SPMK 4-3-2024, `days` realised), realised work of A.1 and
// deliveries of cement.
struct Entry {
    double volume;
    int day;
};
struct Figures {
    double pm = 123456, pl = 98765, pe = 54321, mob = 250000;
    double cm = 0.5, cl = 0.75, ce = 0.25;
    double va = 12;
    double lsVolume = 1, lsPrice = 5000000;
    bool ls2 = false;  // a second lump sum
    double ls2Volume = 2, ls2Price = 2500000;
    double naik = 0, ppn = 11;
    int days = 10;
    double daysTyped = 10;  // the days as the main data window holds them
    std::vector<Entry> realised{{3, 5}};
    std::vector<Entry> delivered{{4, 4}};
    QByteArray labourCode = "L01";  // as the price list and the line store it

    long double D() const { return (long double)cm * pm + (long double)cl * pl + (long double)ce * pe; }
    double factor() const { return naik / 100.0 + 1.0; }
    double F() const { return double((long double)factor() * D()); }
};

// Amounts as reckoned; a workbook holds them cut to whole rupiah, a print
// rounds them to its column (WorkbookHolds, PrintShows).
double AmountA(const Figures& f) { return double((long double)f.va * f.F()); }
double TotalA(const Figures& f) {
    long double t = (long double)f.va * f.F() + (long double)f.lsVolume * f.lsPrice;
    if (f.ls2) t += (long double)f.ls2Volume * f.ls2Price;
    return double(t);
}
double Rounded(const Figures& f) {
    const long double c = ((long double)f.ppn / 100.0L + 1.0L) * TotalA(f);
    return double(std::trunc(c / 1000.0L) * 1000.0L);
}
// The mixer units the mobilisation list counts: the product raised to a
// whole number.
double MixerUnits(const Figures& f) {
    long double p = (long double)f.ce * f.va;
    p = std::nearbyint(p * 1e6L) / 1e6L;
    long double u = std::trunc(p);
    if (p - u > 0) u += 1;
    return double(u);
}

// ---- The data files ----------------------------------------------------------------------------------
enum DbPos { kM01, kL01, kE01, kA1, kLineM01, kLineL01, kLineE01, kDiv };
enum DocPos { kProject, kDivisi, kItemA, kItemLs, kNaik, kPpn, kMainData };

QByteArray DbBytes(const Figures& f) {
    QByteArray div = fx::uraianRec(akDivisi, "PEKERJAAN BETON");
    fx::text(div, A::KodeDivisi, "DIV");
    QByteArray a1 = fx::analisis("A.1", "DIV");
    fx::text(a1, A::Uraian, "Beton K-225");
    fx::text(a1, A::Satuan, "m3");
    QByteArray db;
    for (const QByteArray& r :
         {fx::priceItem(akMaterial, "M01", f.pm), fx::priceItem(akTenaga, f.labourCode, f.pl),
          fx::priceItem(akAlat, "E01", f.pe, f.mob), a1, fx::koefLine(akKoefMaterial, "A.1", "M01", f.cm, "DIV"),
          fx::koefLine(akKoefTenaga, "A.1", f.labourCode, f.cl, "DIV"), fx::koefLine(akKoefAlat, "A.1", "E01", f.ce, "DIV"),
          div, fx::uraianRec(akPerusahaan, "CV Maju Jaya"), fx::uraianRec(akPenandaTangan, "Budi"),
          fx::uraianRec(akKota, "Sleman"), fx::uraianRec(akJabatan, "Direktur"), fx::satuan("m3")})
        db += r;
    return db;
}

QByteArray Item(int32_t nomor, const QByteArray& kode, const QByteArray& uraian, double volume, double harga,
                int32_t mulai, int32_t durasi) {
    QByteArray r = fx::rabItem(nomor, "DIV", kode, volume, harga);
    fx::text(r, V::Uraian, uraian);
    fx::i32(r, V::Mulai, mulai);
    fx::i32(r, V::Durasi, durasi);
    return r;
}

QByteArray DocBytes(const Figures& f) {
    QByteArray project = fx::vorb(dkProyek);
    fx::text(project, V::Kode, "P01");
    fx::text(project, V::Uraian, "Gedung Serbaguna");
    fx::text(project, V::Ekstra2, "Desa Sukamaju");
    fx::text(project, V::Satuan, "2024");
    fx::text(project, V::Ekstra1, "Sleman");
    fx::i32(project, V::Nomor, 28);
    fx::u16(project, V::SubDivisi, 2024);
    fx::u16(project, V::Bulan, 3);
    fx::u16(project, V::Hari, 1);
    QByteArray main = fx::vorb(dkDataUtama);
    fx::text(main, V::Kode, "Budi");
    fx::text(main, V::KodeDivisi, "19710101");
    fx::text(main, V::KodeAnalisis, "Joko");
    fx::text(main, V::Uraian, "Dinas PU");
    fx::text(main, V::Satuan, "PROYEK KEGIATAN APBD");
    fx::text(main, V::NoKegiatan, "Andi");
    fx::text(main, V::Ekstra1, "19700101");
    fx::text(main, V::Pendahulu, "Sleman");
    fx::text(main, V::Ekstra2, "Joko");
    fx::i32(main, V::Nomor, 1);
    fx::i32(main, V::Durasi, 1);
    fx::u16(main, V::SubDivisi, 1);
    fx::u16(main, V::Bulan, 1);
    fx::u16(main, V::Hari, uint16_t(f.days));
    fx::f64(main, V::HargaSatuan, Day(4));
    QByteArray doc = project + fx::divisi(1, "DIV", "PEKERJAAN BETON") +
                     Item(1, "A.1", "Beton K-225", f.va, 0, 0, 2) +
                     Item(2, "ls", "Pekerjaan persiapan", f.lsVolume, f.lsPrice, 1, 2) +
                     fx::percent(dkNaikTurun, f.naik) + fx::percent(dkPpn, f.ppn) + main;
    if (f.ls2) doc += Item(3, "ls", "Paket lump sum", f.ls2Volume, f.ls2Price, 1, 2);
    for (const Entry& e : f.realised) {
        QByteArray r = fx::vorb(dkRealisasi);
        fx::text(r, V::KodeAnalisis, "A.1");
        fx::text(r, V::Uraian, "Beton K-225");
        fx::i32(r, V::Nomor, kItemA);
        fx::f64(r, V::Volume, e.volume);
        fx::f64(r, V::HargaSatuan, Day(e.day));
        doc += r;
    }
    for (const Entry& e : f.delivered) {
        QByteArray r = fx::vorb(dkPengiriman);
        fx::text(r, V::KodeAnalisis, "M01");
        fx::text(r, V::Uraian, "Nama M01");
        fx::f64(r, V::Volume, e.volume);
        fx::f64(r, V::HargaSatuan, Day(e.day));
        doc += r;
    }
    return doc;
}

// ---- What the outputs carry --------------------------------------------------------------------
// A figure an output shows: `exact` as stored or computed (a workbook holds
// it to the last bit but rounding), else a whole-rupiah amount (a workbook
// holds it cut to whole rupiah; a print as its column rounds it).
struct Shown {
    double value;
    bool exact;
    const char* what;
};

enum class Out {
    Rab, Rab2, Tender, LumpSum, Schedule, Recap, RecapLabour, RecapEquipment, Bid, Mobilisation, Weekly, Daily,
    DailyDays
};
enum class Kind { Print, Workbook };

std::vector<Shown> RabFigures(const Figures& f) {
    const double a = TotalA(f);
    const double b = double((long double)f.ppn * TotalA(f) / 100.0L);
    std::vector<Shown> s = {
        {f.pm, true, "harga material"},       {f.pl, true, "harga tenaga"},
        {f.pe, true, "harga alat"},           {f.cm, true, "koefisien material"},
        {double(f.cm * (long double)f.pm), true, "jumlah material"},
        {double(f.D()), true, "jumlah A+B+C"}, {f.F(), true, "harga satuan pekerjaan"},
        {f.va, true, "volume"},               {AmountA(f), false, "jumlah harga"},
        {f.lsPrice, false, "harga lump sum"}, {a, false, "(A)"},
        {b, false, "(B) PPN"},                {Rounded(f), false, "dibulatkan"},
        {f.naik, true, "persen overhead"},    {f.ppn, true, "persen PPN"},
    };
    if (f.ls2) {
        s.push_back({f.ls2Volume, true, "volume lump sum"});
        s.push_back({f.ls2Price, false, "harga lump sum baru"});
    }
    return s;
}
std::vector<Shown> ExpectedFigures(Out o, Kind k, const Figures& f) {
    switch (o) {
    case Out::Rab:
    case Out::Rab2: return RabFigures(f);
    case Out::Tender: return {{f.va, true, "volume"}, {f.cm, true, "koefisien material"}};
    case Out::LumpSum: {
        const double part = double((long double)f.cm * f.pm * f.factor());
        return {{part, true, "harga borongan material"},
                {f.va, true, "volume"},
                {double((long double)part * f.va), true, "total biaya"}};
    }
    case Out::Schedule: {
        // A.1's weight in hundredths of a percent, cut to whole ones (it
        // comes first: no leftover is carried to it).
        const double w = std::trunc(double(10000.0L * f.va * f.F() / TotalA(f))) / 100.0;
        // The printed schedule has no volume column.
        if (k == Kind::Print) return {{w, true, "bobot"}};
        return {{f.va, true, "volume"}, {w, true, "bobot"}};
    }
    case Out::Recap:
        return {{f.pm, true, "harga"},
                {double(f.cm * (long double)f.va), true, "jumlah"},
                {double((long double)f.pm * double(f.cm * (long double)f.va)), true, "total biaya"}};
    case Out::RecapLabour:
        return {{f.pl, true, "harga"}, {double(f.cl * (long double)f.va), true, "jumlah"}};
    case Out::RecapEquipment:
        return {{f.pe, true, "harga"}, {double(f.ce * (long double)f.va), true, "jumlah"}};
    case Out::Bid: return {{Rounded(f), false, "penawaran"}};
    case Out::Mobilisation:
        return {{MixerUnits(f), true, "volume"},
                {f.mob, true, "harga satuan"},
                {double((long double)MixerUnits(f) * f.mob), true, "harga total"}};
    case Out::Weekly: {
        std::vector<Shown> s;
        for (const Entry& e : f.realised) s.push_back({e.volume, true, "volume realisasi"});
        return s;
    }
    case Out::Daily: {
        std::vector<Shown> s;
        for (const Entry& e : f.delivered) s.push_back({e.volume, true, "volume pengiriman"});
        return s;
    }
    case Out::DailyDays: return {};  // one report a day: counted
    }
    return {};
}

// The message an output answers the project with instead of writing (empty:
// it writes). A schedule takes no weight below 0.
QString Refusal(Out o, const Figures& f) {
    if (o == Out::Schedule && AmountA(f) < 0) return JadwalNegativeAmountMsgText(1);
    return {};
}

// ---- Reading the outputs back --------------------------------------------------------------------
struct ReadBack {
    QStringList printed;           // the words of the PDF files
    std::vector<double> numbers;   // the number cells of the workbooks
    QStringList texts;             // their text cells
};

// The figures of a text as read: runs of digits with "," grouping and a "."
// decimal part, with their decimal places.
struct Token {
    double value;
    int decimals;
};
std::vector<Token> Tokens(const QString& text) {
    static const QRegularExpression figure(QStringLiteral("-?\\d[\\d,]*(?:\\.\\d+)?"));
    std::vector<Token> out;
    for (auto m = figure.globalMatch(text); m.hasNext();) {
        QString t = m.next().captured();
        t.remove(QLatin1Char(','));
        const qsizetype dot = t.indexOf(QLatin1Char('.'));
        out.push_back({t.toDouble(), dot < 0 ? 0 : int(t.size() - dot - 1)});
    }
    return out;
}

constexpr char kCells[] = R"(
import sys, xlrd
for path in sys.argv[1:]:
    print('F' + path)
    b = xlrd.open_workbook(path)
    for s in b.sheets():
        for r in range(s.nrows):
            for c in range(s.ncols):
                cell = s.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_TEXT: print('T' + cell.value.replace('\n', ' '))
                elif cell.ctype == xlrd.XL_CELL_NUMBER: print('N' + repr(cell.value))
                elif cell.ctype == xlrd.XL_CELL_ERROR: print('E' + str(cell.value))
)";

// Every file of a case read back at once: the workbooks through one xlrd
// process, the PDF files through one shell; what each file holds.
std::map<QString, ReadBack> ReadAll(const QStringList& workbooks, const QStringList& pdfs) {
    std::map<QString, ReadBack> files;
    if (!workbooks.isEmpty()) {
        ReadBack* r = nullptr;
        const QStringList cells = QString::fromUtf8(testfiles::RunTool(QStringLiteral("/usr/bin/python3"),
                                                                       QStringList{QStringLiteral("-c"), kCells} +
                                                                           workbooks))
                                      .split(QLatin1Char('\n'));
        for (const QString& c : cells) {
            if (c.startsWith(QLatin1Char('F'))) r = &files[c.mid(1)];
            if (!r) continue;
            if (c.startsWith(QLatin1Char('N'))) r->numbers.push_back(c.mid(1).toDouble());
            if (c.startsWith(QLatin1Char('T'))) r->texts << c.mid(1);
            if (c.startsWith(QLatin1Char('E'))) r->texts << QStringLiteral("#ERROR ") + c.mid(1);
        }
    }
    if (!pdfs.isEmpty()) {
        // pdftotext ends a page with a form feed and no line end.
        const QString script = QStringLiteral("for f in \"$@\"; do echo; echo \"@@@ $f\"; pdftotext \"$f\" -; done");
        ReadBack* r = nullptr;
        const QStringList lines =
            QString::fromUtf8(testfiles::RunTool(QStringLiteral("sh"),
                                                 QStringList{QStringLiteral("-c"), script, QStringLiteral("sh")} + pdfs))
                .split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String("@@@ "))) {
                r = &files[line.mid(4)];
                continue;
            }
            if (r) r->printed << line;
        }
    }
    return files;
}

// What a group of files holds together.
ReadBack Joined(const std::map<QString, ReadBack>& files, const QStringList& paths) {
    ReadBack all;
    for (const QString& p : paths) {
        const auto f = files.find(p);
        if (f == files.end()) continue;
        all.printed += f->second.printed;
        all.texts += f->second.texts;
        all.numbers.insert(all.numbers.end(), f->second.numbers.begin(), f->second.numbers.end());
    }
    return all;
}

// A workbook holds the figure: a number cell, or a figure written whole in
// a text (the offered amount in the letter, a percentage in a label), whose
// digits read back as the figure typed (2.5, not 2.49999999999999).
bool WorkbookHolds(const ReadBack& r, const Shown& s) {
    const double tolerance = std::fabs(s.value) * 1e-12 + (s.exact ? 1e-9 : 1.0);
    for (const double n : r.numbers)
        if (std::fabs(n - s.value) <= tolerance) return true;
    const double inText = s.exact ? std::fabs(s.value) * 1e-15 : tolerance;
    for (const QString& t : r.texts)
        for (const Token& k : Tokens(t))
            if (std::fabs(k.value - s.value) <= inText) return true;
    return false;
}

// A print shows the figure as its column rounds it, or "?????" where it is
// wider than the column (15 whole digits or more).
bool PrintShows(const ReadBack& r, const Shown& s) {
    if (std::fabs(s.value) >= 1e15) return r.printed.join(QLatin1Char(' ')).contains(QLatin1String("?????"));
    for (const QString& line : r.printed)
        for (const Token& k : Tokens(line)) {
            const double half = 0.5 * std::pow(10.0, -k.decimals) + std::fabs(s.value) * 1e-14;
            if (std::fabs(k.value - s.value) <= half) return true;
            // A whole-rupiah column cuts the fraction off.
            if (k.decimals == 0 && std::fabs(s.value) - std::fabs(k.value) >= 0 &&
                std::fabs(s.value) - std::fabs(k.value) < 1 && (k.value == 0 || (k.value < 0) == (s.value < 0)))
                return true;
        }
    return false;
}

// ---- The program --------------------------------------------------------------------------------
void Click(QTableWidget* g, int row, int col) {
    g->setCurrentCell(row, col);
    emit g->cellClicked(row, col);
}
int RowWith(const QTableWidget* g, int col, const QString& text) {
    for (int r = 0; r < g->rowCount(); ++r)
        if (CellText(g, r, col) == text) return r;
    return -1;
}
void SelectAllAndType(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}
void SelectAllAndPaste(QLineEdit* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}
// The editor of a table cell, opened as a slow double click opens it.
QLineEdit* OpenCellEditor(QTableWidget* g, int row, int col) {
    g->setFocus();
    g->setCurrentCell(row, col);
    g->editItem(g->item(row, col));
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return editor && editor->parentWidget() == g->viewport() ? editor : nullptr;
}
void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

class TypedFigures;

// One number field: where it is, how a user reaches and saves it, where its
// figure is stored and what the project makes of it.
struct Field {
    const char* name;
    // The figure in the project, and the project beside it (a volume the
    // realised work fits in ...).
    std::function<double&(Figures&)> figure;
    std::function<void(Figures&, double)> beside;
    bool minus;          // the field takes a minus
    bool whole;          // whole numbers
    double bound;        // the typing bound
    double largest;      // the largest beside the project's figures (stored; 0: none)
    bool database;       // the file its record is in
    // The record holding the figure in the file, and the offset.
    std::function<int(const QByteArray& file)> record;
    int offset;  // of a double, or of a 16-bit count for a whole number
    // Brings the field up as a user does, and saves it.
    std::function<QLineEdit*(TypedFigures&)> open;
    std::function<void(TypedFigures&, QLineEdit*)> save;
    // The message the save answers a figure with (empty: stored).
    std::function<QString(double)> refusal;
    std::vector<Out> outputs;
};

enum class Value { Zero, Negative, Cent, Bound, Largest };
const char* ValueName(Value v) {
    switch (v) {
    case Value::Zero: return "nol";
    case Value::Negative: return "negatif";
    case Value::Cent: return "satu_sen";
    case Value::Bound: return "batas_ketik";
    case Value::Largest: return "terbesar";
    }
    return "";
}

struct Case {
    const Field* field;
    Value value;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.field->name << " " << ValueName(c.value); }

int LastOfKind(const QByteArray& file, int size, uint8_t kind) {
    for (int pos = int(file.size() / size) - 1; pos >= 0; --pos)
        if (uint8_t(file[qsizetype(pos) * size]) == kind) return pos;
    return -1;
}

class TypedFigures : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        if (Form1) GTEST_SKIP() << "the program was started by an earlier test of this process";
        ASSERT_TRUE(dir_.isValid());
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        out_ = dir_.path() + QStringLiteral("/keluaran/");
        QDir().mkpath(out_);
        dialogs.printer = [this]() -> std::unique_ptr<PrintCanvas> {
            return QtPrintCanvas::pdfFile(out_ + QStringLiteral("cetak%1.pdf").arg(++prints_));
        };
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
        QDir::setCurrent(old_);
    }

    void Start(const Figures& f) {
        testfiles::WriteFile(QStringLiteral("bangrava.vdb"), DbBytes(f));
        testfiles::WriteFile(QStringLiteral("tanpajudul.kprj"), DocBytes(f));
        RegisterProgramWindows();
        CreateWindows();
        StartupHooks().ShowHistoryWindow = [] {};
        StartupHooks().Terminate = [] {};
        Form1->show();
        Settle();
        Form1->Button1Click();
    }
    // The document opened again (File > "Buka"), the database read again.
    void Reopen() {
        CloseWindows();
        DocFileName = QStringLiteral("tanpajudul.kprj");
        OpenDocument(Form1);
        Settle();
        Form1->Button1Click();
    }
    static void CloseWindows() {
        for (int round = 0; round < 3; ++round)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != Form1 && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
        Settle();
        Form1->setEnabled(true);
    }
    static QByteArray File(bool database) {
        return testfiles::ReadBytes(database ? QStringLiteral("bangrava.vdb") : QStringLiteral("tanpajudul.kprj"));
    }

    // The files one output writes: its prints and workbooks.
    struct Written {
        QStringList pdfs, workbooks;
    };
    Written Run(Out o, Kind k);

    // The steps of a case.
    bool TypeAndSave(const Field& field, double v);
    void ExpectStored(const Field& field, double v);
    void ExpectOutputsCarry(const Field& field, const Figures& figures);

public:
    // The progress window, its main data saved as they stand.
    void OpenProgress() {
        Form1->mnProgrss->trigger();
        Settle();
        if (Form27 && Form27->isVisible()) {
            Form27->Button6->click();
            Form27->close();
            Settle();
        }
    }

protected:
    ScriptedDialogs dialogs;
    QTemporaryDir dir_;
    QString old_, out_;
    int prints_ = 0, books_ = 0;
};

TypedFigures::Written TypedFigures::Run(Out o, Kind k) {
    const QStringList before = QDir(out_).entryList(QDir::Files);
    dialogs.files.clear();
    for (int i = 0; i < 3; ++i) dialogs.files.push_back(out_ + QStringLiteral("buku%1.xls").arg(++books_));
    const bool print = k == Kind::Print;
    auto recap = [&](QAction* command) {
        command->trigger();
        Settle();
        (print ? Form5->Button1 : Form5->Button2)->click();
    };
    auto progress = [&](QAction* printCommand, QAction* bookCommand) {
        OpenProgress();
        (print ? printCommand : bookCommand)->trigger();
    };
    auto rab = [&](QAction* printCommand, QAction* bookCommand) {
        if (print) {
            printCommand->trigger();
            Settle();
            Form6->Button1->click();
        } else {
            bookCommand->trigger();
        }
    };
    switch (o) {
    case Out::Rab: rab(Form1->mnRAB, Form1->mnRABE); break;
    case Out::Rab2: rab(Form1->MNCrab2, Form1->MnRabXl2); break;
    case Out::Tender: (print ? Form1->mnLelangR : Form1->mnLelangRE)->trigger(); break;
    case Out::LumpSum: recap(Form1->MenuItem7); break;
    case Out::Schedule: (print ? Form1->mnTimesch : Form1->mnJadwalE)->trigger(); break;
    case Out::Recap: recap(Form1->mnRekapM); break;
    case Out::RecapLabour: recap(Form1->mnRekapT); break;
    case Out::RecapEquipment: recap(Form1->mnRekapA); break;
    case Out::Bid:
        Form1->mnTawar1->trigger();
        Settle();
        Form15->Edit1->setText(QStringLiteral("027/PNW/III/2024"));
        Form15->Edit7->setText(QStringLiteral("Pokja"));
        Form15->Edit2->setText(QStringLiteral("Dinas Pekerjaan Umum"));
        Form15->Edit3->setText(QStringLiteral("Sleman"));
        Form15->Edit4->setText(QStringLiteral("60"));
        Form15->Edit5->setText(QStringLiteral("08/PL/2024"));
        Form15->Edit6->setText(QStringLiteral("01-03-2024"));
        Form15->Button3->click();
        (print ? Form15->Button4 : Form15->Button6)->click();
        break;
    case Out::Mobilisation:
        Form1->mnxlmobil->trigger();
        Settle();
        Form31->Button2->click();
        break;
    case Out::Weekly: progress(Form24->MnCMgg, Form24->MnXlMgg); break;
    case Out::Daily:
    case Out::DailyDays: progress(Form24->MnCHarian, Form24->MnXlHarian); break;
    }
    Settle();
    CloseWindows();
    Written w;
    for (const QString& f : QDir(out_).entryList(QDir::Files)) {
        if (before.contains(f)) continue;
        if (f.endsWith(QLatin1String(".pdf"))) w.pdfs << out_ + f;
        if (f.endsWith(QLatin1String(".xls"))) w.workbooks << out_ + f;
    }
    return w;
}

// ---- The fields -----------------------------------------------------------------------------------
// Each figure typed: its text as a user types it.
QString Typed(double v) { return FloatToText(v); }

QLineEdit* PriceField(TypedFigures&, QAction* command, const char* kode) {
    command->trigger();
    Settle();
    Click(Form2->StringGrid1, RowWith(Form2->StringGrid1, 1, QString::fromLatin1(kode)), 1);
    return Form2->Text4;
}

QLineEdit* EntryField(QLineEdit* figureField, QLineEdit* other, const QString& otherText) {
    Form1->Button2->click();  // "Bersih"
    Form1->Text2->setText(QStringLiteral("DIV"));
    Form1->Text7->setText(QStringLiteral("PEKERJAAN BETON"));
    const int ls = Form1->Combo1->findText(QStringLiteral("ls"));
    Form1->Combo1->setCurrentIndex(ls);
    emit Form1->Combo1->activated(ls);
    Form1->Text6->setText(QStringLiteral("Paket lump sum"));
    Form1->Combo2->setEditText(QStringLiteral("ls"));
    other->setText(otherText);
    return figureField;
}

int LastItemRecord(const QByteArray& doc) { return LastOfKind(doc, 912, dkRabItem); }

// The bill: a volume typed in its table cell, a new lump sum typed in the entry
// fields, the percentages.
std::vector<Field> BillFields() {
    return {
        {"volume_pekerjaan", [](Figures& f) -> double& { return f.va; }, nullptr, true, false, MaxQuantity, 1e298,
         false, [](const QByteArray&) { return int(kItemA); }, V::Volume,
         [](TypedFigures&) {
             QTableWidget* g = Form1->StringGrid4;
             return OpenCellEditor(g, RowWith(g, 2, QStringLiteral("A.1")), 4);
         },
         [](TypedFigures&, QLineEdit* e) { QTest::keyClick(e, Qt::Key_Return); },
         nullptr,
         {Out::Rab, Out::Rab2, Out::Tender, Out::LumpSum, Out::Schedule, Out::Recap, Out::Bid, Out::Mobilisation}},
        {"volume_lump_sum",
         [](Figures& f) -> double& {
             f.ls2 = true;
             return f.ls2Volume;
         },
         nullptr,
         false, false, MaxQuantity, 1e298, false, LastItemRecord, V::Volume,
         [](TypedFigures&) { return EntryField(Form1->Text5, Form1->Text4, QStringLiteral("2500000")); },
         [](TypedFigures&, QLineEdit*) { Form1->Button3->click(); }, nullptr, {Out::Rab, Out::Rab2, Out::Bid}},
        {"harga_lump_sum",
         [](Figures& f) -> double& {
             f.ls2 = true;
             return f.ls2Price;
         },
         nullptr,
         false, false, MaxPrice, 1e300, false, LastItemRecord, V::HargaSatuan,
         [](TypedFigures&) { return EntryField(Form1->Text4, Form1->Text5, QStringLiteral("2")); },
         [](TypedFigures&, QLineEdit*) { Form1->Button3->click(); }, nullptr, {Out::Rab, Out::Rab2, Out::Bid}},
        {"persen_naik_turun", [](Figures& f) -> double& { return f.naik; }, nullptr, true, false, MaxPercent, 1e300,
         false, [](const QByteArray&) { return int(kNaik); }, V::HargaSatuan,
         [](TypedFigures&) { return Form1->Text8; }, [](TypedFigures&, QLineEdit*) { Form1->Button10->click(); },
         nullptr, {Out::Rab, Out::Rab2, Out::LumpSum, Out::Bid}},
        {"persen_ppn", [](Figures& f) -> double& { return f.ppn; }, nullptr, true, false, MaxPercent, 1e300, false,
         [](const QByteArray&) { return int(kPpn); }, V::HargaSatuan, [](TypedFigures&) { return Form1->Text10; },
         [](TypedFigures&, QLineEdit*) { Form1->Button11->click(); }, nullptr, {Out::Rab, Out::Rab2, Out::Bid}},
    };
}

// The database: the resource prices, a coefficient, the recap's price revision,
// the mobilisation cost.
std::vector<Field> ResourceFields() {
    return {
        {"harga_material", [](Figures& f) -> double& { return f.pm; }, nullptr, false, false, MaxPrice, 1e300, true,
         [](const QByteArray&) { return int(kM01); }, A::Harga,
         [](TypedFigures& t) { return PriceField(t, Form1->mnMaterial, "M01"); },
         [](TypedFigures&, QLineEdit* e) { QTest::keyClick(e, Qt::Key_Return); }, nullptr,
         {Out::Rab, Out::Rab2, Out::LumpSum, Out::Recap, Out::Bid}},
        {"harga_tenaga", [](Figures& f) -> double& { return f.pl; }, nullptr, false, false, MaxPrice, 1e300, true,
         [](const QByteArray&) { return int(kL01); }, A::Harga,
         [](TypedFigures& t) { return PriceField(t, Form1->mnTenaga, "L01"); },
         [](TypedFigures&, QLineEdit* e) { QTest::keyClick(e, Qt::Key_Return); }, nullptr,
         {Out::Rab, Out::Rab2, Out::RecapLabour, Out::Bid}},
        {"harga_alat", [](Figures& f) -> double& { return f.pe; }, nullptr, false, false, MaxPrice, 1e300, true,
         [](const QByteArray&) { return int(kE01); }, A::Harga,
         [](TypedFigures& t) { return PriceField(t, Form1->mnAlat, "E01"); },
         [](TypedFigures&, QLineEdit* e) { QTest::keyClick(e, Qt::Key_Return); }, nullptr,
         {Out::Rab, Out::Rab2, Out::RecapEquipment, Out::Bid}},
        {"koefisien", [](Figures& f) -> double& { return f.cm; }, nullptr, false, false, MaxQuantity, 1e298, true,
         [](const QByteArray&) { return int(kLineM01); }, A::Koefisien,
         [](TypedFigures&) -> QLineEdit* {
             Form1->MnAHSBaru->trigger();
             Settle();
             Click(Form3->StringGrid1, RowWith(Form3->StringGrid1, 1, QStringLiteral("DIV")), 1);
             Click(Form3->StringGrid2, RowWith(Form3->StringGrid2, 1, QStringLiteral("A.1")), 1);
             Form3->Button7->click();
             Settle();
             Form12->Button11->click();  // "Material"
             Click(Form12->StringGrid3, RowWith(Form12->StringGrid3, 1, QStringLiteral("M01")), 1);
             return Form12->Text5;
         },
         [](TypedFigures&, QLineEdit* e) { QTest::keyClick(e, Qt::Key_Return); }, nullptr,
         {Out::Rab, Out::Rab2, Out::Tender, Out::LumpSum, Out::Recap, Out::Bid}},
        {"harga_revisi_rekap", [](Figures& f) -> double& { return f.pm; }, nullptr, false, false, MaxPrice, 0, true,
         [](const QByteArray&) { return int(kM01); }, A::Harga,
         [](TypedFigures&) -> QLineEdit* {
             Form1->mnRekapM->trigger();
             Settle();
             Click(Form5->StringGrid1, RowWith(Form5->StringGrid1, 1, QStringLiteral("M01")), 1);
             return Form5->Text10;
         },
         [](TypedFigures&, QLineEdit*) { Form5->Button3->click(); }, nullptr,
         {Out::Rab, Out::Rab2, Out::LumpSum, Out::Recap}},
        {"biaya_mobilisasi", [](Figures& f) -> double& { return f.mob; }, nullptr, true, false, MaxPrice, 1e300, true,
         [](const QByteArray&) { return int(kE01); }, A::Koefisien,
         [](TypedFigures&) {
             Form1->mnxlmobil->trigger();
             Settle();
             QTableWidget* g = Form31->StringGrid1;
             return OpenCellEditor(g, RowWith(g, TForm31::ColKode, QStringLiteral("E01")), TForm31::ColHarga);
         },
         [](TypedFigures&, QLineEdit* e) { QTest::keyClick(e, Qt::Key_Return); },
         [](double v) { return v < 0 ? TForm31::NegativeCostMsgText() : QString(); }, {Out::Mobilisation}},
    };
}

// The progress: realised work, a delivery, the main data's realised days.
std::vector<Field> ProgressFields() {
    return {
        {"volume_realisasi", [](Figures& f) -> double& { return f.realised.emplace_back(Entry{0, 12}).volume; },
         // The item holds what is realised, and the cement it uses was delivered.
         [](Figures& f, double v) {
             f.va = std::max(f.va, 2 * std::fabs(v));
             f.delivered[0].volume = std::max(f.delivered[0].volume, 2 * f.cm * std::fabs(v));
         }, false, false, MaxProgressVolume, 1e300,
         false, [](const QByteArray& doc) { return LastOfKind(doc, 912, dkRealisasi); }, V::Volume,
         [](TypedFigures& t) {
             t.OpenProgress();
             Click(Form24->StringGrid1, 0, 2);
             Click(Form24->StringGrid2, RowWith(Form24->StringGrid2, 2, QStringLiteral("A.1")), 2);
             Form24->DateEdit1->setDate(QDate(2024, 3, 12));
             return Form24->Edit3;
         },
         [](TypedFigures&, QLineEdit*) { Form24->Button1->click(); },
         [](double v) { return v <= 0 ? QStringLiteral("nilai harus lebih besar dari nol") : QString(); },
         {Out::Weekly}},
        {"volume_pengiriman", [](Figures& f) -> double& { return f.delivered.emplace_back(Entry{0, 6}).volume; },
         // The need holds what is delivered.
         [](Figures& f, double v) { f.va = std::max(f.va, 4 * std::fabs(v) / f.cm); }, true, false, MaxProgressVolume,
         1e300, false, [](const QByteArray& doc) { return LastOfKind(doc, 912, dkPengiriman); }, V::Volume,
         [](TypedFigures& t) {
             t.OpenProgress();
             Form24->MenuItem7->trigger();
             Settle();
             Click(Form25->StringGrid1, RowWith(Form25->StringGrid1, 2, QStringLiteral("M01")), 2);
             Form25->DateEdit1->setDate(QDate(2024, 3, 6));
             return Form25->Edit3;
         },
         [](TypedFigures&, QLineEdit*) { Form25->Button1->click(); }, nullptr, {Out::Daily}},
        {"hari_realisasi", [](Figures& f) -> double& { return f.daysTyped; }, nullptr, false, true, 28, 0, false,
         [](const QByteArray&) { return int(kMainData); }, V::Hari,
         [](TypedFigures&) {
             Form1->mnProgrss->trigger();
             Settle();
             return Form27->Edit9;
         },
         [](TypedFigures&, QLineEdit*) {
             Form27->Button6->click();
             Form27->close();
         },
         nullptr, {Out::DailyDays}},
    };
}

const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = [] {
        std::vector<Field> all;
        for (auto group : {BillFields, ResourceFields, ProgressFields}) {
            std::vector<Field> g = group();
            all.insert(all.end(), g.begin(), g.end());
        }
        return all;
    }();
    return fields;
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Field& f : Fields())
        for (Value v : {Value::Zero, Value::Negative, Value::Cent, Value::Bound, Value::Largest})
            if ((v != Value::Largest || f.largest != 0) && (v != Value::Cent || !f.whole)) cases.push_back({&f, v});
    return cases;
}

double FigureOf(const Case& c) {
    switch (c.value) {
    case Value::Zero: return 0;
    case Value::Negative: return c.field->whole ? -3 : -2.5;
    case Value::Cent: return 0.01;
    case Value::Bound: return c.field->bound;
    case Value::Largest: return c.field->largest;
    }
    return 0;
}

}  // namespace

// Types the figure into its field, then pastes it over, and saves it. False
// when nothing is stored: a minus the field takes none of, or a figure its
// save refuses (each checked here, the files left as they were).
bool TypedFigures::TypeAndSave(const Field& field, double v) {
    QLineEdit* edit = field.open(*this);
    EXPECT_NE(edit, nullptr);
    if (!edit) return false;
    const QString text = Typed(v);
    const bool minusDropped = v < 0 && !field.minus;
    QString shown = text;
    if (minusDropped) shown.remove(QLatin1Char('-'));
    // Typed, then pasted over: the same text, or the minus a field takes
    // none of dropped as it is typed and its paste refused.
    SelectAllAndType(edit, text);
    EXPECT_EQ(edit->text(), shown);
    dialogs.messages.clear();
    SelectAllAndPaste(edit, text);
    EXPECT_EQ(edit->text(), shown);
    if (minusDropped) {
        EXPECT_EQ(dialogs.messages, QStringList{NegativeNotAllowedMsgText()});
        const QByteArray doc = File(false), db = File(true);
        CloseWindows();
        EXPECT_EQ(File(false), doc);
        EXPECT_EQ(File(true), db);
        return false;
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    const QByteArray before = File(field.database);
    field.save(*this, edit);
    Settle();
    const QString refusal = field.refusal ? field.refusal(v) : QString();
    if (refusal.isEmpty()) return true;  // stored (a window may say so): the record holds it
    EXPECT_EQ(dialogs.messages, QStringList{refusal});
    EXPECT_EQ(File(field.database), before) << "a refused figure was written";
    CloseWindows();
    return false;
}

// The figure as stored, read by the record layout.
void TypedFigures::ExpectStored(const Field& field, double v) {
    const QByteArray file = File(field.database);
    const int size = field.database ? 344 : 912;
    const int record = field.record(file);
    ASSERT_GE(record, 0);
    const QByteArray rec = file.mid(qsizetype(record) * size, size);
    if (field.whole) {
        EXPECT_EQ(uint8_t(rec[field.offset]) | uint8_t(rec[field.offset + 1]) << 8, int(v));
    } else {
        EXPECT_EQ(fx::readF64(rec, field.offset), v);
    }
}

// Every output of the field, then all their files read back at once, each
// checked for the figures the project makes.
void TypedFigures::ExpectOutputsCarry(const Field& field, const Figures& figures) {
    struct OutputRun {
        Out out;
        Kind kind;
        QStringList files;
    };
    std::vector<OutputRun> runs;
    QStringList workbooks, pdfs;
    for (const Out o : field.outputs)
        for (const Kind k : {Kind::Print, Kind::Workbook}) {
            if (o == Out::Mobilisation && k == Kind::Print) continue;  // a workbook only
            const Written w = Run(o, k);
            runs.push_back({o, k, k == Kind::Print ? w.pdfs : w.workbooks});
            workbooks += w.workbooks;
            pdfs += w.pdfs;
        }
    const std::map<QString, ReadBack> files = ReadAll(workbooks, pdfs);
    static const QRegularExpression scientific(QStringLiteral("\\d[Ee][+-]?\\d|\\bINF\\b|\\bNAN\\b"));
    for (const OutputRun& run : runs) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(run.out)).arg(run.kind == Kind::Print ? "cetak" : "xls").toStdString());
        const QString said = dialogs.messages.join(QStringLiteral(" | "));
        if (const QString refusal = Refusal(run.out, figures); !refusal.isEmpty()) {
            EXPECT_TRUE(run.files.isEmpty());
            EXPECT_TRUE(dialogs.messages.contains(refusal)) << said.toStdString();
            continue;
        }
        // One daily report a day: none for no day realised (the output says so).
        if (run.out == Out::DailyDays) {
            EXPECT_EQ(run.files.size(), qsizetype(figures.daysTyped)) << said.toStdString();
        } else {
            ASSERT_FALSE(run.files.isEmpty()) << said.toStdString();
        }
        const ReadBack r = Joined(files, run.files);
        for (const Shown& s : ExpectedFigures(run.out, run.kind, figures)) {
            const bool carried = run.kind == Kind::Workbook ? WorkbookHolds(r, s) : PrintShows(r, s);
            EXPECT_TRUE(carried) << s.what << " " << FloatToText(s.value).toStdString();
        }
        for (const QString& t : r.texts) EXPECT_FALSE(t.contains(QLatin1String("?????"))) << t.toStdString();
        for (const QString& t : r.texts + r.printed) EXPECT_FALSE(t.contains(scientific)) << t.toStdString();
    }
}

TEST_P(TypedFigures, ReachesEveryOutputAsTyped) {
    const Case c = GetParam();
    const Field& field = *c.field;
    const double v = FigureOf(c);
    Figures figures;
    if (field.beside) field.beside(figures, v);
    // The largest is a figure an earlier build stored: no window takes it.
    const bool stored = c.value == Value::Largest;
    if (stored) field.figure(figures) = v;
    Start(figures);
    // A bill figure wider than the main window's columns is named there.
    for (const QString& m : dialogs.messages) ASSERT_EQ(m, FigureTooWideText());
    if (!stored) {
        if (!TypeAndSave(field, v)) return;
        field.figure(figures) = v;
    }
    ExpectStored(field, v);
    Reopen();
    dialogs.messages.clear();
    ExpectOutputsCarry(field, figures);
}

INSTANTIATE_TEST_SUITE_P(Fields, TypedFigures, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.field->name) + "_" + ValueName(info.param.value);
                         });

namespace {

class LetterCase : public TypedFigures {};

// A labour item stored as "l01", saved again in the price window as "L01":
// its line, stored as "l01", names no price item any more and the bill
// loses the labour. Saving the line again, picking "L01" with its
// coefficient as it stands, writes the code as picked: the RAB prices the
// item as before.
TEST_F(LetterCase, SavingTheLineAgainRestoresThePricedTotal) {
    Figures stored;
    stored.labourCode = "l01";
    Start(stored);
    const Figures priced;  // what the bill comes to with the labour

    Form1->mnTenaga->trigger();
    Settle();
    SelectAllAndType(Form2->Text1, QStringLiteral("l01"));
    QTest::keyClick(Form2->Text1, Qt::Key_Return);  // leaving the code fills the item
    SelectAllAndType(Form2->Text1, QStringLiteral("L01"));
    Form2->Button1->click();
    CloseWindows();
    EXPECT_EQ(fx::readText(File(true).mid(kL01 * 344, 344), A::Kode), QByteArray("L01"));
    Form1->Button1Click();
    Figures lost = priced;
    lost.cl = 0;  // the line "l01" prices nothing
    EXPECT_EQ(Form1->Label2->text(),
              FormatFloat(AmountDisplayFormat(), double((lost.ppn / 100.0L + 1.0L) * TotalA(lost))));

    Form1->MnAHSBaru->trigger();
    Settle();
    Click(Form3->StringGrid1, RowWith(Form3->StringGrid1, 1, QStringLiteral("DIV")), 1);
    Click(Form3->StringGrid2, RowWith(Form3->StringGrid2, 1, QStringLiteral("A.1")), 1);
    Form3->Button7->click();
    Settle();
    Form12->Button12->click();  // "Tenaga Kerja"
    Click(Form12->StringGrid3, RowWith(Form12->StringGrid3, 1, QStringLiteral("L01")), 1);
    SelectAllAndType(Form12->Text5, FloatToText(priced.cl));
    QTest::keyClick(Form12->Text5, Qt::Key_Return);
    CloseWindows();
    EXPECT_EQ(fx::readText(File(true).mid(kLineL01 * 344, 344), A::Kode), QByteArray("L01"));

    Reopen();
    const Written w = Run(Out::Rab, Kind::Workbook);
    ASSERT_FALSE(w.workbooks.isEmpty());
    const ReadBack r = Joined(ReadAll(w.workbooks, {}), w.workbooks);
    for (const Shown& s : ExpectedFigures(Out::Rab, Kind::Workbook, priced))
        EXPECT_TRUE(WorkbookHolds(r, s)) << s.what << " " << FloatToText(s.value).toStdString();
}

}  // namespace
