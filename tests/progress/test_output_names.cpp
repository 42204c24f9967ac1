// The names proposed for every output file start with the project code made
// safe as a file name: whatever the stored code holds (path separators,
// "..", control characters, a length beyond its field), the proposed name
// stays in the folder it is proposed in.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <vector>

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/project_data.h"
#include "core/records.h"
#include "documents/tender/bid_letter_xls.h"
#include "core/textutil.h"
#include "documents/paper/print_frame.h"
#include "documents/rab/bill_sample.h"
#include "documents/rab/rab_print_set.h"
#include "documents/method/method_xls.h"
#include "documents/tender/mobilisasi_xls.h"
#include "documents/rab/rab_xls_export.h"
#include "documents/recap/recap_detail.h"
#include "documents/recap/recap_reports.h"
#include "documents/tender/spesifikasi_xls.h"
#include "platform/file_errors.h"
#include "platform/print_canvas.h"
#include "progress/report_run.h"
#include "schedule/network_bar_pdf.h"
#include "schedule/network_jpeg.h"
#include "schedule/schedule_jpeg.h"
#include "schedule/schedule_pdf.h"
#include "schedule/schedule_xls.h"
#include "tests/core/global_state.h"

namespace {

// A project code as the document loader reads it: its length byte may say
// more than the field holds, and the field's unused bytes are NULs.
QString StoredCode(const QByteArray& text, uint8_t lengthByte) {
    QByteArray rec(RecordLayout::VorbSize, '\0');
    rec[0] = char(dkProyek);
    rec[RecordLayout::Vorb::Kode] = char(lengthByte);
    rec.replace(RecordLayout::Vorb::Kode + 1, text.size(), text);
    return DecodeVorb(rec).Kode;
}

class OutputNames : public ::testing::Test {
protected:
    void SetUp() override { testglobals::ResetCoreGlobals(); }
    void TearDown() override { testglobals::ResetCoreGlobals(); }
};

TEST_F(OutputNames, EveryProposedNameStaysInTheWorkingFolder) {
    const std::vector<std::pair<const char*, std::function<QString()>>> outputs = {
        {"RAB workbook", [] { return RabXlsDefaultName(RabXlsKind::Model1); }},
        {"tender workbook", [] { return RabXlsDefaultName(RabXlsKind::Tender); }},
        {"method-statement workbook", [] { return MetodeXlsDefaultName(); }},
        {"recapitulation workbook", [] { return RekapXlsDefaultName(1); }},
        {"recapitulation detail workbook", [] { return RekapDetailFileName({QStringLiteral("M.01"), QStringLiteral("Semen"), {}}); }},
        {"schedule JPEG", [] { return JadwalJpgDefaultName(); }},
        {"schedule PDF", [] { return JadwalPdfDefaultName(); }},
        {"schedule workbook", [] { return JadwalXlsDefaultName(); }},
        {"bar model PDF", [] { return BatangPdfDefaultName(); }},
        {"network JPEG", [] { return NetworkJpgDefaultName(); }},
        {"spesifikasi workbook", [] { return SpesifikasiXlsName(); }},
        {"mobilisation workbook", [] { return MobilisasiXlsName(); }},
        {"bid letter workbook", [] { return PenawaranXlsName(); }},
        {"PL bid letter workbook", [] { return PenawaranXlsName(0); }},
        {"RAB model 2 workbook", [] { return RabXlsDefaultName(RabXlsKind::Model2); }},
        {"bill sample", [] { return BillSampleFileName(Proyek.front().Kode); }},
        {"weekly reports", [] { return WeeklyDefaultName(); }},
        {"daily reports", [] { return DailyDefaultName(); }},
        {"progress schedules", [] { return ScheduleDefaultName(); }},
        {"cover page", [] { return CoverDefaultName(); }},
    };
    const struct {
        const char* rule;
        QString code;
    } codes[] = {
        {"a path out of the folder", QStringLiteral("../escape/PRJ")},
        {"an absolute path", QStringLiteral("/tmp/PRJ")},
        {"the parent folder alone", QStringLiteral("..")},
        {"backslashes", QStringLiteral("..\\..\\PRJ")},
        {"a NUL inside", QStringLiteral("PR") + QChar(0) + QStringLiteral("J")},
        {"a length byte beyond the field", StoredCode("../PRJ", 255)},
        {"a length byte beyond the field, no text", StoredCode("", 200)},
    };
    const QDir work(QDir::currentPath());
    for (const auto& c : codes) {
        Proyek.front().Kode = c.code;
        for (const auto& [what, name] : outputs) {
            const QString proposed = name();
            SCOPED_TRACE(std::string(c.rule) + ", " + what + ": " + proposed.toStdString());
            EXPECT_FALSE(proposed.contains(QLatin1Char('/')));
            EXPECT_FALSE(proposed.contains(QLatin1Char('\\')));
            EXPECT_FALSE(proposed.contains(QChar(0)));
            EXPECT_NE(proposed, QStringLiteral(".."));
            EXPECT_EQ(QFileInfo(work.filePath(proposed)).absolutePath(), work.absolutePath());
        }
    }
    // A plain code is kept as typed.
    Proyek.front().Kode = QStringLiteral("P-01 Desa");
    EXPECT_EQ(JadwalPdfDefaultName(), QStringLiteral("P-01 Desa Penjadwalan.pdf"));
    EXPECT_EQ(MetodeXlsDefaultName(), QStringLiteral("P-01 Desa") + MetodeXlsSuffix());
}

TEST(ErrorText, ANulDoesNotCutTheMessage) {
    const QString text = QStringLiteral("File \"PR") + QChar(0) + QStringLiteral("J.xls\" tidak dapat disimpan.");
    const std::runtime_error e(ErrorTextBytes(text));
    const QString shown = QString::fromUtf8(e.what());
    EXPECT_TRUE(shown.endsWith(QStringLiteral("J.xls\" tidak dapat disimpan."))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QChar(0)));
    EXPECT_EQ(QString::fromUtf8(TFileError(text).what()), shown);
}

}  // namespace

