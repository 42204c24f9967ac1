#include "documents/method/method_statement.h"

#include "core/globals.h"
#include "core/sorts.h"
#include "core/textutil.h"
#include "prices/method_files.h"

namespace {

QString FirstUraian(const std::vector<TATM>& list) { return list.empty() ? QString() : list.front().Uraian; }

}  // namespace

QString MetodeShownFileName(const QString& code) {
    return MetodeFolderName() + QLatin1Char('\\') + MetodeFileCode(code) + MetodeFileExtension();
}

QString MetodeMissingMsgText(const QStringList& missing) {
    QStringList lines;
    for (const QString& name : missing)
        lines << QStringLiteral("File: \"") + name + QStringLiteral("\" tidak ada.");
    return lines.join(QLatin1Char('\n'));
}

TMetodeStatement AssembleMetodeStatement() {
    TMetodeStatement m;
    const QString work = Proyek.empty() ? QString() : Proyek.front().Uraian;
    m.Lines << QStringLiteral("METODE PELAKSANAAN") << QStringLiteral("PEKERJAAN ") + ShownUpper(work) << QString()
            << QString();
    SortItemsByMulai(RabItems);
    for (const TVorb& item : RabItems) {
        // Only a file of the folder, found by its code (letter case ignored).
        const QStringList files = FindMetodeFiles(item.KodeAnalisis);
        if (files.isEmpty()) {
            const QString name = MetodeShownFileName(item.KodeAnalisis);
            if (!m.Missing.contains(name)) m.Missing << name;
            continue;
        }
        // A file's lines are shown whole: none was cut to a field's capacity.
        for (const QString& line : ReadMetodeLines(files.front())) m.Lines << DisplayText(line, TextEnd::Whole);
    }
    m.Lines << QString() << QString() << TanggalLine << FirstUraian(PerusahaanRec);
    for (int i = 0; i < 6; ++i) m.Lines << QString();
    m.Lines << FirstUraian(PenandaTanganRec) << FirstUraian(JabatanRec);
    return m;
}

QString MetodeCopiedMsgText() {
    return QStringLiteral(
        "Buka Program pengolah kata (MS Word, Libre Office, Kingsoft Office atau yang sejenisnya) kemudian "
        "tempelkan (paste).");
}
