/*
 * Tests the JPEG writer and reader. Written pictures read back close to their source, and the
 * djpeg decoder takes them without warnings. Bad or missing files give an error and leave the
 * output image alone, and a failed write keeps the old file. Pictures written band by band must
 * equal the whole picture. Several pictures saved together replace their files only when every one
 * succeeds, and they report progress by their share of the pixels.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <vector>

#include "platform/jpeg.h"
#include "platform/safe_save.h"

#include "tests/support/test_files.h"

using testfiles::ReadBytes;

namespace {

// Red ramps across and green ramps down, with blue fixed at 128, so every row and column differs.
// For example, at w=120, x=60 gives red 60*255/120 = 127.
QImage Gradient(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 128));
    return img;
}

struct Djpeg {
    int exitCode = -1;
    QByteArray out, err;
};

// Decodes with the system djpeg to PNM on stdout. An abnormal exit is reported as -1, so a crash
// never counts as success.
Djpeg RunDjpeg(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("djpeg"), {QStringLiteral("-pnm"), path});
    p.waitForFinished(30000);
    Djpeg r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// ASSERT in a void helper returns only from the helper, so the calling test goes on after a failed
// open.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(Jpeg, WriteThenReadBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kop surat.jpg"));
    const QImage src = Gradient(120, 80);
    QString error;
    // At quality 95, the smooth gradient must come back within 12 levels on every channel of every
    // pixel.
    ASSERT_TRUE(WriteJpeg(src, path, 95, &error)) << error.toStdString();

    QImage back;
    ASSERT_TRUE(ReadJpeg(path, &back, &error)) << error.toStdString();
    ASSERT_EQ(back.size(), src.size());
    int worst = 0;
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QRgb a = src.pixel(x, y), b = back.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 12);
}

TEST(Jpeg, DjpegAcceptsTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jadwal.jpg"));
    ASSERT_TRUE(WriteJpeg(Gradient(33, 17), path, 75, nullptr));
    const Djpeg d = RunDjpeg(path);
    EXPECT_EQ(d.exitCode, 0);
    // djpeg writes warnings to stderr, so an empty stream means the file decoded without even a
    // warning.
    EXPECT_TRUE(d.err.isEmpty()) << d.err.toStdString();  // no warning either
    EXPECT_TRUE(d.out.startsWith("P6\n33 17\n255\n")) << d.out.left(20).toStdString();
    // A binary PPM of 33x17 is a 13-byte header plus 3 bytes per pixel, 13 + 1683 = 1696 bytes in
    // all, so the size also rules out extra or missing data.
    EXPECT_EQ(d.out.size(), qsizetype(QByteArray("P6\n33 17\n255\n").size() + 33 * 17 * 3));
}

TEST(Jpeg, TransparentAndGreyPicturesAreWritten) {
    QTemporaryDir dir;
    QImage alpha(16, 16, QImage::Format_ARGB32);
    alpha.fill(Qt::transparent);
    ASSERT_TRUE(WriteJpeg(alpha, dir.filePath("a.jpg"), 90, nullptr));
    QImage back;
    ASSERT_TRUE(ReadJpeg(dir.filePath("a.jpg"), &back, nullptr));
    // A fully transparent picture must come out near white, with a grey above 245, not black.
    EXPECT_GT(qGray(back.pixel(8, 8)), 245);  // flattened onto white

    QImage grey(10, 10, QImage::Format_Grayscale8);
    grey.fill(40);
    ASSERT_TRUE(WriteJpeg(grey, dir.filePath("g.jpg"), 90, nullptr));
    ASSERT_TRUE(ReadJpeg(dir.filePath("g.jpg"), &back, nullptr));
    // Grey input is accepted, and lossy coding may move its level by a few steps.
    EXPECT_NEAR(qGray(back.pixel(5, 5)), 40, 4);
    EXPECT_EQ(RunDjpeg(dir.filePath("g.jpg")).exitCode, 0);
}

TEST(Jpeg, BadFilesGiveAnErrorNotACrash) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.jpg"));
    ASSERT_TRUE(WriteJpeg(Gradient(200, 150), good, 90, nullptr));
    const QByteArray bytes = ReadBytes(good);

    struct Case {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"truncated.jpg", bytes.left(bytes.size() / 2)},
        {"header-only.jpg", bytes.left(20)},
        {"garbage.jpg", QByteArray(500, '\x5a')},
        {"png.jpg", QByteArray("\x89PNG\r\n\x1a\n0000000000000000", 24)},
        {"empty.jpg", QByteArray()},
    };
    // A distinct 3x3 picture is placed in the output, so the test can see that a failed read
    // leaves it untouched.
    const QImage sentinel = Gradient(3, 3);
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        WriteBytes(path, c.content);
        QImage out = sentinel;
        QString error;
        EXPECT_FALSE(ReadJpeg(path, &out, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_EQ(out, sentinel) << c.name;  // left unchanged
    }
    QString error;
    QImage out;
    EXPECT_FALSE(ReadJpeg(dir.filePath("missing.jpg"), &out, &error));
    EXPECT_TRUE(error.contains("missing.jpg"));
    // A corrupt scan in the middle of a complete file is refused too.
    QByteArray damaged = bytes;
    // Forty bytes in the middle are overwritten with 0xFF while the start and end of the file stay
    // intact, so only decoding the picture data can find the damage.
    for (int i = bytes.size() / 2; i < bytes.size() / 2 + 40; ++i) damaged[i] = char(0xFF);
    WriteBytes(dir.filePath("damaged.jpg"), damaged);
    EXPECT_FALSE(ReadJpeg(dir.filePath("damaged.jpg"), &out, &error));
}

TEST(Jpeg, FailedWriteLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.jpg"));
    WriteBytes(path, "older picture");
    QString error;
    // A null image cannot be written, and the failed write must leave the existing file's bytes as
    // they were.
    EXPECT_FALSE(WriteJpeg(QImage(), path, 90, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadBytes(path), QByteArray("older picture"));

    // A path through a folder that does not exist fails, and the message names the file.
    EXPECT_FALSE(WriteJpeg(Gradient(4, 4), dir.filePath("no/such/folder.jpg"), 90, &error));
    EXPECT_TRUE(error.contains("folder.jpg"));
}

TEST(Jpeg, PictureWrittenInBandsEqualsTheWholePicture) {
    QTemporaryDir dir;
    const QImage whole = Gradient(300, 700);
    const QString a = dir.filePath(QStringLiteral("whole.jpg")), b = dir.filePath(QStringLiteral("bands.jpg"));
    ASSERT_TRUE(WriteJpeg(whole, a, 75, nullptr));
    QList<int> asked;
    // A height of 700 in bands of 256 rows asks for bands starting at 0, 256 and 512, the last one
    // 188 rows long. The file written in bands must decode to the same pixels as the file written
    // whole.
    ASSERT_TRUE(WriteJpegBands(
        300, 700, 256,
        [&](int top, int rows) {
            asked << top;
            return whole.copy(0, top, 300, rows);
        },
        b, 75, 96, nullptr));
    EXPECT_EQ(asked, QList<int>({0, 256, 512}));
    QImage ra, rb;
    ASSERT_TRUE(ReadJpeg(a, &ra, nullptr));
    ASSERT_TRUE(ReadJpeg(b, &rb, nullptr));
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(RunDjpeg(b).exitCode, 0);
}

TEST(Jpeg, ABandOfTheWrongSizeStopsTheWriteWithoutAFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.jpg"));
    QString error;
    // The band at top 256 comes back 99 pixels wide instead of 100, so the write must stop with an
    // error.
    EXPECT_FALSE(WriteJpegBands(
        100, 600, 256, [](int top, int rows) { return QImage(top == 256 ? 99 : 100, rows, QImage::Format_RGB32); },
        path, 75, 96, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    // Hidden files are listed too, so a leftover temporary file would also fail the check.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Several pictures saved as one: they replace their files only when every
// one is whole. A picture too large, a file that cannot be made, a band or
// a step that throws (a run stopped from its bar) and a full disk at the
// last picture's final flush each keep every old file and leave nothing
// beside them.
TEST(Jpeg, PicturesSavedAsOneReplaceTheirFilesOnlyWhenAllAreWhole) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("jaringan.jpg")), b = dir.filePath(QStringLiteral("jaringan_1.jpg"));
    // Each picture is drawn in 64-row bands of solid blue; the 70000-row case is the one meant to
    // be too large.
    auto picture = [](const QString& path, int width, int height) {
        return TJpegPicture{path, width, height, 64, [width](int, int rows) {
                                QImage band(width, rows, QImage::Format_RGB32);
                                band.fill(Qt::blue);
                                return band;
                            }};
    };
    struct Stopped {};
    const struct {
        const char* rule;
        std::vector<TJpegPicture> pictures;
        std::function<void(double)> step;
        int faultAt;  // the errno of a full disk at the final flush of b, 0 for none
        bool whole;
    } cases[] = {
        {"the second too large", {picture(a, 100, 300), picture(b, 100, 70000)}, {}, 0, false},
        {"the second's folder missing", {picture(a, 100, 300), picture(dir.filePath("tidak/ada.jpg"), 100, 30)}, {}, 0, false},
        {"a band of the second throws",
         {picture(a, 100, 300),
          {b, 100, 200, 64, [](int top, int) -> QImage { throw Stopped(); }}},
         {}, 0, false},
        {"the step throws after the last band", {picture(a, 100, 300), picture(b, 100, 200)},
         [](double done) {
             if (done >= 1) throw Stopped();
         },
         0, false},
        {"a full disk at the last flush", {picture(a, 100, 300), picture(b, 100, 200)}, {}, ENOSPC, false},
        {"whole", {picture(a, 100, 300), picture(b, 100, 200)}, {}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        WriteBytes(a, "gambar lama");
        WriteBytes(b, "daftar lama");
        // The hook gives the case's errno for b and 0 for any other path, so the injected full
        // disk only ever hits the last picture.
        SetSaveFaultHook([&c, &b](const QString& path) { return path == b ? c.faultAt : 0; });
        QString error;
        bool ok = false, threw = false;
        // A Stopped thrown by a band or by the step must come out of WriteJpegPictures, so it is
        // caught here and recorded.
        try {
            ok = WriteJpegPictures(c.pictures, 75, 96, &error, c.step);
        } catch (const Stopped&) {
            threw = true;
        }
        SetSaveFaultHook({});
        EXPECT_EQ(ok, c.whole);
        // An error text is expected exactly when the save fails without throwing; a thrown stop
        // leaves the text empty.
        EXPECT_EQ(error.isEmpty(), c.whole || threw) << error.toStdString();
        // Only the two original names may be left in the folder, hidden files included, so no
        // temporary or half-written file remains in any case.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"jaringan.jpg", "jaringan_1.jpg"}));
        if (c.whole) {
            EXPECT_EQ(RunDjpeg(a).exitCode, 0);
            EXPECT_EQ(RunDjpeg(b).exitCode, 0);
        } else {
            // Every failing case must leave both old contents byte for byte, including a, which
            // was complete before the second picture failed.
            EXPECT_EQ(ReadBytes(a), QByteArray("gambar lama"));
            EXPECT_EQ(ReadBytes(b), QByteArray("daftar lama"));
        }
    }
}

// The step is told after each band drawn and each band encoded, in
// proportion to the pixels of all the pictures, up to the whole.
TEST(Jpeg, PicturesSavedAsOneTellHowFarTheyHaveCome) {
    QTemporaryDir dir;
    auto blank = [](int width) {
        return [width](int, int rows) {
            QImage band(width, rows, QImage::Format_RGB32);
            band.fill(Qt::white);
            return band;
        };
    };
    // 400 x 300 in bands of 100 rows, then 200 x 100 in one.
    const std::vector<TJpegPicture> pictures = {{dir.filePath("a.jpg"), 400, 300, 100, blank(400)},
                                                {dir.filePath("b.jpg"), 200, 100, 100, blank(200)}};
    std::vector<double> told;
    ASSERT_TRUE(WriteJpegPictures(pictures, 75, 96, nullptr, [&told](double done) { told.push_back(done); }));
    const double all = 400 * 300 + 200 * 100;
    // Each band counts half its pixels when drawn and half when encoded. The three 100-row bands
    // of a are 40000 pixels each, told in steps of 20000 up to 120000; the single band of b adds
    // 10000 twice, ending at 140000/140000 = 1.
    const std::vector<double> expected = {20000 / all,  40000 / all,  60000 / all, 80000 / all,
                                          100000 / all, 120000 / all, 130000 / all, 1.0};
    ASSERT_EQ(told.size(), expected.size());
    for (size_t i = 0; i < told.size(); ++i) EXPECT_NEAR(told[i], expected[i], 1e-9) << i;
}
