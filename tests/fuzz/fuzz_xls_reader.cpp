// libFuzzer target for the workbook reader: any bytes, saved as an ".xls"
// file, must open cleanly or be refused with an error, never crash.
//
//   fuzz build: ninja -C build-fuzz fuzz_xls_reader && build-fuzz/fuzz_xls_reader corpus/
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

#include "platform/xls_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString path =
        QDir::tempPath() + QStringLiteral("/fuzz_xls_reader_%1.xls").arg(qint64(getpid()));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    xls::XlsReader reader;
    if (reader.open(path)) {
        for (int r = 0; r < std::min(reader.rowCount(), 500); ++r)
            for (int c = 0; c < reader.columnCount(); ++c) {
                bool ok;
                reader.number(r, c, &ok);
                (void)reader.text(r, c);
            }
        (void)reader.sheetNames();
    }
    return 0;
}
