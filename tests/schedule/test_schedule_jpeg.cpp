#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTest>
#include <stdexcept>

#include "core/globals.h"
#include "core/records.h"
#include "platform/jpeg.h"
#include "platform/work_progress.h"
#include "schedule/schedule_jpeg.h"
#include "tests/app/shared_bar_fixture.h"
#include "tests/schedule/schedule_export_fixture.h"
#include "tests/support/scripted_dialogs.h"

using namespace schedfx;

namespace {

class SchedulePicture : public ScheduleDocs {};

bool IsWhite(QRgb c) { return qRed(c) > 235 && qGreen(c) > 235 && qBlue(c) > 235; }

// The lowest row with anything drawn on it, and its leftmost and rightmost
// drawn pixel.
struct Extent {
    int row = -1, left = 0, right = 0;
};
Extent LowestDrawn(const QImage& img) {
    for (int y = img.height() - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int left = -1, right = -1;
        for (int x = 0; x < img.width(); ++x) {
            if (IsWhite(line[x])) continue;
            if (left < 0) left = x;
            right = x;
        }
        if (left >= 0) return {y, left, right};
    }
    return {};
}

bool IsBarColour(QRgb c) {
    return std::abs(qRed(c) - 220) < 4 && std::abs(qGreen(c) - 220) < 4 && std::abs(qBlue(c) - 22) < 4;
}

}  // namespace

TEST_F(SchedulePicture, WidthFollowsTheWeeksAndDjpegReadsIt) {
    struct Case {
        const char* rule;
        int days;
        int width;
    } cases[] = {
        {"70 days: eleven columns still fit the least width", 70, 1560},
        {"71 days: twelve columns, still the least width", 71, 1560},
        {"35 weeks: R + 20 beyond 2000 pixels", 245, 505 + 36 * 50 + 60 + 20},
    };
    for (const Case& c : cases) {
        testglobals::ResetCoreGlobals();
        Bill(c.days, 2, 3);
        Prepare();
        const QString file = path(QStringLiteral("jadwal%1.jpg").arg(c.days));
        const QSize written = WriteJadwalJpg(file);
        EXPECT_EQ(written.width(), c.width) << c.rule;
        EXPECT_EQ(DjpegSize(file), written) << c.rule;
    }
}

