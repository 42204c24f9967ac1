#pragma once
// Stored texts in entry fields, shown as every other output shows them:
//
//   ShowStoredText(Text2, item.Uraian);       // the field shows “Beton”
//   entry.Uraian = StoredText(Text2);         // the stored bytes, untouched
//
// A stored text may keep bytes that are no UTF-8 (a text written by
// another program: Windows-1252 quotes 0x93 and 0x94, "caf\xE9"). Tables,
// labels and prints show them as their Windows-1252 characters
// (DisplayText, platform/shown_text.h); an edit field would show the bare
// kept bytes as broken characters. So a field is given the shown form, and
// remembers the stored text it came from: while the user has not changed
// what the field shows, the stored text is what the field gives back, so
// that saving (and a code looked up from the field) uses the same bytes;
// once the user has typed, the field gives what it shows.
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;

void ShowStoredText(QLineEdit* field, const QString& stored);
// The edit text of an editable combo box.
void ShowStoredText(QComboBox* combo, const QString& stored);

QString StoredText(const QLineEdit* field);
// A combo box that is a list to pick from gives the stored text kept as its
// current item's data (addItem(DisplayText(code), code)), else its text.
QString StoredText(const QComboBox* combo);

// The lines of a text file shown in a memo, and given back: a line of the
// memo that is the shown form of a line read (DisplayText, whole) is that
// line as read; every other line is as the user typed it.
//   Memo1->setPlainText(ShownLines(read).join(QChar(10)));
//   const QStringList lines = StoredLines(SplitMemoLines(Memo1->toPlainText()), read);
QStringList ShownLines(const QStringList& read);
QStringList StoredLines(const QStringList& memoLines, const QStringList& read);
