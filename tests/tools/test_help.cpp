/*
 * Tests the help texts and the help window TForm26. HelpText(topic) returns a heading line, a
 * blank line, the topic's lines and a final blank line. An unknown topic gets only the heading and
 * two blanks. The global HelpTopic picks the text the window loads when it is shown, and it is
 * only reloaded after the window has been closed. ShowHelpTopic goes through the shared Form26,
 * and the window scales its fonts and positions with its size.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "core/globals.h"
#include "tools/help_window.h"
#include "tools/help_text.h"
#include "tools/tools_windows.h"

namespace {

struct TopicCase {
    int topic;
    const char* firstLine;
};

// Topics 4 and 7 are left out: below they get the unknown-topic result.
const TopicCase kTopics[] = {
    {1, "Untuk membuat file proyek baru klik [File]->[Baru], kemudian beri nama file proyek tersebut dan simpan."},
    {2, "Isi Data Utama terlebih dahulu klik [Data_Utama]. Lengkapi data pada form yang ditampilkan kemudian simpan."},
    {3, "Isi tanggal pengiriman material terlebih dahulu."},
    {5, "Untuk mengisi kode Tenaga Kerja klik [Tenaga Kerja]."},
    {6, "Untuk mengisi Tabel 1 (Divisi)"},
    {17, "Untuk membuat Jalur Kritis"},
    {31, "Untuk mengisi harga satuan"},
};

// The memo text split at newlines, so it can be compared line by line with a HelpText list.
QStringList memoLines(const TForm26& w) { return w.Memo1->toPlainText().split(u'\n'); }

}  // namespace

TEST(HelpText, FirstLineOfEveryTopic) {
    for (const TopicCase& c : kTopics) {
        const QStringList lines = HelpText(c.topic);
        ASSERT_GE(lines.size(), 4) << c.topic;
        EXPECT_EQ(lines[0], QStringLiteral("Petunjuk Pemakaian:"));
        EXPECT_EQ(lines[1], QString());
        EXPECT_EQ(lines[2], QString::fromUtf8(c.firstLine)) << c.topic;
        EXPECT_EQ(lines.back(), QString());
    }
}

// HelpTopicLines gives the topic body without the heading, so the headings can be looked up as
// whole lines.
TEST(HelpText, TopicContents) {
    const QStringList main = HelpTopicLines(1);
    for (const char* heading : {"Membuat RAB:", "Untuk membuat sub Divisi:",
                                "Untuk membuat Keterangan misalnya Pekerjaan Beton pada Lantai 2 atau lantai 3:",
                                "Tabel 1:", "Tabel 2:", "Tabel 3:", "Tabel 4:"})
        EXPECT_TRUE(main.contains(QString::fromUtf8(heading))) << heading;
    const QStringList progress = HelpTopicLines(2);
    EXPECT_TRUE(progress.contains(QStringLiteral("Untuk membuat Laporan Kemajuan Proyek (Progress Report):")));
    EXPECT_TRUE(progress.contains(QStringLiteral("Untuk menghapus isi pada Tabel 4:")));
    EXPECT_TRUE(HelpTopicLines(3).contains(
        QStringLiteral("Untuk menghapus isi pada Tabel 3 (Daftar material terkirim):")));
    EXPECT_TRUE(HelpTopicLines(5).contains(
        QStringLiteral("Untuk menyalin koefisien Tenaga Kerja (cara yang sama untuk Alat/material):")));
    for (const char* heading : {"Untuk merevisi Uraian Tabel 1 (Divisi)", "Untuk mengisi Tabel 2 (Analisis)",
                                "Untuk merevisi Uraian Tabel 2 (Analisis)"})
        EXPECT_TRUE(HelpTopicLines(6).contains(QString::fromUtf8(heading))) << heading;
    const QStringList cpm = HelpTopicLines(17);
    // Six lines must follow this one: four starting with "- ", a lone "." and the closing
    // instruction.
    const qsizetype after = cpm.indexOf(QStringLiteral("Setelah data kolom [Pendahulu] pada tabel 1 terisi semua selanjutnya:"));
    ASSERT_GE(after, 0);
    ASSERT_EQ(cpm.size(), after + 7);
    int dashed = 0;
    for (qsizetype i = after + 1; i < cpm.size(); ++i)
        if (cpm[i].startsWith(QStringLiteral("- "))) ++dashed;
    EXPECT_EQ(dashed, 4);
    EXPECT_EQ(cpm[cpm.size() - 2], QStringLiteral("."));
    EXPECT_EQ(cpm.back(), QStringLiteral("Untuk memutahirkan data klik [segarkan data]."));
}

TEST(HelpText, UnknownTopicHasTheHeadingOnly) {
    // Any topic without text, including 0 and 255, gets the heading and two empty lines.
    for (int topic : {0, 4, 7, 99, 255})
        EXPECT_EQ(HelpText(topic), (QStringList{QStringLiteral("Petunjuk Pemakaian:"), QString(), QString()}));
}

TEST(HelpWindow, FilledForTheTopicWhenShown) {
    TForm26 w;
    // HelpTopic is set before show, because the text is taken from it when the window is shown.
    HelpTopic = 31;  // from the mobilisation window
    w.show();
    EXPECT_EQ(memoLines(w), HelpText(31));
    EXPECT_TRUE(w.Memo1->isReadOnly());
    // a further request while it is open keeps the text
    HelpTopic = 6;
    // While visible, showing again does not reload, so the topic-31 text stays.
    w.show();
    EXPECT_EQ(memoLines(w), HelpText(31));
    // closed, then the coefficient editor's help
    w.close();
    HelpTopic = 5;
    w.show();
    EXPECT_EQ(memoLines(w), HelpText(5));
    w.close();
    HelpTopic = 42;
    w.show();
    // The three lines of an unknown topic joined by newlines.
    EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("Petunjuk Pemakaian:\n\n"));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(HelpWindow, ShowHelpTopicThroughTheSharedWindow) {
    // Sets HelpTopic and shows the shared window.
    ShowHelpTopic(17);
    ASSERT_NE(Form26, nullptr);
    EXPECT_TRUE(Form26->isVisible());
    EXPECT_EQ(HelpTopic, 17);
    EXPECT_EQ(memoLines(*Form26)[2], QStringLiteral("Untuk membuat Jalur Kritis"));
    ShowHelpTopic(1);  // already open: only to the front
    EXPECT_EQ(memoLines(*Form26)[2], QStringLiteral("Untuk membuat Jalur Kritis"));
    Form26->close();
    // After a close, the next call loads the new topic.
    ShowHelpTopic(1);
    EXPECT_EQ(memoLines(*Form26), HelpText(1));
    Form26->close();
}

TEST(HelpWindow, ScalesWithItsSize) {
    TForm26 w;
    HelpTopic = 1;
    w.show();
    // At 640 × 480 the label is 16 pt and the memo 12 pt.
    w.resize(640, 480);
    EXPECT_EQ(w.Label29->font().pointSize(), 16);
    EXPECT_EQ(w.Memo1->font().pointSize(), 12);
    const int labelTop = w.Label29->y();
    const int memoTop = w.Memo1->y();
    // The factor 1.5 gives 16 × 1.5 = 24 and 12 × 1.5 = 18, and the tops are multiplied by 1.5 and
    // truncated to int.
    w.resize(960, 720);  // factor 1.5 both ways
    EXPECT_EQ(w.Label29->font().pointSize(), 24);
    EXPECT_EQ(w.Memo1->font().pointSize(), 18);
    EXPECT_EQ(w.Label29->y(), static_cast<int>(1.5f * labelTop));
    EXPECT_EQ(w.Memo1->y(), static_cast<int>(1.5f * memoTop));
    EXPECT_EQ(w.Memo1->x(), 8);  // the memo's left is not scaled
    // Sizes below the base are not shrunk: the fonts and tops return to their base values.
    w.resize(500, 400);           // smaller than the base: factor 1
    EXPECT_EQ(w.Label29->font().pointSize(), 16);
    EXPECT_EQ(w.Memo1->y(), memoTop);
}
