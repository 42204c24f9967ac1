// Writes every printed document of the print checks as PDF files, to be
// looked at (pdftoppm makes pictures of them): the longest bill of
// test_every_printed_word on Letter, F4 and Legal. Not a test; it is built
// beside the tests:
//
//   build/tests/print_every_document <folder> [--only <command>[,<command>...]]
//       [--content longest|widest|controls|empty|one] [--materials <n>]
//
// writes <folder>/<command>_<paper>/<job>.pdf. --only: only those commands
// (their names as the checks name them: rab_model1, laporan_mingguan ...);
// --content: what the fields hold (longest unless given; "one" the counts at
// 1); --materials: n materials more, in every analysis (as the page-end
// sweep has them).
#include <QDir>
#include <QStringList>
#include <algorithm>
#include <iostream>

#include "core/globals.h"
#include "documents/paper/print_frame.h"
#include "platform/application.h"
#include "platform/print_canvas.h"
#include "schedule/network_jpeg.h"
#include "tests/app/every_output.h"
#include "tests/core/global_state.h"

using namespace everyoutput;

namespace {

struct Request {
    QString folder;
    QStringList only;
    QString content;
    int materials = 0;
};

// The request on the command line; false (with a message) when it is not one.
bool ReadRequest(const QStringList& args, Request& r) {
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool valued = i + 1 < args.size();
        if (a == QLatin1String("--only") && valued) {
            r.only = args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (a == QLatin1String("--content") && valued) {
            r.content = args[++i];
        } else if (a == QLatin1String("--materials") && valued) {
            bool ok = false;
            r.materials = args[++i].toInt(&ok);
            if (!ok || r.materials < 0) return false;
        } else if (!a.startsWith(QLatin1String("--")) && r.folder.isEmpty()) {
            r.folder = a;
        } else {
            return false;
        }
    }
    static const QStringList contents = {QString(), QStringLiteral("longest"), QStringLiteral("widest"),
                                         QStringLiteral("controls"), QStringLiteral("empty"), QStringLiteral("one")};
    return !r.folder.isEmpty() && contents.contains(r.content);
}

void UseContent(const Request& r) {
    gContent = r.content == QLatin1String("widest")     ? Content::Widest
               : r.content == QLatin1String("controls") ? Content::Controls
               : r.content == QLatin1String("empty")    ? Content::Empty
                                                        : Content::Longest;
    gOne = r.content == QLatin1String("one");
    gExtraMaterials = r.materials;
}

// One command on one paper: its prints as PDF files in their own folder.
bool WriteCommand(const Command& c, Paper paper, const QString& folder) {
    LoadLongBill(gOne ? 1 : gContent == Content::Longest ? c.weeks : std::min(c.weeks, 13),
                 gOne ? std::min(c.days, 1) : gContent == Content::Longest ? c.days : std::min(c.days, 91));
    Session run;
    run.sheet = {paper, false};
    run.pdfFolder = folder;
    if (!QDir().mkpath(run.pdfFolder)) return false;
    c.run(run);
    if (Printer && Printer->printing()) Printer->endDoc();
    Printer.reset();
    NetworkJpegDrawnHook = {};
    testglobals::ResetCoreGlobals();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setApplicationName(QStringLiteral("Bangrava"));
    BangravaApplication app(argc, argv);
    Request request;
    if (!ReadRequest(app.arguments(), request)) {
        std::cerr << "usage: print_every_document <folder> [--only <command>[,<command>...]]\n"
                     "       [--content longest|widest|controls|empty|one] [--materials <n>]\n";
        return 2;
    }
    UseContent(request);
    int written = 0;
    for (const Command& c : Commands()) {
        if (c.papers == Papers::Own) continue;
        if (!request.only.isEmpty() && !request.only.contains(QLatin1String(c.name))) continue;
        for (const auto& [paper, paperName] : {std::pair{Paper::Letter, "Letter"}, std::pair{Paper::F4, "F4"},
                                               std::pair{Paper::Legal, "Legal"}}) {
            const QString folder = QStringLiteral("%1/%2_%3").arg(request.folder, QLatin1String(c.name), QLatin1String(paperName));
            if (!WriteCommand(c, paper, folder)) {
                std::cerr << "cannot make the folder " << folder.toStdString() << "\n";
                return 1;
            }
            std::cout << folder.toStdString() << "\n";
            ++written;
        }
    }
    if (written == 0) {
        std::cerr << "no printed document of that name\n";
        return 1;
    }
    return 0;
}
