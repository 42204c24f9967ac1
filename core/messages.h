#pragma once
// The standard messages every window shows, through platform/dialogs.h.
// Each shows its text in a message box with one OK button and returns when
// the user closes it; the caller decides what happens next.
#include <QString>
#include <functional>

class QWidget;

// The texts, for windows and tests that need to name them.
QString SavedMsgText();        // a save has succeeded
QString EmptyFieldMsgText();   // a required field is empty
QString NotNumberMsgText();    // a text does not convert to a number
QString NotIntegerMsgText();   // a text does not convert to a whole number
QString NegativeNotAllowedMsgText(); // a negative number pasted into a field that takes none
QString EmptyGridMsgText();    // the table or field a command needs holds no data
QString RequireDocumentMsgText(); // "File harus dibuat untuk menyimpan database..."

void ShowSavedMsg(QWidget* parent = nullptr);
void ShowEmptyFieldMsg(QWidget* parent = nullptr);
void ShowNotNumberMsg(QWidget* parent = nullptr);
void ShowNotIntegerMsg(QWidget* parent = nullptr);
void ShowEmptyGridMsg(QWidget* parent = nullptr);

// ResultFlag := 0; when DocFileName is empty: shows RequireDocumentMsgText(),
// runs the new-document command (File > "Baru") and sets ResultFlag := 1.
// The caller stops when ResultFlag is 1.
void RequireDocument(QWidget* parent = nullptr);

// The main window registers its File > "Baru" command here at start-up;
// RequireDocument runs it. Pass an empty function to remove it.
void SetNewDocumentCommand(std::function<void()> command);
