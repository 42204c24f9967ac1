#pragma once
// Files and outside readers for the tests.
//
//   const QByteArray pdf = ReadBytes(path);                  // empty when it cannot be read
//   WriteFile(path, bytes);                                  // a failed open fails the test
//   const QByteArray text = RunTool("pdftotext", {pdf, "-"}); // its output; a failed run fails the test
//   int code = 0;
//   RunTool("pdffonts", {pdf}, &code);                       // the exit code left to the caller
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace testfiles {

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// Runs an outside program (a reader of the outputs) and gives its standard
// output. Without `exitCode`, a run that does not end normally with code 0
// within two minutes fails the test; with it, the code (-1: no normal end)
// is the caller's to judge.
inline QByteArray RunTool(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    QProcess p;
    p.start(program, args);
    const bool finished = p.waitForFinished(120000);
    if (exitCode) {
        *exitCode = finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return p.readAllStandardOutput();
    }
    EXPECT_TRUE(finished) << program.toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

} // namespace testfiles
