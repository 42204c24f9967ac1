// The method statements of the sample data: one file for every analysis of
// the sample database and for the hand-priced codes, in the format the
// editor writes; and on a first start, placed as ./run.sh places them, the
// method statement of a bill using every one of them comes whole, without a
// message.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <map>

#include "app/wiring.h"
#include "core/globals.h"
#include "core/records.h"
#include "documents/method/method_statement_window.h"
#include "documents/paper/print_frame.h"
#include "estimate/main_window.h"
#include "estimate/startup.h"
#include "tests/app/show_program_windows.h"
#include "tests/core/global_state.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/scripted_dialogs.h"

namespace {

const QString kSample = QStringLiteral(BG_SOURCE_DIR "/data/contoh/");
const QStringList kHandPriced = {QStringLiteral("ls"), QStringLiteral("dihit"), QStringLiteral("taksir")};

// Analysis code -> (description, division) of the sample database.
std::map<QString, std::pair<QString, QString>> SampleAnalyses() {
    std::map<QString, std::pair<QString, QString>> out;
    QFile f(kSample + QStringLiteral("bangrava.vdb"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    for (qsizetype at = 0; at + RecordLayout::AtmSize <= all.size(); at += RecordLayout::AtmSize) {
        const TATM r = DecodeAtm(all.mid(at, RecordLayout::AtmSize));
        if (r.Kind == akAnalisis) out[r.KodeAnalisis] = {r.Uraian, r.KodeDivisi};
    }
    return out;
}

// The lines of a sample file, each checked to end in CR LF and to be UTF-8.
QStringList SampleLines(const QString& name) {
    QFile f(kSample + QStringLiteral("Kode_Analisis/") + name);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no file " << name.toStdString();
        return {};
    }
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n")) << name.toStdString();
    QStringList lines;
    const QList<QByteArray> raw = bytes.split('\n');
    for (qsizetype i = 0; i + 1 < raw.size(); ++i) {
        EXPECT_TRUE(raw[i].endsWith('\r')) << name.toStdString() << " line " << i + 1;
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString line = utf8(raw[i].chopped(raw[i].endsWith('\r') ? 1 : 0));
        EXPECT_FALSE(utf8.hasError()) << name.toStdString() << " line " << i + 1;
        lines << line;
    }
    return lines;
}

// The text lines after the code and the description.
QStringList Body(const QStringList& lines) {
    QStringList body;
    for (qsizetype i = 2; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty()) body << lines[i];
    return body;
}

TEST(SampleMethodStatements, EveryAnalysisOfTheSampleDatabaseHasItsFile) {
    const auto analyses = SampleAnalyses();
    ASSERT_EQ(analyses.size(), 13u);
    QStringList expected;
    for (const auto& [code, what] : analyses) {
        SCOPED_TRACE(code.toStdString());
        const QStringList lines = SampleLines(code + QStringLiteral(".txt"));
        ASSERT_GE(lines.size(), 3);
        // As the editor creates it: the code, the description, then the text.
        EXPECT_EQ(lines[0], code);
        EXPECT_EQ(lines[1], what.first);
        EXPECT_GE(Body(lines).size(), 2);
        expected << code + QStringLiteral(".txt");
    }
    for (const QString& code : kHandPriced) {
        SCOPED_TRACE(code.toStdString());
        const QStringList lines = SampleLines(code + QStringLiteral(".txt"));
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[0], code);
        EXPECT_GE(Body(lines).size(), 1);
        expected << code + QStringLiteral(".txt");
    }
    // No file of a code the sample does not have.
    QStringList shipped = QDir(kSample + QStringLiteral("Kode_Analisis")).entryList(QDir::Files);
    shipped.sort();
    expected.sort();
    EXPECT_EQ(shipped, expected);
}

QByteArray Vorb(const TVorb& r) { return EncodeVorb(r); }

TEST(SampleMethodStatements, TheFirstDaysMethodStatementComesWholeWithoutAMessage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The data folder as ./run.sh sets it up.
    QProcess place;
    place.start(QStringLiteral("bash"), {QStringLiteral(BG_SOURCE_DIR "/scripts/sample_data.sh"), kSample, dir.path()});
    ASSERT_TRUE(place.waitForFinished(60000));
    ASSERT_EQ(place.exitCode(), 0) << place.readAllStandardError().toStdString();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    testglobals::ResetCoreGlobals();

    // A bill of every analysis of the sample and the three hand-priced codes
    // as the bill entry writes them.
    const auto analyses = SampleAnalyses();
    {
        QFile doc(QStringLiteral("tanpajudul.kprj"));
        ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
        TVorb proyek;
        proyek.Kind = dkProyek;
        proyek.Kode = QStringLiteral("CONTOH-01");
        proyek.Uraian = QStringLiteral("Gedung Serbaguna Desa");
        proyek.Nomor = 120;
        proyek.SubDivisi = 2026;
        proyek.Bulan = 12;
        proyek.Hari = 15;
        doc.write(Vorb(proyek));
        std::map<QString, int> divisions;
        int nomor = 0;
        auto item = [&](const QString& code, const QString& div, const QString& uraian) {
            TVorb r;
            r.Kind = dkRabItem;
            r.Nomor = ++nomor;
            r.KodeDivisi = div;
            r.KodeAnalisis = code;
            r.Uraian = uraian;
            r.Satuan = QStringLiteral("m2");
            r.Volume = 10;
            r.HargaSatuan = 1000;
            r.Mulai = 1 + nomor % 8;
            r.Durasi = 2;
            doc.write(Vorb(r));
        };
        for (const auto& [code, what] : analyses) {
            if (!divisions.count(what.second)) {
                divisions[what.second] = int(divisions.size()) + 1;
                TVorb d;
                d.Kind = dkDivisi;
                d.Nomor = divisions[what.second];
                d.KodeDivisi = what.second;
                d.Uraian = what.second;
                doc.write(Vorb(d));
            }
            item(code, what.second, what.first);
        }
        for (const QString& code : {QStringLiteral("ls"), QStringLiteral("dihit"), QStringLiteral("Taksir")})
            item(code, analyses.begin()->second.second, QStringLiteral("Pekerjaan ") + code);
    }

    ScriptedDialogs d;
    ShowProgramWindows();
    Form1->Button1->click();  // "Segarkan RAB"
    d.messages.clear();

    Form1->mnMetodec->trigger();
    ASSERT_TRUE(Form16->isVisible());
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join(QStringLiteral(" | ")).toStdString();
    const QString shown = Form16->Memo1->toPlainText();
    for (const auto& [code, what] : analyses)
        for (const QString& line : Body(SampleLines(code + QStringLiteral(".txt"))))
            EXPECT_TRUE(shown.contains(line)) << code.toStdString() << ": " << line.toStdString();
    for (const QString& code : kHandPriced)
        for (const QString& line : Body(SampleLines(code + QStringLiteral(".txt"))))
            EXPECT_TRUE(shown.contains(line)) << code.toStdString() << ": " << line.toStdString();

    // Its print: the texts on the paper, over more than one page.
    RecordingCanvas* printer = nullptr;
    d.printer = [&] {
        auto c = std::make_unique<RecordingCanvas>(300, 2480, 3508);
        printer = c.get();
        return c;
    };
    Form16->Button1->click();
    ASSERT_NE(printer, nullptr);
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(printer->jobsEnded(), 1);
    EXPECT_GE(printer->pageCount(), 2);
    EXPECT_NE(printer->findText(QStringLiteral("METODE PELAKSANAAN")), nullptr);
    EXPECT_NE(printer->findText(QStringLiteral("Acian")), nullptr);

    Form16->close();
    DestroyWindows();
    Printer.reset();
    testglobals::ResetCoreGlobals();
    QDir::setCurrent(QDir::tempPath());
}

}  // namespace
