// Damaged documents and databases through the assembled program: one
// stored number at a time made impossible (no number, an infinity, far
// beyond what a window takes, the 32-bit extremes), then every command of
// the main menu and of the progress window run on it. Whatever the damage,
// nothing crashes, the damage is named once, no figure runs longer than a
// column's format, and the document and the database stay byte for byte
// as they were.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>

#include "app/wiring.h"
#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/messages.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/pricing.h"
#include "core/project_data.h"
#include "core/schedule_items.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_options_window.h"
#include "documents/recap/borongan_window.h"
#include "documents/recap/recap_detail_window.h"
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
#include "progress/daily.h"
#include "progress/date_field.h"
#include "progress/deliveries_window.h"
#include "progress/main_data.h"
#include "progress/main_data_window.h"
#include "progress/progress_window.h"
#include "progress/records.h"
#include "tests/app/worked_project.h"
#include "tests/core/record_fixtures.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/test_files.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

using namespace workedfx;

QByteArray Read(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Record positions in the database and in the document.
enum DbPos { kPriceM01 = 0, kPriceL01 = 1, kPriceE01 = 2, kAnalysisA1 = 3, kLineA1M01 = 5, kLineA1L01 = 6 };
enum DocPos { kProject = 0, kItemA = 2, kItemB = 3, kEntry = 4, kDelivery = 9, kMainData = 10 };

// The main data as the window stores it: SPMK 4-3-2024, 10 days realised.
QByteArray MainData() {
    QByteArray r = fx::vorb(5);
    fx::text(r, 1, "Budi");
    fx::text(r, 52, "19710101");
    fx::text(r, 103, "Joko");
    fx::text(r, 154, "Dinas PU");
    fx::text(r, 410, "PROYEK KEGIATAN APBD");
    fx::text(r, 461, "Andi");
    fx::text(r, 512, "19700101");
    fx::text(r, 563, "Sleman");
    fx::text(r, 714, "Joko");
    fx::i32(r, 872, 1);
    fx::u16(r, 884, 1);
    fx::u16(r, 886, 1);
    fx::u16(r, 888, 10);
    fx::f64(r, 904, Day(4));
    return r;
}

// The worked project with its main data (position 10); the mixer's
// mobilisation cost 250 000.
QByteArray DamageableDocument() { return Document() + MainData(); }
QByteArray DamageableDatabase() { return Database(250000); }

// One damaged field: which file, which record, the byte offset and the
// value written there.
struct Damage {
    QString name;
    bool database = false;
    int record = 0;
    int offset = 0;
    bool isInt = false;
    double value = 0.0;
    int32_t intValue = 0;
    // Further changes to the database and the document, made after the one above.
    std::function<void(QByteArray& db, QByteArray& doc)> also = {};
};

Damage F64(const char* name, bool database, int record, int offset, double v) {
    return Damage{QString::fromLatin1(name), database, record, offset, false, v, 0};
}
Damage I32(const char* name, int record, int offset, int32_t v) {
    return Damage{QString::fromLatin1(name), false, record, offset, true, 0.0, v};
}

// Changes one field of record `record` of `file` (records of `size` bytes).
void SetU16(QByteArray& file, int size, int record, int offset, uint16_t v) {
    QByteArray rec = file.mid(record * size, size);
    fx::u16(rec, offset, v);
    file.replace(record * size, size, rec);
}
void SetI32(QByteArray& file, int size, int record, int offset, int32_t v) {
    QByteArray rec = file.mid(record * size, size);
    fx::i32(rec, offset, v);
    file.replace(record * size, size, rec);
}
void SetF64(QByteArray& file, int size, int record, int offset, double v) {
    QByteArray rec = file.mid(record * size, size);
    fx::f64(rec, offset, v);
    file.replace(record * size, size, rec);
}
void SetText(QByteArray& file, int size, int record, int offset, const QString& text) {
    QByteArray rec = file.mid(record * size, size);
    fx::text(rec, offset, text.toUtf8());
    file.replace(record * size, size, rec);
}

// The same field with each impossible double.
std::vector<Damage> EachDouble(const char* name, bool database, int record, int offset,
                               std::vector<double> values = {kNaN, kInf, -kInf, 1e162, -1e162}) {
    std::vector<Damage> out;
    for (double v : values) {
        Damage d = F64(name, database, record, offset, v);
        d.name += QLatin1Char(' ') + QString::number(v);
        out.push_back(d);
    }
    return out;
}

// The longest figure in a text: a run of digits and number separators,
// from its first digit to its last (a dotted leader is no figure).
// What a double cannot hold ("INF"), or the scientific form of a figure far
// beyond any column ("-5E200"): never shown as a figure.
const QRegularExpression& NoFigure() {
    static const QRegularExpression re(QStringLiteral("\\b-?(INF|NAN)\\b|\\d[Ee][+-]?\\d"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

int LongestFigure(const QString& text) {
    int longest = 0;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text[i] : QChar();
        if (c.isDigit()) {
            if (first < 0) first = i;
            last = i;
        } else if (c != u'.' && c != u',') {
            if (first >= 0) longest = std::max(longest, int(last - first + 1));
            first = last = -1;
        }
    }
    return longest;
}
// The texts a window shows: its fields, labels and table cells.
QStringList ShownIn(const QWidget* w) {
    QStringList shown;
    for (const QLineEdit* e : w->findChildren<QLineEdit*>()) shown << e->text();
    for (const QLabel* l : w->findChildren<QLabel*>()) shown << l->text();
    // A hidden column keeps the figure whole for the window's own work; the
    // user never sees it.
    for (const QTableWidget* g : w->findChildren<QTableWidget*>())
        for (int r = 0; r < g->rowCount(); ++r)
            for (int k = 0; k < g->columnCount(); ++k)
                if (const QTableWidgetItem* item = g->item(r, k); item && !g->isColumnHidden(k)) shown << item->text();
    return shown;
}

// The longest figure a column's format prints for what a window takes:
// 99,999,999,999.9999 and the amounts of the bill.
constexpr int kLongestFigure = 22;

// The most whole digits a figure of an output may show: what a double holds
// digit for digit. Counted in a text as digits in groups of three after a
// separator ("1.000.000.000.000.000" has 16), a decimal part not counted.
constexpr int kMostWholeDigits = 15;
int MostWholeDigits(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("\\d+(?:[.,]\\d{3}(?!\\d))*"));
    int most = 0;
    for (auto m = whole.globalMatch(text); m.hasNext();) {
        const QString figure = m.next().captured();
        most = std::max(most, int(std::count_if(figure.begin(), figure.end(), [](QChar c) { return c.isDigit(); })));
    }
    return most;
}

// The words of PDF files (pdftotext) and the cells of workbooks (xlrd),
// read by programs of their own: for each workbook "F" and its path, then
// "T" and a text cell, "N" and a number cell's value as Python writes it,
// "E" and the code of an error cell.
QStringList PdfTexts(const QString& path) {
    return QString::fromUtf8(testfiles::RunTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}))
        .split(QLatin1Char('\n'));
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
QStringList WorkbookCells(const QStringList& paths) {
    if (paths.isEmpty()) return {};
    return QString::fromUtf8(
               testfiles::RunTool(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), kCells} + paths))
        .split(QLatin1Char('\n'));
}

