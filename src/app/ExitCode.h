// Exit status of the executable, for shells and the scenario tests.
#pragma once

namespace quenby {

enum ExitCode : int { kExitOk = 0, kExitBadData = 1, kExitBadArguments = 2, kExitScriptFailed = 3 };

}  // namespace quenby
