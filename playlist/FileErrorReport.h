#pragma once
// The playlist commands' file errors on stderr: a step that raises EInOutError also prints
//   yarvikmp: cannot load playlist "/x/f.ypl": it is a FIFO, not a file
// and the error then leaves to the caller (the default error display) as before. UI thread.
#include "platform/Errors.h"
#include "platform/ReportReason.h"

#include <utility>

// Runs step; action is what failed, such as "cannot load playlist".
template <typename Step> decltype(auto) ReportingFileErrors(const char* action, Step&& step) {
    try {
        return std::forward<Step>(step)();
    } catch (const EInOutError& error) {
        ReportReason(action, error.Path(), error.Reason());
        throw;
    }
}