class DamagedDocuments : public ::testing::Test {
public:
    // The assembled program with its windows, made once for the test
    // program (ProgramOnItsFiles) on a database and a document of its own.
    static void StartProgram() {
        dir = new QTemporaryDir;
        ASSERT_TRUE(dir->isValid());
        old = QDir::currentPath();
        QDir::setCurrent(dir->path());
        Write(QStringLiteral("bangrava.vdb"), DamageableDatabase());
        Write(QStringLiteral("tanpajudul.kprj"), DamageableDocument());
        RegisterProgramWindows();
        CreateWindows();
        StartupHooks().ShowHistoryWindow = [] {};
        StartupHooks().Terminate = [] {};
        Form1->show();
        QCoreApplication::processEvents();
    }
    static void EndProgram() {
        Printer.reset();
        QDir::setCurrent(old);
        delete dir;
    }

protected:
    void SetUp() override {
        d.printer = [this]() -> std::unique_ptr<PrintCanvas> {
            Harvest();  // the printer before it is replaced
            if (toPdf) return QtPrintCanvas::pdfFile(out + QStringLiteral("p%1.pdf").arg(++pdfJobs));
            auto c = std::make_unique<RecordingCanvas>(300, RecordingCanvas::Paper::A4);
            canvas = c.get();
            return c;
        };
    }

    // The texts and job titles of the recording printer in use, kept before
    // the program lets it go.
    void Harvest() {
        if (!canvas || Printer.get() != canvas) return;
        for (const CanvasCall* t : canvas->texts()) printed << t->text;
        for (const CanvasCall* b : canvas->ofKind(CanvasCall::BeginDoc)) jobs << b->text;
        canvas = nullptr;
    }

    static void UseDatabase(const QByteArray& bytes) {
        DbFile.Close();
        Write(QStringLiteral("bangrava.vdb"), bytes);
        DbFile.Reset();
        LoadDatabase();
    }

    static void CloseWindows() {
        for (int round = 0; round < 3; ++round)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != Form1 && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
        QCoreApplication::processEvents();
        Form1->setEnabled(true);
    }