// A description with kept bytes of another program's encoding draws as its
// shown form: the same picture, byte for byte.
TEST_F(SchedulePicture, ADescriptionWithKeptBytesDrawsItsCharacters) {
    auto picture = [&](const QString& uraian, const QString& name) {
        testglobals::ResetCoreGlobals();
        Bill(28, 1, 2);
        Prepare();
        RabItems[1].Uraian = uraian;
        const QString file = path(name);
        WriteJadwalJpg(file);
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray shown = picture(QStringLiteral("Urugan caf\u00E9 1 m\u00B3"), QStringLiteral("a.jpg"));
    EXPECT_NE(shown, picture(QStringLiteral("Urugan caf 1 m"), QStringLiteral("b.jpg")));
    EXPECT_EQ(picture(DecodeStoredText(QByteArray("Urugan caf\xE9 1 m\xB3")), QStringLiteral("c.jpg")), shown);
}

TEST_F(SchedulePicture, PictureIsAsHighAsWhatIsDrawnSoTheSignatureIsWhole) {
    // The old size gave about 5 pixels too few per division: from two
    // divisions the signer's position was cut off at the bottom edge. A
    // description of three lines and more was cut too.
    const QString longText =
        QStringLiteral("Pekerjaan galian tanah pondasi batu kali dan urugan pasir bawah pondasi termasuk "
                       "pembuangan sisa galian ke luar lokasi proyek sejauh lima puluh meter dan perapihan");
    for (int divisions : {1, 2, 6}) {
        testglobals::ResetCoreGlobals();
        Bill(70, divisions, 2);
        Item(99, QStringLiteral("D1"), longText, 5000, 0, 2);
        Prepare();
        const QImage img = RenderJadwalJpg();
        const Extent low = LowestDrawn(img);
        ASSERT_GE(low.row, 0);
        EXPECT_LE(low.row, img.height() - 15) << divisions << " divisions: something touches the bottom edge";
        // The lowest thing drawn is the signer's position in the signature box.
        EXPECT_GE(low.left, 440) << divisions;
        EXPECT_LE(low.right, 610) << divisions;
    }
}

TEST_F(SchedulePicture, BarsCoverTheItemsWeeksInTheScheduleColour) {
    Project(70);
    Division(1, QStringLiteral("A"), QStringLiteral("Persiapan"));
    Item(1, QStringLiteral("A"), QStringLiteral("Pengukuran"), 1000, 2, 3);  // weeks 3..5
    Item(2, QStringLiteral("B"), QStringLiteral("Tanpa divisi"), 1000, 0, 10);  // not drawn
    Prepare();
    const QImage img = RenderJadwalJpg();
    int left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (IsBarColour(img.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // X(3) = 505 + 2 x 50 to X(6) = 505 + 5 x 50; the item under no division has no bar.
    EXPECT_EQ(left, 605);
    EXPECT_EQ(right, 754);
}

TEST_F(SchedulePicture, FileNameRuleAndCancelledDialog) {
    struct Case {
        const char* chosen;
        const char* written;
    } cases[] = {{"jadwal", "jadwal.jpg"}, {"jadwal.jpg", "jadwal.jpg"}, {"jadwal.JPG", "jadwal.JPG.jpg"}};
    for (const Case& c : cases) EXPECT_EQ(WithJpgExtension(c.chosen), QString::fromLatin1(c.written)) << c.chosen;

    Bill(70, 1, 2);
    Prepare();
    EXPECT_EQ(JadwalJpgDefaultName(), QStringLiteral("P01 Penjadwalan.jpg"));
    ScriptedDialogs d;
    d.files.push_back(QString());  // cancelled
    DrawJadwalJpg(nullptr);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    d.files.push_back(path(QStringLiteral("chosen.JPG")));
    DrawJadwalJpg(nullptr);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("chosen.JPG.jpg"))));
    EXPECT_TRUE(d.messages.isEmpty());  // no message follows the picture
}

