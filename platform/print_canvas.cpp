#include "platform/print_canvas.h"

#include <QFontDatabase>
#include <QHash>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/qt_print_canvas.h"

namespace {

bool HaveFamily(const QString& family) {
    static QHash<QString, bool> known;
    auto it = known.constFind(family);
    if (it != known.constEnd()) return it.value();
    const bool have = QFontDatabase::hasFamily(family);
    known.insert(family, have);
    return have;
}

}  // namespace

QString DefaultPrintFontFamily() {
    static const QString family = [] {
        const QString preferred = QStringLiteral("Liberation Sans");
        if (HaveFamily(preferred)) return preferred;
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QString ResolvePrintFontFamily(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return DefaultPrintFontFamily();
    if (HaveFamily(trimmed)) return trimmed;
    static const QHash<QString, QString> substitutes = {
        {QStringLiteral("calibri"), QStringLiteral("Carlito")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("times"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
    };
    const QString sub = substitutes.value(trimmed.toLower());
    if (!sub.isEmpty() && HaveFamily(sub)) return sub;
    return trimmed;
}

QFont MakePrintFont(const PrintFontState& state) {
    QFont f(ResolvePrintFontFamily(state.name));
    f.setPointSize(state.size > 0 ? state.size : 1);
    f.setBold(state.bold);
    f.setUnderline(state.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    // Without kerning, plain text needs no shaping: a print of many pages
    // spends most of its time shaping every text it measures and draws.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

std::unique_ptr<PrintCanvas> chooseQtPrinter(QWidget* parent) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), parent);
    // A user without a printer prints to a PDF file from the same dialog.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return std::make_unique<QtPrintCanvas>(std::move(printer));
}
