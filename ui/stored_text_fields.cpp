#include "ui/stored_text_fields.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>

#include "platform/shown_text.h"

namespace {

// The stored text a field was given and the form it showed it in.
constexpr const char* kStored = "bangravaStoredText";
constexpr const char* kShown = "bangravaShownText";

void Remember(QObject* field, const QString& stored, const QString& shown) {
    // A text that shows as it is stored needs no memory: what the field
    // holds is the stored text.
    if (shown == stored) {
        field->setProperty(kStored, QVariant());
        field->setProperty(kShown, QVariant());
        return;
    }
    field->setProperty(kStored, stored);
    field->setProperty(kShown, shown);
}

QString GivenBack(const QObject* field, const QString& holds) {
    const QVariant shown = field->property(kShown);
    if (shown.isValid() && shown.toString() == holds) return field->property(kStored).toString();
    return holds;
}

}  // namespace

void ShowStoredText(QLineEdit* field, const QString& stored) {
    const QString shown = DisplayText(stored);
    Remember(field, stored, shown);
    field->setText(shown);
}

void ShowStoredText(QComboBox* combo, const QString& stored) {
    const QString shown = DisplayText(stored);
    Remember(combo, stored, shown);
    combo->setEditText(shown);
}

QString StoredText(const QLineEdit* field) { return GivenBack(field, field->text()); }

QString StoredText(const QComboBox* combo) {
    // A list to pick from keeps each item's stored text beside its shown form.
    if (!combo->isEditable()) {
        const QVariant stored = combo->currentData();
        if (stored.isValid()) return stored.toString();
    }
    return GivenBack(combo, combo->currentText());
}

QStringList ShownLines(const QStringList& read) {
    QStringList shown;
    shown.reserve(read.size());
    for (const QString& line : read) shown << DisplayText(line, TextEnd::Whole);
    return shown;
}

QStringList StoredLines(const QStringList& memoLines, const QStringList& read) {
    QHash<QString, QString> stored;
    for (const QString& line : read) {
        const QString shown = DisplayText(line, TextEnd::Whole);
        if (shown != line && !stored.contains(shown)) stored.insert(shown, line);
    }
    if (stored.isEmpty()) return memoLines;
    QStringList lines;
    lines.reserve(memoLines.size());
    for (const QString& line : memoLines) lines << stored.value(line, line);
    return lines;
}