    // The entries of the main menu that make or show something from the
    // open document; the file commands, the merges and "Keluar" are not.
    static std::vector<QAction*> MainCommands() {
        const QStringList skipped = {"mnBaru", "mnBuka", "mnSimpan", "mnSejarah", "MnKeluar1", "mnTxlsrab1",
                                     "mnTdk1", "MenuItem1", "mnKontak", "mnBantu"};
        std::vector<QAction*> out;
        std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
            for (QAction* a : actions) {
                if (a->isSeparator()) continue;
                if (QMenu* m = a->menu()) {
                    walk(m->actions());
                    continue;
                }
                if (!a->objectName().isEmpty() && !skipped.contains(a->objectName())) out.push_back(a);
            }
        };
        walk(Form1->MainMenu1->actions());
        return out;
    }

    static std::vector<QAction*> ProgressCommands() {
        return {Form24->MnCHarian, Form24->MnCMgg,     Form24->MenuItem10, Form24->mnSampulC, Form24->MnXlHarian,
                Form24->MnXlMgg,   Form24->MenuItem11, Form24->mnSAmpulxl, Form24->MenuItem4};
    }

    // Every command on the document with `damage`; returns every message
    // shown. `checkShown`: no shown figure is longer than a column's format
    // nor in the scientific form.
    QStringList RunEverything(const Damage& damage, bool checkShown = true) {
        static int n = 0;
        ++n;
        QByteArray db = DamageableDatabase(), doc = DamageableDocument();
        QByteArray& target = damage.database ? db : doc;
        const int size = damage.database ? 344 : 912;
        if (damage.record >= 0) {
            QByteArray rec = target.mid(damage.record * size, size);
            if (damage.isInt)
                fx::i32(rec, damage.offset, damage.intValue);
            else
                fx::f64(rec, damage.offset, damage.value);
            target.replace(damage.record * size, size, rec);
        }
        if (damage.also) damage.also(db, doc);

        // A sound database first, read by "Segarkan RAB": the damage of the
        // case before is gone, so that this one is news again.
        UseDatabase(DamageableDatabase());
        Form1->Button1Click();
        UseDatabase(db);
        const QString name = QStringLiteral("rusak%1.kprj").arg(n);
        Write(name, doc);
        out = dir->path() + QStringLiteral("/out%1/").arg(n);
        QDir().mkpath(out);
        d.messages.clear();
        Harvest();
        printed.clear();
        jobs.clear();
        progressOpened = false;
        runs.clear();
        DocFileName = name;
        Track(QStringLiteral("open"), [] {
            OpenDocument(Form1);
            QCoreApplication::processEvents();
        });

        int file = 0;
        auto answers = [&] {
            d.files.clear();
            for (int k = 0; k < 3; ++k) d.files.push_back(out + QStringLiteral("f%1").arg(++file));
        };
        for (QAction* a : MainCommands()) {
            CloseWindows();
            answers();
            Track(a->objectName(), [a] {
                a->trigger();
                QCoreApplication::processEvents();
            });
            // The outputs of the windows a command opens, each its own run
            // (when the outputs are read back).
            const std::pair<QWidget*, std::vector<QPushButton*>> outputs[] = {
                {Form5, {Form5 ? Form5->Button1 : nullptr, Form5 ? Form5->Button2 : nullptr}},
                {Form31, {Form31 ? Form31->Button2 : nullptr}},
                {Form15, {Form15 ? Form15->Button4 : nullptr, Form15 ? Form15->Button6 : nullptr}},
                {Form6, {Form6 ? Form6->Button1 : nullptr}},
            };
            for (const auto& [window, buttons] : outputs) {
                if (!readBack || !window || !window->isVisible()) continue;
                if (window == Form15) {  // the letter in the view, valid for 60 days
                    Form15->Edit4->setText(QStringLiteral("60"));
                    Form15->Button3->click();
                }
                for (QPushButton* b : buttons) {
                    answers();
                    Track(a->objectName() + QLatin1Char(' ') + b->text(), [b] {
                        b->click();
                        QCoreApplication::processEvents();
                    });
                }
            }
            if (a == Form1->mnProgrss) progressOpened = Form24->isVisible();
            CloseWindows();
            // The network editor numbers the activities of an unnumbered
            // bill when it opens (NumberKegiatanWhenNone): it writes the
            // items' activity numbers and nothing else, and what it wrote is
            // the document from here on.
            if (a == Form1->mnCPM) {
                const QByteArray numbered = Read(name);
                EXPECT_EQ(numbered.size(), doc.size());
                for (int i = 0; i < std::min(doc.size(), numbered.size()); ++i) {
                    const int pos = i / 912, offset = i % 912;
                    const bool number = (pos == kItemA || pos == kItemB) && offset >= 461 && offset < 461 + 51;
                    if (!number && numbered[i] != doc[i]) {
                        ADD_FAILURE() << "numbering changed record " << pos << " byte " << offset;
                        break;
                    }
                }
                doc = numbered;
            }
        }
        CloseWindows();
        // The progress window's commands, also on a document whose schedule
        // the main menu refused: its own commands must refuse it as well.
        Form24->MainWindow = Form1;
        Form1->setEnabled(false);
        Form24->show();
        QCoreApplication::processEvents();
        for (QAction* a : ProgressCommands()) {
            if (Form27) Form27->hide();
            Form24->show();
            answers();
            Track(a->objectName(), [a] {
                a->trigger();
                QCoreApplication::processEvents();
            });
        }
        // What the progress window shows: its fields, labels and tables.
        const QStringList progressShown = ShownIn(Form24);
        for (const QString& t : checkShown ? progressShown : QStringList())
            EXPECT_LE(LongestFigure(t), kLongestFigure) << "progress window: " << t.toStdString();
        d.files.clear();
        CloseWindows();

        const QByteArray after = Read(name);
        for (int pos = 0; pos * 912 < std::max(after.size(), doc.size()); ++pos)
            EXPECT_EQ(after.mid(pos * 912, 912), doc.mid(pos * 912, 912)) << "the document's record " << pos << " was changed";
        EXPECT_EQ(Read(QStringLiteral("bangrava.vdb")), db) << "the database was changed";
        Harvest();
        if (!checkShown) return d.messages;
        if (readBack) ReadOutputs();
        for (const QString& t : printed) {
            EXPECT_LE(LongestFigure(t), kLongestFigure) << "printed: " << t.toStdString();
            EXPECT_LE(MostWholeDigits(t), kMostWholeDigits) << "printed: " << t.toStdString();
        }
        for (const QString& m : d.messages)
            EXPECT_LE(LongestFigure(m), kLongestFigure) << "message: " << m.toStdString();
        // No figure is shown as what a double cannot hold, nor in the
        // scientific form of a figure far beyond any column ("-5E200").
        const QRegularExpression& noFigure = NoFigure();
        QStringList shown = printed + d.messages;
        shown << Form1->Label2->text();
        for (const QTableWidget* g : Form1->findChildren<QTableWidget*>())
            for (int r = 0; r < g->rowCount(); ++r)
                for (int k = 0; k < g->columnCount(); ++k)
                    if (const QTableWidgetItem* item = g->item(r, k)) shown << item->text();
        for (const QWidget* w : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form24)}) {
            for (const QLineEdit* e : w->findChildren<QLineEdit*>()) shown << e->text();
            for (const QLabel* l : w->findChildren<QLabel*>()) shown << l->text();
        }
        for (const QString& t : shown) EXPECT_FALSE(t.contains(noFigure)) << "shown: " << t.toStdString();
        return d.messages;
    }

    // The cases of one field: each damage named exactly once over every
    // command, by `named`.
    void ExpectNamedOnce(const std::vector<Damage>& cases, const std::function<QString(const Damage&)>& named) {
        for (const Damage& c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            const QStringList messages = RunEverything(c);
            const QString text = named(c);
            EXPECT_EQ(messages.count(text), 1) << text.toStdString() << "\n in: " << messages.join(" | ").toStdString();
        }
    }

    // Every schedule output refused before a print or save dialog, from
    // the main menu and from the progress window, with `refusal`.
    void ExpectScheduleRefused(const std::vector<Damage>& cases, const QString& refusal) {
        for (const Damage& c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            const QStringList messages = RunEverything(c);
            EXPECT_FALSE(progressOpened);
            EXPECT_TRUE(messages.contains(refusal)) << messages.join(" | ").toStdString();
            // The schedule pictures and PDFs, and the progress window's
            // S-curve and weekly workbooks ("f4_ 0 Mar-04-2024.xls", "f5_I ...").
            for (const QString& f : QDir(out).entryList(QDir::Files))
                EXPECT_FALSE(f.endsWith(QLatin1String(".pdf")) || f.endsWith(QLatin1String(".jpg")) ||
                             f.contains(QLatin1String("_ 0 ")) || f.contains(QLatin1String("_I ")))
                    << "a schedule was written: " << f.toStdString();
            for (const QString& job : jobs)
                EXPECT_FALSE(job.contains(QLatin1String("Jadwal")) || job.contains(QLatin1String("Penjadwalan")) ||
                             job.startsWith(QLatin1String("Mgg")))
                    << "printed: " << job.toStdString();
        }
    }

    // Every output run that shows a figure "?????" names it once, one that
    // shows none says nothing of it; what is named besides is the main
    // window's naming (returned). `shownWide`: an output showed "?????".
    int NamedByTheWindow(bool& shownWide) const {
        int byTheWindow = 0;
        for (const CommandRun& r : runs) {
            const bool wide = r.outputs.join(QLatin1Char('\n')).contains(QLatin1String("?????"));
            const int named = int(r.messages.count(FigureTooWideText()));
            // A picture's words are not read: it may have shown one.
            const int byTheOutput = wide || (r.picture && named > 0) ? 1 : 0;
            EXPECT_TRUE(named == byTheOutput || named == byTheOutput + 1)
                << r.name.toStdString() << " named " << named << ": " << r.messages.join(" | ").toStdString();
            byTheWindow += named - std::min(named, byTheOutput);
            shownWide = shownWide || wide;
        }
        return byTheWindow;
    }

    // One command: the messages it showed, the texts it printed and those
    // its new PDF files and workbooks hold as read back (with readBack).
    struct CommandRun {
        QString name;
        QStringList messages;
        QStringList files;    // written by it
        QStringList outputs;  // printed, and read back from its files
        bool picture = false;  // a JPEG was written: its words are not read
    };
    void Track(const QString& name, const std::function<void()>& command) {
        const qsizetype shown = d.messages.size(), recorded = printed.size();
        const QStringList before = QDir(out).entryList(QDir::Files);
        command();
        Harvest();
        CommandRun r{name, d.messages.mid(shown), {}, printed.mid(recorded), false};
        for (const QString& f : QDir(out).entryList(QDir::Files))
            if (!before.contains(f)) r.files << out + f;
        runs.push_back(r);
    }
    // The files of every run read back, their texts added to the run's and
    // to `printed`: one reader for all workbooks.
    void ReadOutputs() {
        QStringList workbooks;
        for (CommandRun& r : runs)
            for (const QString& f : r.files) {
                if (f.endsWith(QLatin1String(".pdf"))) {
                    const QStringList words = PdfTexts(f);
                    r.outputs += words;
                    printed += words;
                }
                if (f.endsWith(QLatin1String(".xls"))) workbooks << f;
                r.picture = r.picture || f.endsWith(QLatin1String(".jpg"));
            }
        const QRegularExpression& noFigure = NoFigure();
        CommandRun* run = nullptr;
        for (const QString& cell : WorkbookCells(workbooks)) {
            if (cell.startsWith(QLatin1Char('F'))) {
                run = nullptr;
                for (CommandRun& r : runs)
                    if (r.files.contains(cell.mid(1))) run = &r;
                continue;
            }
            ASSERT_NE(run, nullptr);
            // A workbook's figures are number cells of any size (the reader
            // widens the column); a text cell holds "?????" only for a value
            // no double holds, and never a figure's scientific form.
            if (cell.startsWith(QLatin1Char('T'))) {
                run->outputs << cell.mid(1);
                EXPECT_FALSE(cell.contains(noFigure))
                    << run->name.toStdString() << ": text cell " << cell.toStdString();
            }
            EXPECT_FALSE(cell.startsWith(QLatin1Char('E'))) << run->name.toStdString() << ": error cell " << cell.toStdString();
            if (cell.startsWith(QLatin1Char('N'))) {
                EXPECT_TRUE(std::isfinite(cell.mid(1).toDouble()))
                    << run->name.toStdString() << ": number cell " << cell.toStdString();
            }
        }
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString old;
    ScriptedDialogs d;
    RecordingCanvas* canvas = nullptr;  // the one Printer holds, until harvested
    QStringList printed, jobs;          // texts and job titles printed for the case
    QString out;
    bool progressOpened = false;
    bool toPdf = false;  // prints go to PDF files in `out` instead of being recorded
    bool readBack = false;  // the PDF files and workbooks written are read back
    int pdfJobs = 0;
    std::vector<CommandRun> runs;
};

