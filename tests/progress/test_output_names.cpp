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
#include "documents/rab/bill_sample.h"
#include "documents/method/method_xls.h"
#include "documents/tender/mobilisasi_xls.h"
#include "documents/rab/rab_xls_export.h"
#include "documents/recap/recap_detail.h"
#include "documents/recap/recap_reports.h"
#include "documents/tender/spesifikasi_xls.h"
#include "platform/file_errors.h"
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
