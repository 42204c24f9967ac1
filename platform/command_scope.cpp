/*
 * Keeps one process-wide factory in a function-local static; MakeCommandScope calls it when one is
 * set and returns null otherwise.
 */
#include "platform/command_scope.h"

namespace {
TCommandScopeFactory& Factory() {
    static TCommandScopeFactory factory;
    return factory;
}
} // namespace

void SetCommandScopeFactory(TCommandScopeFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<TCommandScope> MakeCommandScope() {
    const TCommandScopeFactory& f = Factory();
    return f ? f() : nullptr;
}
