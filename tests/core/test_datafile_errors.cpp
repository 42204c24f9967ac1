// The messages of the data files name the common causes of a failure in
// Indonesian (platform/file_errors.h).
#include "core/datafiles.h"
#include "core/records.h"
#include "platform/file_errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// The message of the TFileError that `fn` throws.
template <typename Fn>
QString thrownText(Fn fn) {
    try {
        fn();
    } catch (const TFileError& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

} // namespace

// The data files' own messages name the cause in Indonesian.
TEST(FileErrors, DataFileMessages) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TRecordFile doc(RecordLayout::VorbSize);
    doc.Assign(dir.path()); // a folder where the document was meant
    const QString text = thrownText([&] { doc.Reset(); });
    EXPECT_TRUE(text.contains(FileIsFolderText())) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("directory"))) << text.toStdString();
    doc.Assign(dir.filePath(QStringLiteral("tidak/ada/baru.kprj")));
    const QString created = thrownText([&] { doc.Rewrite(); });
    EXPECT_TRUE(created.contains(FileMissingText())) << created.toStdString();
}

namespace {

// A file of `count` records of the database's size whose first four bytes
// hold the record's position.
void writeNumbered(const QString& path, int32_t count) {
    QByteArray all(qsizetype(count) * RecordLayout::AtmSize, '\0');
    for (int32_t i = 0; i < count; ++i) std::memcpy(all.data() + qsizetype(i) * RecordLayout::AtmSize, &i, 4);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(all), all.size());
}

} // namespace

// A large file is read ahead by a second thread: every record comes once, in
// order, whole; a file cut short while it is read reports the failed read
// after the pieces read before it; an error of the caller ends the reading
// cleanly, and the file reads whole again afterwards.
TEST(FileErrors, RecordsReadInPiecesComeInOrderAndAReadErrorIsReported) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("besar.vdb"));
    const int32_t count = 40000; // 13.8 MB, read by the second thread
    writeNumbered(path, count);
    TRecordFile db(RecordLayout::AtmSize);
    db.Assign(path);
    db.Reset();
    // Reads the whole file; every piece taken must have been seen ahead
    // first, whole and in order.
    auto readAll = [&](const std::function<void(int32_t)>& afterPiece) {
        int32_t next = 0;
        std::vector<int32_t> taken, seenAhead; // seenAhead: on the reading thread until it is joined
        struct Check {
            std::vector<int32_t>& taken;
            std::vector<int32_t>& seenAhead;
            ~Check() {
                EXPECT_GE(seenAhead.size(), taken.size());
                for (size_t k = 0; k < taken.size() && k < seenAhead.size(); ++k) EXPECT_EQ(seenAhead[k], taken[k]);
            }
        } check{taken, seenAhead};
        db.ReadRecordsInPieces(
            [&](const char* data, int32_t first, int32_t n) {
                ASSERT_EQ(first, next);
                for (int32_t k = 0; k < n; ++k) {
                    int32_t v;
                    std::memcpy(&v, data + qsizetype(k) * RecordLayout::AtmSize, 4);
                    ASSERT_EQ(v, first + k);
                }
                taken.push_back(first);
                next = first + n;
                afterPiece(next);
            },
            [&](const char* data, int32_t first, int32_t n) {
                int32_t last;
                std::memcpy(&last, data + qsizetype(n - 1) * RecordLayout::AtmSize, 4);
                if (last == first + n - 1) seenAhead.push_back(first);
            });
        return next;
    };
    EXPECT_EQ(readAll([](int32_t) {}), count);

    // The caller's exception passes through; the reader thread is joined.
    EXPECT_THROW(readAll([](int32_t done) {
                     if (done > 5000) throw std::runtime_error("berhenti");
                 }),
                 std::runtime_error);
    EXPECT_EQ(readAll([](int32_t) {}), count);

    // Cut to a tenth while the first piece is taken: the reads beyond the
    // new end fail, and the message says so.
    int32_t taken = 0;
    const QString text = thrownText([&] {
        readAll([&](int32_t done) {
            taken = done;
            if (done < count / 10) QFile::resize(path, qint64(count / 10) * RecordLayout::AtmSize);
        });
    });
    EXPECT_TRUE(text.contains(QStringLiteral("Gagal membaca file"))) << text.toStdString();
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, count);
}
