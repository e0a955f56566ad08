// The common procedure of every parameter group's read and write routine: one call at a time in
// the group's order, a failure line per failed parameter that never stops the rest, one summary.
#pragma once

#include "ParamCodec.h"
#include "Reader.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <span>

using param::ParameterPiece;

class ParameterGroup {
public:
    // How a failed call counts.
    enum Failure {
        Counted,     // its line is logged and the ok flag cleared
        LoggedOnly,  // its line is logged, the flag stays
        Unlogged,    // the flag is cleared without a line
    };
    using Log = std::function<void(const QString &)>;
    using Show = std::function<void(const std::uint8_t *bytes)>;

    ParameterGroup(ReaderHandle handle, Log log) : handle_(handle), log_(std::move(log)) {}

    // Reads the piece; on success its bytes go to `show` at once. Returns whether the read succeeded.
    bool read(ParameterPiece piece, const QString &failureText, const Show &show, Failure failure = Counted);
    // Writes `bytes` at the piece's address with their count as the length (at most the piece's).
    // No bytes: no call, no line, the flag unchanged, false returned; the caller logs what it wants.
    bool write(ParameterPiece piece, std::span<const std::uint8_t> bytes, const QString &failureText,
               Failure failure = Counted);
    bool write(ParameterPiece piece, std::uint8_t byte, const QString &failureText, Failure failure = Counted);

    // The plain calls, for steps whose failures are reported together through check().
    ReaderStatus get(ParameterPiece piece, std::uint8_t *buffer) const;
    ReaderStatus set(ParameterPiece piece, std::span<const std::uint8_t> bytes) const;
    // Counts the outcome of a step: another library call, or several calls sharing one line.
    bool check(bool succeeded, const QString &failureText, Failure failure = Counted);

    bool ok() const { return ok_; }
    // The summary line.
    void finish(const QString &successText, const QString &failureText);

private:
    ReaderHandle handle_;
    Log log_;
    bool ok_ = true;
};

// The pauses between parameter writes. They block the GUI thread, as the platform's Sleep does;
// a hook installed by a test sees the requested milliseconds instead.
void pauseFor(unsigned milliseconds);
void setPauseHook(std::function<void(unsigned milliseconds)> hook);
