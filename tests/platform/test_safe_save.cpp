// Replacing a file whole or not at all: a write fault at the last flush
// (what a full disk gives) keeps the old file byte for byte, leaves no
// temporary file and words the data files' "Disk penuh" message, for the
// helper and for every writer of the platform: workbooks, PDFs of the PDF
// layer and of the printer, JPEG pictures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>

#include "platform/file_errors.h"
#include "platform/jpeg.h"
#include "platform/pdf.h"
#include "platform/qt_print_canvas.h"
#include "platform/safe_save.h"
#include "platform/xls_writer.h"

namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Every commit from now on meets `error` at its last flush.
class FaultAtFlush {
public:
    explicit FaultAtFlush(int error) {
        SetSaveFaultHook([this, error](const QString& path) {
            paths << path;
            return error;
        });
    }
    ~FaultAtFlush() { SetSaveFaultHook({}); }
    QStringList paths;
};

const QByteArray kOld = QByteArrayLiteral("the old file, kept whole\n");

class SafeSaveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files); }
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(SafeSaveTest, WholeFileReplacesTheOld) {
    Put(path("a.bin"), kOld);
    QString error;
    ASSERT_TRUE(SaveFileWhole(path("a.bin"), "new bytes", "Berkas a.bin tidak dapat ditulis", &error))
        << error.toStdString();
    EXPECT_EQ(Bytes(path("a.bin")), QByteArray("new bytes"));
    EXPECT_EQ(files(), QStringList{"a.bin"});
}

TEST_F(SafeSaveTest, FaultAtTheLastFlushKeepsTheOldFile) {
    const QString target = path("a.bin");
    const struct {
        int error;
        QString message;
    } cases[] = {
        {ENOSPC, DiskFullWriteText(target)},
        {EDQUOT, DiskFullWriteText(target)},
        {EIO, QStringLiteral("Berkas a.bin tidak dapat ditulis: ") + QString::fromLocal8Bit(strerror(EIO))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        Put(target, kOld);
        FaultAtFlush fault(c.error);
        QString error;
        EXPECT_FALSE(SaveFileWhole(target, QByteArray(50000, 'x'), "Berkas a.bin tidak dapat ditulis", &error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(fault.paths, QStringList{target});
        EXPECT_EQ(Bytes(target), kOld);
        EXPECT_EQ(files(), QStringList{"a.bin"});
    }
    EXPECT_TRUE(DiskFullWriteText(target).startsWith(QStringLiteral("Disk penuh: file \"") + target + "\""));
}

// Each writer of the platform on a full disk: its error is the disk-full
// message, the old file stays, nothing else is left in the folder.
TEST_F(SafeSaveTest, EveryWriterKeepsTheOldFileOnAFullDisk) {
    const struct {
        const char* name;
        std::function<QString(const QString&)> write;  // the writer's error text, empty on success
    } writers[] = {
        {"buku.xls",
         [](const QString& p) {
             xls::XlsWorkbook book;
             book.addWorksheet(QStringLiteral("Rekap")).writeText(0, 0, QStringLiteral("Daftar Kuantitas"));
             try {
                 book.save(p);
             } catch (const xls::XlsError& e) {
                 return QString::fromUtf8(e.what());
             }
             return QString();
         }},
        {"jadwal.pdf",
         [](const QString& p) {
             PdfDocument pdf;
             pdf.addPage(595, 842);
             pdf.setFont(QStringLiteral("Helvetica"), 10);
             pdf.textOut(50, 50, QStringLiteral("Jadwal"));
             QString error;
             return pdf.save(p, &error) ? QString() : error;
         }},
        {"gambar.jpg",
         [](const QString& p) {
             QImage picture(200, 100, QImage::Format_RGB32);
             picture.fill(Qt::red);
             QString error;
             return WriteJpeg(picture, p, 90, &error) ? QString() : error;
         }},
        {"cetak.pdf",
         [](const QString& p) {
             auto canvas = QtPrintCanvas::pdfFile(p);
             try {
                 canvas->beginDoc(QStringLiteral("Cetak"));
                 canvas->textOut(100, 100, QStringLiteral("Daftar Kuantitas"));
                 canvas->endDoc();
             } catch (const PrintError& e) {
                 return QString::fromUtf8(e.what());
             }
             return canvas->writtenFiles() == QStringList{p} ? QString() : QStringLiteral("no file");
         }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        const QString target = path(QString::fromLatin1(w.name));
        // Without a fault the writer replaces the file.
        Put(target, kOld);
        EXPECT_EQ(w.write(target), QString());
        EXPECT_NE(Bytes(target), kOld);
        // With one, the old file stays.
        Put(target, kOld);
        {
            FaultAtFlush fault(ENOSPC);
            EXPECT_EQ(w.write(target), DiskFullWriteText(target));
            EXPECT_EQ(fault.paths, QStringList{target});
        }
        EXPECT_EQ(Bytes(target), kOld);
        EXPECT_EQ(files(), QStringList{QString::fromLatin1(w.name)});
        QFile::remove(target);
    }
}
