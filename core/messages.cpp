/*
 * Holds the fixed Indonesian texts of the standard messages and shows each through
 * Dialogs::message. RequireDocument works on the global ResultFlag and DocFileName, and runs the
 * one command stored by SetNewDocumentCommand.
 */
#include "core/messages.h"

#include "core/globals.h"
#include "platform/dialogs.h"

namespace {
// A function-local static gives one stored command, built on first use, so SetNewDocumentCommand
// and RequireDocument share it whatever order start-up runs in.
std::function<void()>& NewDocumentCommand() {
    static std::function<void()> command;
    return command;
}
}  // namespace

QString SavedMsgText() { return QStringLiteral("Data sudah tersimpan"); }
QString EmptyFieldMsgText() { return QStringLiteral("Data belum lengkap, isian tidak boleh kosong"); }
QString NotNumberMsgText() {
    return QStringLiteral("Isian harus berupa angka (tanpa pemisah ribuan)");
}
QString NotIntegerMsgText() { return QStringLiteral("Isian harus berupa bilangan bulat"); }
QString NegativeNotAllowedMsgText() { return QStringLiteral("Isian ini tidak boleh bernilai negatif"); }
QString EmptyGridMsgText() { return QStringLiteral("Data masih kosong, belum ada yang dapat diolah"); }
QString RequireDocumentMsgText() {
    return QStringLiteral("File harus dibuat untuk menyimpan database...");
}

void ShowSavedMsg(QWidget* parent) { Dialogs::message(SavedMsgText(), parent); }
void ShowEmptyFieldMsg(QWidget* parent) { Dialogs::message(EmptyFieldMsgText(), parent); }
void ShowNotNumberMsg(QWidget* parent) { Dialogs::message(NotNumberMsgText(), parent); }
void ShowNotIntegerMsg(QWidget* parent) { Dialogs::message(NotIntegerMsgText(), parent); }
void ShowEmptyGridMsg(QWidget* parent) { Dialogs::message(EmptyGridMsgText(), parent); }

void RequireDocument(QWidget* parent) {
    // Cleared first so that, with a document open, the caller sees 0 and not a value left by an
    // earlier command.
    ResultFlag = 0;
    if (!DocFileName.isEmpty()) return;
    Dialogs::message(RequireDocumentMsgText(), parent);
    // The command may change ResultFlag itself; the caller must stop anyway.
    if (auto command = NewDocumentCommand()) command();
    ResultFlag = 1;
}

void SetNewDocumentCommand(std::function<void()> command) {
    // An empty function tests false in RequireDocument, so nothing runs.
    NewDocumentCommand() = std::move(command);
}
