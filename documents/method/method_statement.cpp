/*
 * Builds the lines of the method statement and the report of method files that could not be found.
 * AssembleMetodeStatement sorts RabItems, looks up each item's file by its analysis code, appends
 * the file's lines or records the item through NoteMetodeMissing, then adds the closing block.
 * MetodeMissingMsgText later turns the Missing list into one message, with the names
 * MetodeShownFileName gives.
 */
#include "documents/method/method_statement.h"

#include <QDir>
#include <algorithm>

#include "core/globals.h"
#include "core/sorts.h"
#include "core/textutil.h"
#include "prices/method_files.h"

namespace {

// A list without records gives a null QString, so its line stays empty.
QString FirstUraian(const std::vector<TATM>& list) { return list.empty() ? QString() : list.front().Uraian; }

}  // namespace

QString MetodeShownFileName(const QString& code) {
    return MetodeFolderName() + QDir::separator() + DisplayText(MetodeFileCode(code)) + MetodeFileExtension();
}

void NoteMetodeMissing(std::vector<TMetodeMissing>& missing, const TVorb& item) {
    const QString name = MetodeShownFileName(item.KodeAnalisis);
    // Entries are matched by shown name, so codes that give the same file name share one entry;
    // appending keeps the order in which files are first met.
    auto known = std::find_if(missing.begin(), missing.end(), [&](const TMetodeMissing& x) { return x.File == name; });
    if (known == missing.end()) known = missing.insert(missing.end(), {name, {}});
    known->Items << item.Uraian;
}

QString MetodeMissingMsgText(const std::vector<TMetodeMissing>& missing) {
    QStringList lines;
    for (const TMetodeMissing& m : missing) {
        // The check comes before a file is written, so exactly 20 files are all shown; with 25 the
        // 21st turn writes "... dan 5 file lainnya." instead.
        if (lines.size() == kMetodeMissingFilesShown) {
            lines << QStringLiteral("... dan %1 file lainnya.").arg(missing.size() - kMetodeMissingFilesShown);
            break;
        }
        QStringList items;
        for (const QString& item : m.Items) {
            if (items.size() == kMetodeMissingItemsShown) {
                items << QStringLiteral("dan %1 item lainnya").arg(m.Items.size() - kMetodeMissingItemsShown);
                break;
            }
            // simplified folds line breaks and runs of blanks, so each file stays on one line of
            // the message.
            QString shown = DisplayText(item).simplified();
            if (shown.size() > kMetodeMissingItemLength) {
                // 57 characters plus "..." make 60; a high surrogate left at the end is dropped so
                // no half pair is shown.
                shown.truncate(kMetodeMissingItemLength - 3);
                if (shown.back().isHighSurrogate()) shown.chop(1);
                shown += QStringLiteral("...");
            }
            items << QLatin1Char('"') + shown + QLatin1Char('"');
        }
        lines << QStringLiteral("File: \"") + m.File + QStringLiteral("\" tidak ada. Item: ") +
                     items.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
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
        // Of several matching files only the first listed is read.
        if (files.isEmpty()) {
            NoteMetodeMissing(m.Missing, item);
            continue;
        }
        // A file's lines are shown whole: none was cut to a field's capacity.
        for (const QString& line : ReadMetodeLines(files.front())) m.Lines << DisplayText(line, TextEnd::Whole);
    }
    // Two blanks, then the ten lines of the closing block; their count must stay equal to
    // kMetodeClosingLines, since the print takes that many last lines as the block it keeps
    // together.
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
