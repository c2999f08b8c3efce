/*
 * Holds a call's output as an ordered list of named fields, each keeping numbers or texts by its
 * kind; the add methods only append, so names are not checked for duplicates.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "velmora/velmora.h"

// A call's result: named fields of numbers or texts, in the order added.
struct velmora_result {
    struct field {
        std::string name;
        velmora_field_kind kind;
        std::vector<double> numbers;
        std::vector<std::string> texts;
    };
    std::vector<field> fields;

    // A single number is kept as a one-element numbers vector.
    void addnumber(const char* name, double value) { fields.push_back({name, VELMORA_NUMBER, {value}, {}}); }
    void addnumbers(const char* name, std::vector<double> values)
    {
        fields.push_back({name, VELMORA_NUMBERS, std::move(values), {}});
    }
    void addtexts(const char* name, std::vector<std::string> values)
    {
        fields.push_back({name, VELMORA_TEXTS, {}, std::move(values)});
    }
};
