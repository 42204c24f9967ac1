#pragma once
// The scope that every guarded handler (platform/application.h) runs in,
// besides the catch: the data layer makes each command's record writes
// succeed or fail whole through it. This header stays free of widgets so
// that the data layer can register its scope.
//
//   SetCommandScopeFactory([] { return std::make_unique<MyScope>(); });
//
// RunGuarded makes a scope before the handler, commits it when the handler
// returns, and rolls it back when the handler throws; the note the rollback
// returns (what was put back) is added to the error message.
#include <QString>
#include <functional>
#include <memory>

class TCommandScope {
public:
    virtual ~TCommandScope() = default;
    virtual void Commit() = 0;
    virtual QString Rollback() = 0;
};

using TCommandScopeFactory = std::function<std::unique_ptr<TCommandScope>()>;
void SetCommandScopeFactory(TCommandScopeFactory factory);
// A new scope from the factory, or null when none is set.
std::unique_ptr<TCommandScope> MakeCommandScope();
