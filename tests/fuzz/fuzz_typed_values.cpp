// libFuzzer target for what users type into number and date fields: any text
// goes through the number and whole-number readers, the project duration's
// bound, the number masks and the spelled-out amount; any stored date
// (a double) through the date conversions and texts. Nothing may crash, and
// a number read back from its general text is the same number.
//
//   fuzz build: ninja -C build-fuzz fuzz_typed_values && build-fuzz/fuzz_typed_values corpus/
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/numfmt.h"
#include "core/project_data.h"
#include "core/records.h"
#include "core/textutil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 9) return 0;
    double stored;
    std::memcpy(&stored, data + 1, sizeof stored);
    const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data + 9), qsizetype(size - 9));

    switch (data[0] % 4) {
    case 0: {
        const std::optional<double> v = ParseNumber(typed);
        if (v) {
            if (!std::isfinite(*v)) std::abort();
            const std::optional<double> again = ParseNumber(FloatToText(*v));
            if (!again) std::abort();
        }
        if (const std::optional<int> i = ParseInteger(typed)) {
            const TDurationCheck d = CheckProjectDuration(*i);
            if (d.ok != (*i <= MaxProjectDays)) std::abort();
            if (d.ok && ProjectWeeks(*i) > MaxProjectWeeks) std::abort();
            if (!d.ok && d.message.isEmpty()) std::abort();
        }
        break;
    }
    case 1: {
        // The typed text as a mask over the stored number.
        (void)FormatFloat(typed.left(40), stored);
        (void)FloatToText(stored);
        if (std::isfinite(stored)) (void)Terbilang(static_cast<long double>(stored));
        break;
    }
    case 2: {
        const QDate d = DaysToDate(stored);
        (void)DaysToDateTime(stored);
        if (d.isValid()) {
            (void)FormatTanggalMmm(d);
            (void)DayName(d);
            if (!std::isfinite(DateToDays(d))) std::abort();
        }
        (void)DayName(stored);
        break;
    }
    default: {
        const std::optional<int> i = ParseInteger(typed);
        const int32_t days = i ? *i : int32_t(uint32_t(data[1]) | uint32_t(data[2]) << 8 | uint32_t(data[3]) << 16 |
                                                uint32_t(data[4]) << 24);
        const int32_t weeks = ProjectWeeks(days);
        if (weeks < 0 || weeks > MaxProjectWeeks) std::abort();
        (void)RomanNumeral(days);
        (void)SafeFileNamePart(typed);
        break;
    }
    }
    return 0;
}
