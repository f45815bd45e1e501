// Every call into the component ends with its failure result rather than let
// an exception out: the caller is another module with a runtime of its own,
// where an exception would end the process.
#pragma once

template <class Result, class Body>
Result NoThrow(Result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}
