#include "platform/print_canvas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QHash>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/paper_choice.h"
#include "platform/printed_text.h"
#include "platform/shown_text.h"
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

int PrintCanvas::textWidth(const QString& text) { return shownTextWidth(PrintedText(text)); }

void PrintCanvas::textOut(int x, int y, const QString& text) { drawShownText(x, y, PrintedText(text)); }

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
    // No shaping: Qt's PDF output cannot map a ligature glyph back to its
    // letters, so "ti" and "ft" would drop out of the text layer (searching
    // and copying "Daftar Kuantitas" would fail); and without kerning plain
    // text needs no shaping, which is what a print of many pages spends most
    // of its time on.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

namespace {

// The print dialog proposing, for a print to a file, the document's name in
// the working folder: Qt's own dialog proposes "print.pdf" in the home
// folder whenever the working folder lies outside it. Its print setup
// shows the paper that will print (platform/paper_choice.h).
class PrintDialog : public QPrintDialog {
public:
    PrintDialog(QPrinter* printer, QWidget* parent, const QString& proposed)
        : QPrintDialog(printer, parent), proposed_(proposed) {
        qApp->installEventFilter(this);
    }
    ~PrintDialog() override { qApp->removeEventFilter(this); }
    void setVisible(bool visible) override {
        QPrintDialog::setVisible(visible);
        if (!visible) return;
        if (auto* field = findChild<QLineEdit*>(QStringLiteral("filename")))
            if (printer()->outputFileName().isEmpty()) field->setText(proposed_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The print setup is a window of its own, made again for each
        // printer chosen: it is made ready when it first shows.
        if (event->type() == QEvent::Show && watched->isWidgetType() && watched != this &&
            static_cast<QWidget*>(watched)->isWindow() && ownWindow(watched))
            PreparePrintSetup(static_cast<QWidget*>(watched), printer()->pageLayout());
        return QPrintDialog::eventFilter(watched, event);
    }

private:
    // A window of this dialog's own (a window of its own is no "ancestor"
    // for isAncestorOf).
    bool ownWindow(const QObject* o) const {
        for (; o; o = o->parent())
            if (o == this) return true;
        return false;
    }
    QString proposed_;
};

}  // namespace

QString PrintFileStem(const QString& text) {
    QString name = SafeFileNamePart(text.trimmed());
    while (name.toUtf8().size() > 240) name.chop(1);
    if (!name.isEmpty() && name.back().isHighSurrogate()) name.chop(1);
    return name.isEmpty() ? QStringLiteral("cetak") : name;
}

QString ProposedPrintFileName(const QString& documentName) {
    const QString name = documentName.trimmed().isEmpty() ? QCoreApplication::applicationName() : documentName;
    return QDir::current().absoluteFilePath(PrintFileStem(name) + QStringLiteral(".pdf"));
}

std::unique_ptr<PrintCanvas> chooseQtPrinter(QWidget* parent, const QString& documentName) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documentName.trimmed().isEmpty() ? QCoreApplication::applicationName() : documentName);
    ProposeChosenPaper(printer.get());
    PrintDialog dialog(printer.get(), parent, ProposedPrintFileName(documentName));
    // A user without a printer prints to a PDF file from the same dialog.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    RememberChosenPaper(*printer);
    // A PDF file has no edge a printer cannot reach: its page is the whole
    // paper. With the dialog's default margins Letter paper would be too
    // short for the documents that Letter is the shortest paper of.
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
        printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    return std::make_unique<QtPrintCanvas>(std::move(printer));
}
