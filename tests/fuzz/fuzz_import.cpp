// libFuzzer target for the workbook imports: any bytes, saved as an ".xls"
// file, go through the reader and the row checks of the bill-row and the
// price-list imports; they must be read or refused cleanly, never crash.
// Nothing is written to a data file.
//
//   fuzz build: ninja -C build-fuzz fuzz_import && build-fuzz/fuzz_import corpus/
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

#include "estimate/merge_import.h"
#include "platform/xls_reader.h"
#include "prices/price_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString path = QDir::tempPath() + QStringLiteral("/fuzz_import_%1.xls").arg(qint64(getpid()));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    xls::XlsReader reader;
    if (!reader.open(path)) {
        if (reader.errorText().isEmpty()) std::abort();  // a refusal always tells why
        return 0;
    }
    const TBillRowsRead bill = ReadBillRows(reader);
    if (bill.ok == !bill.error.isEmpty()) std::abort();
    for (const TBillRow& r : bill.rows) {
        if (!std::isfinite(r.Volume) || !std::isfinite(r.HargaSatuan) || r.KodeAnalisis.isEmpty()) std::abort();
        if (r.SheetRow < 1 || r.SheetRow >= reader.rowCount()) std::abort();
    }
    const TPriceRowsRead prices = ReadPriceRows(reader);
    if (prices.ok == !prices.error.isEmpty()) std::abort();
    for (const TPriceRow& r : prices.rows)
        if (!std::isfinite(r.Harga) || r.Kode.isEmpty() || r.Kode.toUtf8().size() > 8) std::abort();
    return 0;
}
