/*
 * Runs a group's reader calls one at a time around a single ok flag. read and write go through get
 * and set, then hand the outcome to check, which logs the failure text and clears the flag as the
 * Failure kind says. finish logs one summary chosen by that flag. Both directions use a zeroed
 * 256-byte buffer, which holds any piece because a length is at most 255. pauseFor sleeps the
 * calling thread unless setPauseHook installed a hook.
 */
#include "ParameterGroup.h"

#include <QThread>

#include <algorithm>
#include <array>

bool ParameterGroup::read(ParameterPiece piece, const QString &failureText, const Show &show, Failure failure)
{
    std::array<std::uint8_t, 256> buffer{};
    const bool succeeded = get(piece, buffer.data()) == 0;
    if (succeeded)
        show(buffer.data());
    return check(succeeded, failureText, failure);
}

bool ParameterGroup::write(ParameterPiece piece, std::span<const std::uint8_t> bytes, const QString &failureText,
                           Failure failure)
{
    if (bytes.empty())
        return false;
    return check(set(piece, bytes) == 0, failureText, failure);
}

bool ParameterGroup::write(ParameterPiece piece, std::uint8_t byte, const QString &failureText, Failure failure)
{
    return write(piece, std::span<const std::uint8_t>(&byte, 1), failureText, failure);
}

ReaderStatus ParameterGroup::get(ParameterPiece piece, std::uint8_t *buffer) const
{
    return GetParameter(handle_, piece.address, piece.length, buffer);
}

ReaderStatus ParameterGroup::set(ParameterPiece piece, std::span<const std::uint8_t> bytes) const
{
    std::array<std::uint8_t, 256> buffer{};
    // Extra bytes are dropped: six bytes for a four-byte piece send four, and fewer bytes send
    // only their own count.
    const std::size_t length = std::min<std::size_t>(bytes.size(), piece.length);
    std::copy_n(bytes.begin(), length, buffer.begin());
    return SetParameter(handle_, piece.address, std::uint8_t(length), buffer.data());
}

bool ParameterGroup::check(bool succeeded, const QString &failureText, Failure failure)
{
    if (succeeded)
        return true;
    if (failure != Unlogged)
        log_(failureText);
    if (failure != LoggedOnly)
        ok_ = false;
    return false;
}

void ParameterGroup::finish(const QString &successText, const QString &failureText)
{
    log_(ok_ ? successText : failureText);
}

namespace {

std::function<void(unsigned)> &pauseHook()
{
    // Stays empty until setPauseHook fills it, so pauseFor sleeps by default.
    static std::function<void(unsigned)> hook;
    return hook;
}

}  // namespace

void pauseFor(unsigned milliseconds)
{
    if (pauseHook())
        pauseHook()(milliseconds);
    else
        QThread::msleep(milliseconds);
}

void setPauseHook(std::function<void(unsigned milliseconds)> hook)
{
    pauseHook() = std::move(hook);
}