// The program's windows are made once for every test of the program, those
// of each stored figure included (they are a suite of their own).
class ProgramOnItsFiles : public ::testing::Environment {
public:
    void SetUp() override { DamagedDocuments::StartProgram(); }
    void TearDown() override { DamagedDocuments::EndProgram(); }
};
[[maybe_unused]] ::testing::Environment* const kProgram = ::testing::AddGlobalTestEnvironment(new ProgramOnItsFiles);

}  // namespace

TEST_F(DamagedDocuments, RealisedVolumes) {
    ExpectNamedOnce(EachDouble("volume realisasi", false, kEntry, 896, {kNaN, kInf, -kInf}),
                    [](const Damage&) {
                        return DamagedProgressRecordMsgText(kEntry, QStringLiteral("realisasi A.1"), false, true);
                    });
}

TEST_F(DamagedDocuments, DeliveredVolumes) {
    ExpectNamedOnce(EachDouble("volume pengiriman", false, kDelivery, 896, {kNaN, kInf, -kInf}),
                    [](const Damage&) {
                        return DamagedProgressRecordMsgText(kDelivery, QStringLiteral("pengiriman material M01"),
                                                            false, true);
                    });
}

TEST_F(DamagedDocuments, RealisedAndDeliveryDates) {
    ExpectNamedOnce(EachDouble("tanggal realisasi", false, kEntry, 904), [](const Damage&) {
        return DamagedProgressRecordMsgText(kEntry, QStringLiteral("realisasi A.1"), true, false);
    });
    ExpectNamedOnce(EachDouble("tanggal pengiriman", false, kDelivery, 904), [](const Damage&) {
        return DamagedProgressRecordMsgText(kDelivery, QStringLiteral("pengiriman material M01"), true, false);
    });
}

// A damaged SPMK date reads as no date: the field is empty, the outputs
// ask for the date, and nothing is dated 30-12-1899.
TEST_F(DamagedDocuments, SpmkDates) {
    for (const Damage& c : EachDouble("SPMK", false, kMainData, 904)) {
        SCOPED_TRACE(c.name.toStdString());
        const QStringList messages = RunEverything(c);
        EXPECT_EQ(messages.count(DamagedProgressRecordMsgText(kMainData, QStringLiteral("data utama"), true, false)), 1)
            << messages.join(" | ").toStdString();
        EXPECT_TRUE(Form27->DateEdit2->isEmpty());
        EXPECT_TRUE(Form24->Label3->text().isEmpty());
        EXPECT_TRUE(messages.contains(SpmkEmptyText()));
        for (const QString& t : printed)
            EXPECT_FALSE(t.contains(QLatin1String("1899")) || t.contains(QLatin1String("1800"))) << t.toStdString();
        for (const QString& m : messages) EXPECT_FALSE(m.contains(QLatin1String("1899"))) << m.toStdString();
    }
}

TEST_F(DamagedDocuments, PricesAndCoefficientsInTheDatabase) {
    ExpectNamedOnce(EachDouble("koefisien", true, kLineA1M01, 328, {kNaN, kInf, -kInf}), [](const Damage&) {
        return DamagedDatabaseRecordMsgText(kLineA1M01, QStringLiteral("koefisien analisis A.1, baris M01"));
    });
    ExpectNamedOnce(EachDouble("harga", true, kPriceL01, 280, {kNaN, kInf, -kInf}), [](const Damage&) {
        return DamagedDatabaseRecordMsgText(kPriceL01, QStringLiteral("harga tenaga kerja L01"));
    });
    ExpectNamedOnce(EachDouble("mobilisasi", true, kPriceE01, 328, {kNaN, kInf, -kInf}), [](const Damage&) {
        return DamagedDatabaseRecordMsgText(kPriceE01, QStringLiteral("biaya mobilisasi alat E01"));
    });
}

TEST_F(DamagedDocuments, ProjectDurations) {
    std::vector<Damage> cases = {I32("lama 2147483647", kProject, 868, kMax32), I32("lama 458746", kProject, 868, 458746)};
    for (const Damage& c : cases) {
        ExpectScheduleRefused({c}, QStringLiteral("Lama pelaksanaan proyek %1 hari melebihi batas 458745 hari (65535 "
                                                  "minggu): jadwal tidak dapat dibuat. Perbaiki lama pelaksanaan pada "
                                                  "data proyek (Data_RAB > Revisi Proyek).")
                                       .arg(c.intValue));
    }
    ExpectScheduleRefused({I32("lama -2147483648", kProject, 868, kMin32)},
                          QStringLiteral("Lama pelaksanaan proyek -2147483648 hari: jadwal tidak dapat dibuat. "
                                         "Isi dulu lama pelaksanaan pada data proyek (Data_RAB > Revisi Proyek)."));
}

