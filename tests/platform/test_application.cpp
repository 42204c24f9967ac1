// What a command's failure shows: the application's catch turns the
// exceptions a user cannot read into the program's own words.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/application.h"
#include "platform/file_errors.h"
#include "tests/support/scripted_dialogs.h"

// Each case runs a command through RunGuarded with a fresh ScriptedDialogs and expects exactly one
// message. Both bad_alloc and the length_error from a reserve past max_size become
// DataTooLargeText.
TEST(CommandFailure, TheMessageOfEachKindOfFailure) {
    const struct {
        const char* rule;
        std::function<void()> command;
        QString shown;
    } cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, DataTooLargeText()},
        {"a list asked to grow beyond its limit",
         [] { std::vector<double>().reserve(std::vector<double>().max_size() + 1); }, DataTooLargeText()},
        {"a text with a NUL is shown whole",
         [] { throw std::runtime_error(ErrorTextBytes(QStringLiteral("File \"A") + QChar(0) + QStringLiteral("B\" rusak."))); },
         QStringLiteral("File \"A") + QChar(0xFFFD) + QStringLiteral("B\" rusak.")},
        {"the program's own text as it stands", [] { throw std::runtime_error("Data tidak dapat dibaca."); },
         QStringLiteral("Data tidak dapat dibaca.")},
    };
    for (const auto& c : cases) {
        ScriptedDialogs d;
        RunGuarded(c.command);
        // The expected NUL case holds U+FFFD where the NUL was, so the message must not be cut
        // short at it.
        EXPECT_EQ(d.messages, QStringList{c.shown}) << c.rule;
    }
    // The out-of-memory text must be the program's own words, not the library's exception name.
    EXPECT_FALSE(DataTooLargeText().contains(QStringLiteral("bad_alloc")));
}
