#pragma once

#include <stdexcept>
#include <string>

#include "velmora/velmora.h"

namespace velmora::capi {

// A failure of a call, with the status it returns and its message.
class call_error : public std::runtime_error {
public:
    call_error(velmora_status status, const std::string& message) : std::runtime_error(message), status_(status) {}
    velmora_status status() const { return status_; }

private:
    velmora_status status_;
};

// The calling thread's last message (velmora_last_message).
void setlastmessage(const std::string& message);

// Runs body, the work of one call, and turns what it throws into a status
// and the thread's last message: nothing C++ leaves the library.
template <typename Body>
velmora_status guardedcall(Body&& body) noexcept
{
    try {
        body();
        setlastmessage("");
        return VELMORA_OK;
    } catch (const call_error& failure) {
        setlastmessage(failure.what());
        return failure.status();
    } catch (const std::bad_alloc&) {
        setlastmessage("not enough memory");
        return VELMORA_NO_MEMORY;
    } catch (const std::exception& failure) {
        setlastmessage(std::string("internal error: ") + failure.what());
        return VELMORA_INTERNAL_ERROR;
    } catch (...) {
        setlastmessage("internal error");
        return VELMORA_INTERNAL_ERROR;
    }
}

// A required pointer argument, or a VELMORA_BAD_ARGUMENT naming it.
template <typename T>
T* required(T* pointer, const char* name)
{
    if (pointer == nullptr)
        throw call_error(VELMORA_BAD_ARGUMENT, std::string(name) + " is NULL");
    return pointer;
}

}  // namespace velmora::capi