// 3,300 item lines of 20 pixels pass the 65,500 rows a JPEG file holds:
// the chart is cut between two of its rows into two pictures named as
// chosen plus a number, one under the other; a file of the chosen name
// itself stays as it was.
TEST_F(SchedulePicture, TooTallForOnePictureIsCutBetweenItsRows) {
    Bill(70, 1, 3300);
    Prepare();
    const QString file = path(QStringLiteral("jadwal.jpg"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    int pictures = 0;
    const QSize whole = WriteJadwalJpg(file, &pictures);
    EXPECT_EQ(ReadAll(file), QByteArray("earlier"));
    ASSERT_EQ(pictures, 2);
    EXPECT_GT(whole.height(), 3300 * 20);
    EXPECT_EQ(NumberedPictureName(file, 2), path(QStringLiteral("jadwal 2.jpg")));
    const QSize first = DjpegSize(NumberedPictureName(file, 1), 8), second = DjpegSize(NumberedPictureName(file, 2), 8);
    EXPECT_EQ(first.width(), (whole.width() + 7) / 8);
    EXPECT_EQ(second.width(), first.width());
    EXPECT_FALSE(QFile::exists(NumberedPictureName(file, 3)));
    // The first picture as high as a picture may be, less what keeps a row whole.
    QImage top;
    ASSERT_TRUE(ReadJpeg(NumberedPictureName(file, 1), &top, nullptr));
    const int cut = top.height();
    EXPECT_LE(cut, 65500);
    EXPECT_GT(cut, 65500 - 20);
    EXPECT_EQ((whole.height() - cut + 7) / 8, second.height());
    // No text runs across the cut (a text's box holds a blank row or two
    // above its capitals and below its descenders: the lines of the chart,
    // 20 rows apart, overlap there).
    int texts = 0;
    for (const TJadwalJpgText& t : RecordJadwalJpg().texts) {
        ++texts;
        EXPECT_FALSE(t.box.top() + 2 < cut && t.box.top() + t.box.height() - 1 > cut)
            << t.text.toStdString() << " at " << t.box.top() << ".." << t.box.top() + t.box.height() << ", cut at " << cut;
    }
    EXPECT_GT(texts, 6600);
}

TEST_F(SchedulePicture, ThreeHundredWeeksAndTwoThousandItems) {
    Bill(300 * 7, 40, 50);
    Prepare();
    const QString file = path(QStringLiteral("besar.jpg"));
    const QSize size = WriteJadwalJpg(file);
    EXPECT_EQ(size.width(), 505 + 301 * 50 + 60 + 20);
    EXPECT_GT(size.height(), 2000 * 20);
    // djpeg decodes the whole picture (reduced by 8 to keep it quick) without a warning.
    const QSize small = DjpegSize(file, 8);
    EXPECT_EQ(small, QSize((size.width() + 7) / 8, (size.height() + 7) / 8));
}

// "TS ke jpg" runs inside the progress bar: its steps (a row of the bill
// recorded, a band drawn, a band encoded) grow with the picture, and "Batal"
// at its first step, midway and in its last band stops the save with the
// old file as it was and the message that nothing was written.
TEST_F(SchedulePicture, TheSaveStepsInProportionAndBatalKeepsTheOldFile) {
    ScriptedDialogs d;
    auto steps = [&](int items) {
        testglobals::ResetCoreGlobals();
        Bill(364, 8, items / 8);
        Prepare();
        d.files.push_back(path(QStringLiteral("langkah%1.jpg").arg(items)));
        sharedbarfx::SecondPerStep clock;
        std::vector<int> shown;  // the bar, moving on by a little at a time up to the end
        clock.onStep = [&] {
            if (sharedbarfx::SharedBar()) shown.push_back(sharedbarfx::SharedBar()->findChild<QProgressBar*>()->value());
        };
        EXPECT_TRUE(DrawJadwalJpg(nullptr));
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("langkah%1.jpg").arg(items))));
        EXPECT_GE(shown.empty() ? 0 : shown.back(), 95);
        for (size_t i = 1; i < shown.size(); ++i) {
            EXPECT_GE(shown[i], shown[i - 1]) << "step " << i;
            EXPECT_LE(shown[i] - shown[i - 1], 5) << "step " << i;
        }
        return clock.steps;
    };
    const int half = steps(400), all = steps(800);
    EXPECT_GT(half, 400);
    EXPECT_NEAR(double(all) / half, 2.0, 0.2) << half << " and " << all << " steps";
    ASSERT_TRUE(d.messages.isEmpty()) << d.messages.join(" | ").toStdString();

    const QString file = path(QStringLiteral("jadwal.jpg"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("gambar lama");
    }
    for (const int at : {1, all / 2, all - 1}) {
        SCOPED_TRACE(at);
        d.messages.clear();
        d.files.push_back(file);
        sharedbarfx::SecondPerStep clock;
        bool pressed = false;
        clock.onStep = [&] {
            if (pressed || clock.steps < at || !sharedbarfx::SharedBar()) return;
            pressed = true;
            QTest::keyClick(sharedbarfx::SharedBar(), Qt::Key_Escape);
        };
        EXPECT_FALSE(DrawJadwalJpg(nullptr));
        EXPECT_TRUE(pressed);
        EXPECT_EQ(d.messages, QStringList{SaveStoppedText()});
        EXPECT_EQ(ReadAll(file), QByteArray("gambar lama"));
        EXPECT_EQ(sharedbarfx::SharedBar(), nullptr);
    }
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList({"jadwal.jpg", "langkah400.jpg", "langkah800.jpg"}));
}
