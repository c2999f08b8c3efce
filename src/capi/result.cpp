// Reading a result's fields.

#include "capi/result.h"

#include <cstring>

#include "capi/call.h"

using namespace velmora::capi;

namespace {

// A null result or an index past the end gives null, and each accessor below then returns its own
// neutral value.
const velmora_result::field* fieldat(const velmora_result* result, size_t i)
{
    return result != nullptr && i < result->fields.size() ? &result->fields[i] : nullptr;
}

// Linear search by name, so with duplicate names the first added wins; a missing name throws
// VELMORA_BAD_ARGUMENT naming it.
const velmora_result::field& named(const velmora_result* result, const char* name)
{
    required(result, "result");
    required(name, "name");
    for (const velmora_result::field& field : result->fields)
        if (field.name == name)
            return field;
    throw call_error(VELMORA_BAD_ARGUMENT, std::string("the result has no field '") + name + "'");
}

}  // namespace

extern "C" void velmora_result_free(velmora_result* result)
{
    // Deleting null does nothing, so freeing a null result is allowed.
    delete result;
}

extern "C" size_t velmora_result_fields(const velmora_result* result)
{
    return result == nullptr ? 0 : result->fields.size();
}

extern "C" const char* velmora_result_field_name(const velmora_result* result, size_t i)
{
    const velmora_result::field* field = fieldat(result, i);
    return field == nullptr ? nullptr : field->name.c_str();
}

// A bad index also reports VELMORA_NUMBER, so check the index against velmora_result_fields first.
extern "C" velmora_field_kind velmora_result_field_kind(const velmora_result* result, size_t i)
{
    const velmora_result::field* field = fieldat(result, i);
    return field == nullptr ? VELMORA_NUMBER : field->kind;
}

extern "C" size_t velmora_result_field_length(const velmora_result* result, size_t i)
{
    const velmora_result::field* field = fieldat(result, i);
    if (field == nullptr)
        return 0;
    // A single-number field has length 1, since addnumber stores its value as a one-element
    // vector.
    return field->kind == VELMORA_TEXTS ? field->texts.size() : field->numbers.size();
}

// The pointer points into the result and stays valid until velmora_result_free; a text field gives
// null.
extern "C" const double* velmora_result_field_numbers(const velmora_result* result, size_t i)
{
    const velmora_result::field* field = fieldat(result, i);
    return field == nullptr || field->kind == VELMORA_TEXTS ? nullptr : field->numbers.data();
}

// k picks a text within field i; a k past the end gives null.
extern "C" const char* velmora_result_field_text(const velmora_result* result, size_t i, size_t k)
{
    const velmora_result::field* field = fieldat(result, i);
    return field == nullptr || field->kind != VELMORA_TEXTS || k >= field->texts.size() ? nullptr
                                                                                         : field->texts[k].c_str();
}

extern "C" velmora_status velmora_result_number(const velmora_result* result, const char* name, double* value)
{
    return guardedcall([&] {
        required(value, "value");
        const velmora_result::field& field = named(result, name);
        // Only single-number fields pass, so numbers[0] always exists.
        if (field.kind != VELMORA_NUMBER)
            throw call_error(VELMORA_BAD_ARGUMENT, std::string("the field '") + name + "' is not a single number");
        *value = field.numbers[0];
    });
}

// Accepts single-number fields too, which come back with length 1.
extern "C" velmora_status velmora_result_numbers(const velmora_result* result, const char* name,
                                                 const double** values, size_t* length)
{
    return guardedcall([&] {
        required(values, "values");
        required(length, "length");
        const velmora_result::field& field = named(result, name);
        if (field.kind == VELMORA_TEXTS)
            throw call_error(VELMORA_BAD_ARGUMENT, std::string("the field '") + name + "' holds texts");
        *values = field.numbers.data();
        *length = field.numbers.size();
    });
}
