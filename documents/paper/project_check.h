#pragma once
// The check every document command runs first: the open document must have
// its project code and the database its company name, since every document
// prints them (titles, file names, the signature block).
//   RequireProjectData(Form1);
//   if (ResultFlag == 1) return;   // the message was shown, the project data window opened
// When one is missing: its message, the main window's "Revisi Proyek"
// command (the project data window, main window disabled), ResultFlag := 1.
#include <QString>

class TForm1;

QString MissingProjectCodeMsgText();
QString MissingCompanyMsgText();

void RequireProjectData(TForm1* mainWindow);
