// The causes of failed file operations in the messages: the common ones in
// Indonesian, the system's text for the rest.
#include "platform/file_errors.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>


// Each system text, spelled out or taken from strerror in the local wording, must map to its
// Indonesian text. A cause not on the list, such as an input/output error, passes through
// unchanged.
TEST(FileErrors, TheSystemsTextsOfTheCommonCausesInIndonesian) {
    struct Case {
        QString systemText;
        QString expected;
    } cases[] = {
        {QStringLiteral("Is a directory"), FileIsFolderText()},
        {QStringLiteral("file to open is a directory"), FileIsFolderText()},
        {QString::fromLocal8Bit(std::strerror(EISDIR)), FileIsFolderText()},
        {QStringLiteral("Permission denied"), FileNoPermissionText()},
        {QString::fromLocal8Bit(std::strerror(EROFS)), FileNoPermissionText()},
        {QStringLiteral("No space left on device"), DiskFullText()},
        {QString::fromLocal8Bit(std::strerror(EDQUOT)), DiskFullText()},
        {QStringLiteral("No such file or directory"), FileMissingText()},
        {QStringLiteral("File name too long"), FileNameTooLongText()},
        {QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)), FileNameTooLongText()},
        {QStringLiteral("Input/output error"), QStringLiteral("Input/output error")}, // kept as the system says
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The path names an existing plain file, so nothing about the path points to a folder or a
    // missing file, and each result rests on the system text alone.
    const QString plain = dir.filePath(QStringLiteral("ada.kprj"));
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    for (const Case& c : cases)
        EXPECT_EQ(FileErrorText(plain, c.systemText, FileAccess::Read), c.expected) << c.systemText.toStdString();
}

// When the system text names no known cause, the cause is found from the path: a folder, or a
// missing file, whether reading or writing.
TEST(FileErrors, TheCauseIsToldFromThePathWhenTheTextIsAnother) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("folder.kprj"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_EQ(FileErrorText(folder, QStringLiteral("Unknown error"), FileAccess::ReadWrite), FileIsFolderText());
    EXPECT_EQ(FileErrorText(dir.filePath(QStringLiteral("tidak_ada.kprj")), QStringLiteral("Unknown error"),
                            FileAccess::Read),
              FileMissingText());
    // Writing into a folder that does not exist counts as a missing file as well.
    EXPECT_EQ(FileErrorText(dir.filePath(QStringLiteral("tidak/ada.xls")), QStringLiteral("Unknown error"),
                            FileAccess::Write),
              FileMissingText());
    // A file not yet present in an existing folder is a normal case for a write, so the system
    // text is kept as given.
    EXPECT_EQ(FileErrorText(dir.filePath(QStringLiteral("baru.xls")), QStringLiteral("Unknown error"),
                            FileAccess::Write),
              QStringLiteral("Unknown error"));
}

// Real failed operations, with the error that the QFile or QSaveFile itself holds, must give the
// same Indonesian causes as the texts above.
TEST(FileErrors, RealFailuresOfFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder opened as a file, for reading and for writing.
    for (const QIODevice::OpenMode mode : {QIODevice::ReadOnly, QIODevice::ReadWrite}) {
        QFile f(dir.path());
        ASSERT_FALSE(f.open(mode));
        EXPECT_EQ(FileErrorText(f, mode == QIODevice::ReadOnly ? FileAccess::Read : FileAccess::ReadWrite),
                  FileIsFolderText());
    }
    // A missing file.
    QFile missing(dir.filePath(QStringLiteral("x.kprj")));
    ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileErrorText(missing, FileAccess::Read), FileMissingText());
    // A name longer than the system allows, for reading and for writing
    // through the replacing writer.
    const QString tooLong = dir.filePath(QString(300, QLatin1Char('n')) + QStringLiteral(".xls"));
    QFile longName(tooLong);
    ASSERT_FALSE(longName.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileErrorText(longName, FileAccess::Read), FileNameTooLongText());
    QSaveFile longSave(tooLong);
    // QSaveFile may open by writing a temporary file of another name, so the too-long name may
    // only fail at commit. Either way, its error must read as a name too long.
    if (longSave.open(QIODevice::WriteOnly)) {  // into a temporary file of another name
        longSave.write("x");
        ASSERT_FALSE(longSave.commit());
    }
    EXPECT_EQ(FileErrorText(longSave, FileAccess::Write), FileNameTooLongText())
        << longSave.errorString().toStdString();
    // A full disk.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        QFile full(QStringLiteral("/dev/full"));
        // Unbuffered sends the write to the device at once, so the failure shows in write's return
        // value rather than at a later flush.
        ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        EXPECT_LT(full.write(QByteArray(4096, 'x')), 0);
        EXPECT_EQ(FileErrorText(full, FileAccess::Write), DiskFullText());
    }
}