namespace {

// A code whose "é" the stored file kept as its Windows-1252 byte: the
// progress outputs name their files, the first proposed by the print or
// save dialog and the further ones after their print jobs, from the code as
// it is shown, in valid UTF-8, as the RAB print proposes "<code>_Rab".
TEST_F(OutputNames, AKeptWindows1252LetterIsNamedAsShown) {
    Proyek.front().Kode = StoredCode(QByteArray("CAF\xE9-01"), 7);
    ASSERT_NE(Proyek.front().Kode, QStringLiteral("CAF\u00E9-01"));  // the byte is kept as read
    TanggalMulai = QDate(2025, 8, 1);
    const std::pair<const char*, QString> names[] = {
        {"RAB print", PrintProposalName(RabJobTitle())},
        {"daily reports", PrintProposalName(DailyDefaultName())},
        {"weekly reports", PrintProposalName(WeeklyDefaultName())},
        {"progress schedules", PrintProposalName(ScheduleDefaultName())},
        {"cover page", PrintProposalName(CoverDefaultName())},
        {"a daily report's file", PrintFileStem(DailyJobTitle(3))},
        {"a weekly report's file", PrintFileStem(WeeklyJobTitle(1))},
        {"a schedule's file", PrintFileStem(ScheduleJobTitle(1))},
        {"a daily workbook", DailyXlsFileName(DailyDefaultName(), 3)},
        {"a weekly workbook", WeeklyXlsFileName(WeeklyDefaultName(), 1)},
    };
    for (const auto& [what, name] : names) {
        SCOPED_TRACE(what);
        const QByteArray bytes = name.toUtf8();
        EXPECT_TRUE(QUtf8StringView(bytes).isValidUtf8()) << bytes.toHex().toStdString();
        EXPECT_TRUE(name.contains(QStringLiteral("CAF\u00E9-01"))) << name.toStdString();
    }
    EXPECT_EQ(PrintFileStem(DailyJobTitle(3)), QStringLiteral("Harian CAF\u00E9-01_") + FormatTanggalMmm(ReportDay(3)));
}

}  // namespace