TEST_F(DamagedDocuments, ItemStartsAndDurations) {
    ExpectScheduleRefused({I32("mulai -2147483648", kItemA, 876, kMin32)},
                          QStringLiteral("Mulai pekerjaan nomor 1 kurang dari 0 minggu. Perbaiki mulai pekerjaan itu."));
    ExpectScheduleRefused({I32("mulai 2147483647", kItemA, 876, kMax32)},
                          QStringLiteral("Mulai dan durasi pekerjaan nomor 1 melebihi lama pelaksanaan proyek (3 "
                                         "minggu). Perbaiki mulai atau durasinya."));
    ExpectScheduleRefused({I32("durasi 2147483647", kItemB, 872, kMax32)},
                          QStringLiteral("Mulai dan durasi pekerjaan nomor 2 melebihi lama pelaksanaan proyek (3 "
                                         "minggu). Perbaiki mulai atau durasinya."));
    ExpectScheduleRefused({I32("durasi -2147483648", kItemB, 872, kMin32)},
                          QStringLiteral("Durasi pekerjaan nomor 2 kurang dari 0 minggu (-2147483648 minggu). Isi "
                                         "durasi setiap pekerjaan, paling sedikit 1 minggu."));
}

TEST_F(DamagedDocuments, BillItemVolumes) {
    ExpectNamedOnce(EachDouble("volume pekerjaan", false, kItemA, 896, {kNaN, kInf, -kInf}), [](const Damage&) {
        return DamagedDocumentRecordMsgText(kItemA, QStringLiteral("volume pekerjaan nomor 1"));
    });
}

namespace {

// A stored figure of any size is read as it is (a document or database
// written before the typing bounds holds what its user typed then): nothing
// is named, every command leaves the files as they were, and a figure a
// column holds is shown within it. A total no double holds is named once.
//
// Each stored figure, and whether every figure it makes in the bill (the
// analysis price times the volume ...) still fits 15 whole digits. A
// figure of 15 whole digits or more shows "?????" in some output.
struct StoredFigure {
    Damage damage;
    bool fits;
};
void PrintTo(const StoredFigure& f, std::ostream* os) { *os << f.damage.name.toStdString(); }

std::vector<StoredFigure> StoredFigures() {
    const double overPrice = std::nextafter(MaxPrice, kInf), overQuantity = std::nextafter(MaxQuantity, kInf);
    std::vector<StoredFigure> cases;
    auto add = [&](const std::vector<Damage>& more, std::initializer_list<bool> fits) {
        auto f = fits.begin();
        for (const Damage& d : more) cases.push_back({d, *f++});
    };
    add(EachDouble("harga", true, kPriceL01, 280, {12e12, overPrice, -overPrice, 0, 1e200, 1.7e308, -1e200}),
        {true, true, true, true, false, false, false});
    add(EachDouble("mobilisasi", true, kPriceE01, 328, {overPrice, -5, 1e200}), {true, true, false});
    add(EachDouble("koefisien", true, kLineA1M01, 328, {overQuantity, -0.5, 1e15, 1e200}), {false, true, false, false});
    add(EachDouble("volume pekerjaan", false, kItemA, 896, {100e9, overQuantity, -8, 1e15, 1.7e308, -1e15}),
        {false, false, true, false, false, false});
    add(EachDouble("volume realisasi", false, kEntry, 896, {0, -2, overQuantity, 1e200}), {true, true, false, false});
    add(EachDouble("volume pengiriman", false, kDelivery, 896, {0, -5, overQuantity, 1e200}), {true, true, true, false});
    return cases;
}

class FiguresOfAnySize : public DamagedDocuments, public ::testing::WithParamInterface<StoredFigure> {};

}  // namespace

TEST_P(FiguresOfAnySize, AreReadAsStored) {
    const StoredFigure& k = GetParam();
    // The prints of the widest figures go to PDF files: the outputs are read
    // back by pdftotext and xlrd, and none shows more whole digits than a
    // column holds.
    readBack = true;
    const Damage& c = k.damage;
    SCOPED_TRACE(c.name.toStdString());
    toPdf = std::fabs(c.value) >= 1e15;  // the others recorded, for time
    const QStringList messages = RunEverything(c);
    for (const QString& m : messages)
        EXPECT_FALSE(m.contains(QLatin1String(" rusak pada catatan"))) << m.toStdString();
    // A bill figure wider than the main window's columns shows "?????"
    // and is named by the main window, as is a stored figure too wide
    // for another window's column (each window names it once per
    // opening); one no double holds names the total, and every output
    // made from the total stops with that message again. Every output
    // run that shows a figure "?????" names it once, and one that shows
    // none says nothing of it. Figures that fit are never named.
    const bool inTheBill = c.database ? c.record == kPriceL01 || c.record == kLineA1M01 : c.record == kItemA;
    const bool totalLost = messages.contains(TotalTooLargeText());
    bool shownWide = false;
    const int byTheWindows = NamedByTheWindow(shownWide);
    if (k.fits) {
        EXPECT_EQ(byTheWindows, 0) << messages.join(" | ").toStdString();
    } else if (!totalLost && (inTheBill || (std::fabs(c.value) >= 1e15 && c.record != kDelivery))) {
        EXPECT_GE(byTheWindows, 1) << messages.join(" | ").toStdString();  // deliveries: not opened here
    }
    // The mobilisation cost is shown by no print or workbook column narrower
    // than the figure.
    const bool mobilisation = c.database && c.record == kPriceE01 && c.offset == 328;
    if (std::fabs(c.value) >= 1e15 && !totalLost && !mobilisation) {
        EXPECT_TRUE(shownWide) << "no output shows ?????";
    }
    toPdf = readBack = false;
}

