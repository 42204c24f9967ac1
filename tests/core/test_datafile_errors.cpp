// The messages of the data files name the common causes of a failure in
// Indonesian (platform/file_errors.h).
#include "core/datafiles.h"
#include "core/records.h"
#include "platform/file_errors.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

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
