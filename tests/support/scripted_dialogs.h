#pragma once
// A stand-in for the dialogs seam: records every message, answers file,
// picture and printer questions from queues filled by the test.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

#include "platform/dialogs.h"
#include "platform/print_canvas.h"

class ScriptedDialogs : public DialogsBackend {
public:
    ScriptedDialogs() { Dialogs::setBackend(this); }
    ~ScriptedDialogs() override { Dialogs::setBackend(nullptr); }

    QStringList messages;                 // every message shown, in order
    std::deque<QString> files;            // answers to openFile / saveFile / openPicture ("" = cancel)
    QStringList fileTitles;               // titles of the file questions asked
    QStringList openFilters;              // the filters of the open-file dialogs, in order
    QStringList saveDefaults;             // the names the save dialogs proposed
    QStringList printerNames;             // the document names the print dialogs were given
    QStringList questions;                // every Ya/Tidak question asked, in order
    std::deque<bool> answers;             // answers to the questions (none left: "Ya")
    std::function<std::unique_ptr<PrintCanvas>()> printer;  // answer to the print dialog
    std::function<void(const QString&)> onMessage;           // optional hook, run after recording

    void message(QWidget*, const QString& text) override {
        messages << text;
        if (onMessage) onMessage(text);
    }
    bool ask(QWidget*, const QString& text) override {
        questions << text;
        if (answers.empty()) return true;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    QString openFile(QWidget*, const QString& title, const QString& filter, const QString&) override {
        openFilters << filter;
        return next(title);
    }
    QString saveFile(QWidget*, const QString& title, const QString&, const QString& dir) override {
        saveDefaults << dir;
        return next(title);
    }
    QString openPicture(QWidget*, const QString& title) override { return next(title); }
    std::unique_ptr<PrintCanvas> choosePrinter(QWidget*, const QString& documentName) override {
        printerNames << documentName;
        return printer ? printer() : nullptr;
    }
    QString last() const { return messages.isEmpty() ? QString() : messages.back(); }

private:
    QString next(const QString& title) {
        fileTitles << title;
        if (files.empty()) return {};
        QString f = files.front();
        files.pop_front();
        return f;
    }
};