INSTANTIATE_TEST_SUITE_P(FiguresOfAnySizeAreReadAsStored, FiguresOfAnySize, ::testing::ValuesIn(StoredFigures()),
                         [](const ::testing::TestParamInfo<StoredFigure>& info) {
                             std::string n = std::to_string(info.index) + "_" + info.param.damage.name.toStdString();
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// A price and the coefficient that multiplies it, both 1e200: their
// product no double holds, so the total is named, once, and shows "?????".
TEST_F(DamagedDocuments, PriceAndCoefficientWhoseProductNoDoubleHolds) {
    readBack = true;
    Damage both = F64("harga 1e200 x koefisien 1e200", true, kPriceM01, 280, 1e200);
    toPdf = true;
    both.also = [](QByteArray& db, QByteArray&) { SetF64(db, 344, kLineA1M01, 328, 1e200); };
    SCOPED_TRACE("harga 1e200 x koefisien 1e200");
    const QStringList messages = RunEverything(both);
    EXPECT_TRUE(messages.contains(TotalTooLargeText())) << messages.join(" | ").toStdString();
    // The windows that show the price itself (the material list, its recap)
    // name it as too wide for their columns.
    bool shownWide = false;
    EXPECT_GE(NamedByTheWindow(shownWide), 1) << messages.join(" | ").toStdString();
    toPdf = readBack = false;
}

// A percentage the window takes (2e303 %) prices every item within what a
// double holds, and their total beyond it (2e301 x 10,000,000): the total is
// named once, the schedule and the progress window say why, and no figure
// shows "INF".
TEST_F(DamagedDocuments, TotalBeyondWhatADoubleHolds) {
    UseDatabase(DamageableDatabase());
    Form1->Button1Click();
    const QString name = QStringLiteral("besar.kprj");
    Write(name, DamageableDocument() + fx::percent(dkNaikTurun, 2e303));
    d.messages.clear();
    DocFileName = name;
    OpenDocument(Form1);
    QCoreApplication::processEvents();
    Form1->Button1Click();  // a refresh says it no more
    EXPECT_EQ(d.messages.count(TotalTooLargeText()), 1) << d.messages.join(" | ").toStdString();
    EXPECT_EQ(Form1->Label2->text(), QStringLiteral("?????"));
    for (const QTableWidget* g : Form1->findChildren<QTableWidget*>())
        for (int r = 0; r < g->rowCount(); ++r)
            for (int k = 0; k < g->columnCount(); ++k)
                if (const QTableWidgetItem* item = g->item(r, k)) {
                    EXPECT_FALSE(item->text().contains(QLatin1String("INF"))) << item->text().toStdString();
                }
    d.messages.clear();
    Form1->mnProgrss->trigger();
    QCoreApplication::processEvents();
    CloseWindows();
    const QString tooLarge = QStringLiteral("Jumlah RAB terlalu besar untuk dihitung: bobot pekerjaan tidak dapat "
                                            "dihitung. Periksa persentase naik/turun harga, harga satuan dan volume "
                                            "pekerjaan.");
    EXPECT_TRUE(d.messages.contains(tooLarge)) << d.messages.join(" | ").toStdString();
    for (const QString& m : d.messages) EXPECT_FALSE(m.startsWith(QLatin1String("Jumlah RAB 0"))) << m.toStdString();
}

// A damaged code that holds characters which steer the layout (a
// right-to-left override, a line separator ...) is named with them written
// as their code: the message keeps its lines and its direction.
TEST_F(DamagedDocuments, LayoutCharactersOfADamagedCode) {
    const char16_t steering[] = {0x202E, 0x2028, 0x2029, 0x200E, 0x200F, 0x202A, 0x202D, 0x2066, 0x2069, 0xFEFF};
    for (const char16_t u : steering) {
        const QString code = QStringLiteral("A") + QChar(u) + QStringLiteral(".1");
        const QString shown =
            QStringLiteral("A\\u") + QString::number(unsigned(u), 16).toUpper().rightJustified(4, u'0') + QStringLiteral(".1");
        Damage c = F64("kode dengan karakter tata letak", false, kEntry, 896, kNaN);
        c.name += QStringLiteral(" U+%1").arg(unsigned(u), 4, 16, QLatin1Char('0'));
        c.also = [code](QByteArray&, QByteArray& doc) { SetText(doc, 912, kEntry, 103, code); };
        SCOPED_TRACE(c.name.toStdString());
        const QStringList messages = RunEverything(c);
        const QString named = QStringLiteral("Data progres rusak pada catatan ke-5 (realisasi %1): volume bukan "
                                             "angka, dihitung 0.")
                                  .arg(shown);
        EXPECT_EQ(messages.count(named), 1) << named.toStdString() << "\n in: " << messages.join(" | ").toStdString();
        for (const QString& m : messages) EXPECT_FALSE(m.contains(QChar(u))) << m.toStdString();
    }
    // A price code of the database with a paragraph separator.
    Damage price = F64("kode harga dengan pemisah paragraf", true, kPriceL01, 280, kNaN);
    price.also = [](QByteArray& db, QByteArray&) {
        SetText(db, 344, kPriceL01, 1, QStringLiteral("L") + QChar(0x2029) + QStringLiteral("1"));
    };
    ExpectNamedOnce({price}, [](const Damage&) {
        return QStringLiteral("Data database rusak pada catatan ke-2 (harga tenaga kerja L\\u20291): nilai yang "
                              "tidak terbaca dihitung 0.");
    });
}

// A delivery whose date could not be read is read as no date: the daily and
// weekly outputs name it, not an early delivery that is not there.
TEST_F(DamagedDocuments, UndatedDeliveries) {
    for (const Damage& c : EachDouble("tanggal pengiriman", false, kDelivery, 904)) {
        SCOPED_TRACE(c.name.toStdString());
        const QStringList messages = RunEverything(c);
        EXPECT_FALSE(messages.contains(DeliveryBeforeSpmkText())) << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages.contains(QStringLiteral(
            "Pengiriman material M01 (Nama M01) pada catatan ke-10 tidak bertanggal: tanggal pengirimannya tidak "
            "terbaca. Hapus pengiriman itu di jendela pengiriman material, lalu catat lagi dengan tanggalnya.")))
            << messages.join(" | ").toStdString();
        for (const QString& job : jobs) EXPECT_FALSE(job.startsWith(QLatin1String("Harian"))) << job.toStdString();
    }
}

// Realised periods as stored: at most the planned duration, itself at most
// the longest project; the daily outputs start no more jobs or files than
// the period has days.
TEST_F(DamagedDocuments, RealisedPeriods) {
    const struct {
        const char* name;
        int32_t planned;
        uint16_t realised;
    } cases[] = {
        {"realita 65535, rencana 21", 21, 65535},
        {"realita 65535, rencana 2147483647", kMax32, 65535},
        {"realita 65535, rencana 458746", MaxProjectDays + 1, 65535},
    };
    for (const auto& k : cases) {
        Damage c{QString::fromLatin1(k.name), false, -1};
        c.also = [k](QByteArray&, QByteArray& doc) {
            SetU16(doc, 912, kMainData, 888, k.realised);
            SetI32(doc, 912, kProject, 868, k.planned);
        };
        SCOPED_TRACE(k.name);
        const QStringList messages = RunEverything(c);
        int daily = 0;
        for (const QString& job : jobs) daily += job.startsWith(QLatin1String("Harian")) ? 1 : 0;
        EXPECT_LE(daily, 21) << messages.join(" | ").toStdString();
        // The daily workbooks: "f6_Mar-04-2024.xls" (a weekly one has a blank).
        const QRegularExpression dailyFile(QStringLiteral("^f\\d+_[A-Z][a-z]{2}-\\d\\d-\\d{4}\\.xls$"));
        int dailyFiles = 0;
        for (const QString& f : QDir(out).entryList(QDir::Files)) dailyFiles += dailyFile.match(f).hasMatch() ? 1 : 0;
        EXPECT_LE(dailyFiles, 21);
    }
}

// ---- Figures too wide for a window's columns ----------------------------------------------------

namespace {

// The whole digits of the widest figure in a text: in each run of digits and
// separators, the digits before its decimal separator.
int WidestWholeDigits(const QString& text, QChar decimal) {
    int widest = 0, whole = 0;
    bool fraction = false;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text[i] : QChar();
        if (c.isDigit()) {
            if (!fraction) ++whole;
        } else if (c == decimal && whole > 0) {
            fraction = true;
        } else if (c != u'.' && c != u',') {
            widest = std::max(widest, whole);
            whole = 0;
            fraction = false;
        }
    }
    return widest;
}

// The texts a user sees in a window: its visible fields and labels, the
// cells of its visible columns, its title.
QStringList SeenIn(const QWidget* w) {
    QStringList seen{w->windowTitle()};
    for (const QLineEdit* e : w->findChildren<QLineEdit*>())
        if (e->isVisibleTo(w)) seen << e->text();
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisibleTo(w)) seen << l->text();
    for (const QTableWidget* g : w->findChildren<QTableWidget*>()) {
        if (!g->isVisibleTo(w)) continue;
        for (int r = 0; r < g->rowCount(); ++r)
            for (int k = 0; k < g->columnCount(); ++k)
                if (!g->isColumnHidden(k) && g->item(r, k)) seen << g->item(r, k)->text();
    }
    return seen;
}

// Ctrl+A in the field, then the keys of `text`.
void SelectAllAndType(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

void ClickCell(QTableWidget* g, int row, int column) {
    g->scrollToItem(g->item(row, column));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(row, column)).center());
    QCoreApplication::processEvents();
}

int RowOf(const QTableWidget* g, int column, const QString& text) {
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, column) && g->item(r, column)->text() == text) return r;
    return -1;
}

}  // namespace

// Each window that shows stored figures, opened on a figure wider than its
// columns (1e15, 1e200, 1.7e308, -1e15): the figure shows "?????" and no
// text shows more than 15 whole digits or the scientific form; the window
// says so once for its opening, however often it fills its tables again;
// what the user then does writes only what the user changed.
TEST_F(DamagedDocuments, WindowsShowAFigureTooWideAsQuestionMarks) {
    struct Window {
        const char* name;
        bool database;
        int record, offset;
        std::function<QWidget*()> open;
        // What the user does next; the bytes it may change (record, first byte, size).
        std::function<std::vector<std::array<int, 3>>(QWidget*)> use;
    };
    const auto nothing = [](QWidget*) { return std::vector<std::array<int, 3>>{}; };
    // A maximum shown "?????" copied into the volume by a click and saved:
    // the figure it stands for is judged (one of `faults`), never "not a
    // number"; nothing is written.
    const auto saveCopiedMaximum = [this](QLineEdit* max, QLineEdit* volume, TDateField* date, QPushButton* save,
                                             const QStringList& faults) {
        QTest::mouseClick(max, Qt::LeftButton);
        EXPECT_EQ(volume->text(), max->text());
        date->setDays(45000);
        QTest::mouseClick(save, Qt::LeftButton);
        if (max->text() != QLatin1String("?????")) return;
        EXPECT_FALSE(d.messages.contains(NotNumberMsgText())) << d.messages.join(" | ").toStdString();
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [&](const QString& f) { return d.messages.contains(f); }))
            << d.messages.join(" | ").toStdString();
    };
    const std::vector<Window> windows = {
        {"harga tenaga di daftar harga", true, kPriceL01, 280,
         [] {
             Form1->mnTenaga->trigger();
             return static_cast<QWidget*>(Form2);
         },
         [](QWidget*) {
             // The row chosen, its description typed over and saved: the
             // price field shows "?????" and the price stays as stored.
             ClickCell(Form2->StringGrid1, RowOf(Form2->StringGrid1, 1, "L01"), 2);
             EXPECT_EQ(Form2->Text4->text(), QStringLiteral("?????"));
             SelectAllAndType(Form2->Text2, QStringLiteral("Tukang batu"));
             QTest::mouseClick(Form2->Button1, Qt::LeftButton);
             QCoreApplication::processEvents();
             return std::vector<std::array<int, 3>>{{kPriceL01, 10, 256}};
         }},
        {"biaya mobilisasi", true, kPriceE01, 328,
         [] {
             Form1->mnxlmobil->trigger();
             return static_cast<QWidget*>(Form31);
         },
         [](QWidget*) {
             // The cost's editor opened and left with Enter: nothing is written.
             QTableWidget* g = Form31->StringGrid1;
             g->editItem(g->item(0, TForm31::ColHarga));
             QCoreApplication::processEvents();
             QWidget* editor = QApplication::focusWidget();
             EXPECT_TRUE(qobject_cast<QLineEdit*>(editor));
             if (auto* e = qobject_cast<QLineEdit*>(editor)) {
                 EXPECT_EQ(e->text(), QStringLiteral("?????"));
             }
             if (editor) QTest::keyClick(editor, Qt::Key_Return);
             QCoreApplication::processEvents();
             return std::vector<std::array<int, 3>>{};
         }},
        {"harga material di rekap", true, kPriceM01, 280,
         [] {
             Form1->mnRekapM->trigger();
             return static_cast<QWidget*>(Form5);
         },
         [](QWidget*) {
             // The row chosen and "Revisi Harga" pressed on the price shown "?????".
             ClickCell(Form5->StringGrid1, RowOf(Form5->StringGrid1, 1, "M01"), 2);
             EXPECT_EQ(Form5->Text10->text(), QStringLiteral("?????"));
             QTest::mouseClick(Form5->Button3, Qt::LeftButton);
             QCoreApplication::processEvents();
             return std::vector<std::array<int, 3>>{};
         }},
        {"volume pekerjaan di rincian rekap", false, kItemA, 896,
         [this] {
             Form1->mnRekapM->trigger();
             ClickCell(Form5->StringGrid1, RowOf(Form5->StringGrid1, 1, "M01"), 2);
             d.messages.clear();  // the recap's own
             Form5->mnRincianR->trigger();
             QCoreApplication::processEvents();
             return static_cast<QWidget*>(Form13);
         },
         nothing},
        {"koefisien tenaga di harga analisis katalog", true, kLineA1L01, 328,
         [] {
             Form1->MnAHSBaru->trigger();
             QCoreApplication::processEvents();
             ClickCell(Form3->StringGrid1, RowOf(Form3->StringGrid1, 1, "DIV"), 1);
             return static_cast<QWidget*>(Form3);
         },
         [](QWidget*) {
             // An analysis chosen, its description typed over and saved.
             ClickCell(Form3->StringGrid2, RowOf(Form3->StringGrid2, 1, "A.1"), 2);
             SelectAllAndType(Form3->Text4, QStringLiteral("Beton K-225"));
             QTest::mouseClick(Form3->Button5, Qt::LeftButton);
             QCoreApplication::processEvents();
             return std::vector<std::array<int, 3>>{{kAnalysisA1, 10, 256}};
         }},
        {"koefisien tenaga di editor koefisien", true, kLineA1L01, 328,
         [this] {
             Form1->MnAHSBaru->trigger();
             QCoreApplication::processEvents();
             ClickCell(Form3->StringGrid1, RowOf(Form3->StringGrid1, 1, "DIV"), 1);
             ClickCell(Form3->StringGrid2, RowOf(Form3->StringGrid2, 1, "A.1"), 2);
             d.messages.clear();  // the catalogue's own
             QTest::mouseClick(Form3->Button7, Qt::LeftButton);
             QCoreApplication::processEvents();
             return static_cast<QWidget*>(Form12);
         },
         [](QWidget*) {
             // The cement line of the material group typed and saved.
             QTest::mouseClick(Form12->Button11, Qt::LeftButton);
             ClickCell(Form12->StringGrid4, RowOf(Form12->StringGrid4, 1, "M01"), 2);
             SelectAllAndType(Form12->Text5, QStringLiteral("0.6"));
             QTest::mouseClick(Form12->Button9, Qt::LeftButton);
             QCoreApplication::processEvents();
             return std::vector<std::array<int, 3>>{{kLineA1M01, 328, 8}};
         }},
        {"volume pekerjaan borongan", false, kItemA, 896,
         [] {
             ClickCell(Form1->StringGrid4, RowOf(Form1->StringGrid4, 2, "A.1"), 3);
             Form1->mn4BorongM->trigger();
             return static_cast<QWidget*>(Form4);
         },
         [](QWidget*) {
             // A share typed and computed: the total shown "?????" is the one used.
             SelectAllAndType(Form4->Edit4, QStringLiteral("50"));
             QTest::mouseClick(Form4->Button1, Qt::LeftButton);
             EXPECT_EQ(Form4->Edit6->text(), QStringLiteral("?????"));
             return std::vector<std::array<int, 3>>{};
         }},
        {"volume pekerjaan di progres", false, kItemA, 896,
         [] {
             Form1->mnProgrss->trigger();
             QCoreApplication::processEvents();
             return static_cast<QWidget*>(Form24);
         },
         [saveCopiedMaximum](QWidget*) {
             // The division and the item chosen: what remains is shown by the
             // same rule (checked below).
             ClickCell(Form24->StringGrid1, 0, 2);
             ClickCell(Form24->StringGrid2, RowOf(Form24->StringGrid2, 2, "A.1"), 3);
             EXPECT_FALSE(Form24->Edit4->text().isEmpty());
             // What remains, shown "?????", copied into the volume by a click
             // and saved: too large, or not above zero.
             saveCopiedMaximum(Form24->Edit4, Form24->Edit3, Form24->DateEdit1, Form24->Button1,
                                  {VolumeTooLargeText(), QStringLiteral("nilai harus lebih besar dari nol")});
             return std::vector<std::array<int, 3>>{};
         }},
        {"volume pengiriman", false, kDelivery, 896,
         [] {
             Form1->mnProgrss->trigger();
             QCoreApplication::processEvents();
             Form24->MenuItem7->trigger();
             QCoreApplication::processEvents();
             return static_cast<QWidget*>(Form25);
         },
         [saveCopiedMaximum](QWidget*) {
             // The maximum, shown "?????", copied into the quantity by a click
             // and saved: too large, or delivered beyond the need.
             ClickCell(Form25->StringGrid1, 0, 2);
             saveCopiedMaximum(Form25->Edit4, Form25->Edit3, Form25->DateEdit1, Form25->Button1,
                                  {VolumeTooLargeText(), DeliveryExceededText()});
             return std::vector<std::array<int, 3>>{};
         }},
    };
    const QChar decimal = DecimalSeparator();
    const QRegularExpression scientific(QStringLiteral("\\d[Ee][+-]?\\d|\\b-?(INF|NAN)\\b"));
    int n = 0, skipped = 0;
    for (const Window& w : windows)
        for (const double v : {1e15, 1e200, 1.7e308, -1e15}) {
            SCOPED_TRACE(std::string(w.name) + " " + std::to_string(v));
            // The analyses' division, for the catalogue.
            QByteArray divisi = fx::uraianRec(6, "PEKERJAAN");
            fx::text(divisi, 304, "DIV");
            QByteArray db = DamageableDatabase() + divisi, doc = DamageableDocument();
            SetF64(w.database ? db : doc, w.database ? 344 : 912, w.record, w.offset, v);
            UseDatabase(DamageableDatabase());
            Form1->Button1Click();
            UseDatabase(db);
            const QString name = QStringLiteral("lebar%1.kprj").arg(++n);
            Write(name, doc);
            DocFileName = name;
            OpenDocument(Form1);
            QCoreApplication::processEvents();
            CloseWindows();
            d.messages.clear();

            QWidget* window = w.open();
            QCoreApplication::processEvents();
            ASSERT_TRUE(window);
            // A bill whose total no double holds, or with a negative amount,
            // has no schedule: the progress window refuses to open (named
            // by the main window, or by the schedule's check).
            if (!window->isVisible() &&
                (!IsUsableTotal(GrandTotalWithPpn()) || d.messages.contains(JadwalNegativeAmountMsgText(1))) &&
                ++skipped)
                continue;
            ASSERT_TRUE(window->isVisible());
            const QStringList seen = SeenIn(window);
            for (const QString& t : seen) {
                EXPECT_LE(WidestWholeDigits(t, decimal), 15) << t.toStdString();
                EXPECT_FALSE(t.contains(scientific)) << t.toStdString();
            }
            const std::vector<std::array<int, 3>> changed = w.use(window);
            const QStringList seenAfter = SeenIn(window);
            EXPECT_TRUE(seen.contains(QStringLiteral("?????")) || seenAfter.contains(QStringLiteral("?????")))
                << seenAfter.join(" | ").toStdString();
            // A total grown beyond what a double holds is named as such, once;
            // any other figure too wide for its column as too wide.
            if (d.messages.contains(TotalTooLargeText())) {
                EXPECT_EQ(d.messages.count(TotalTooLargeText()), 1) << d.messages.join(" | ").toStdString();
                EXPECT_EQ(d.messages.count(FigureTooWideText()), 0) << d.messages.join(" | ").toStdString();
            } else {
                EXPECT_EQ(d.messages.count(FigureTooWideText()), 1) << d.messages.join(" | ").toStdString();
            }
            for (const QString& t : seenAfter) {
                EXPECT_LE(WidestWholeDigits(t, decimal), 15) << t.toStdString();
                EXPECT_FALSE(t.contains(scientific)) << t.toStdString();
            }

            // Byte for byte as stored, but for the field the user changed.
            const QByteArray dbAfter = Read(QStringLiteral("bangrava.vdb")), docAfter = Read(name);
            EXPECT_EQ(docAfter, doc);
            ASSERT_EQ(dbAfter.size(), db.size());
            for (int i = 0; i < db.size(); ++i) {
                if (db[i] == dbAfter[i]) continue;
                const int record = i / 344, offset = i % 344;
                bool allowed = false;
                for (const auto& c : changed)
                    allowed = allowed || (c[0] == record && offset >= c[1] && offset < c[1] + c[2]);
                EXPECT_TRUE(allowed) << "database record " << record << " byte " << offset << " changed";
                if (!allowed) break;
            }
            CloseWindows();
        }
    EXPECT_EQ(skipped, 2);  // the progress window on a volume of 1.7e308 and of -1e15
}
