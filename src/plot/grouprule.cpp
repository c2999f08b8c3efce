/*
 * Implements group_rule, which decides the group of a recording from its file name, and
 * split_named_group, which tells a NAME=REGEX argument from a plain expression. expression keeps
 * one compiled pattern and leaves the named list empty; named compiles each pattern in order;
 * label picks its way by whether that list is empty.
 */
#include "plot/grouprule.h"

#include <cctype>

#include "plot/lambdaseries.h"
#include "plot/plot_error.h"

namespace velmora::plot {

group_rule group_rule::expression(const std::string& text)
{
    group_rule rule;
    // group_pattern compiles the text and turns an invalid expression into a plot_error.
    rule.expression_ = group_pattern(text);
    rule.text_ = "--group " + text;
    return rule;
}

group_rule group_rule::named(const std::vector<std::pair<std::string, std::string>>& groups)
{
    group_rule rule;
    for (const auto& [name, pattern] : groups) {
        rule.named_.emplace_back(name, group_pattern(pattern));
        // The text is rebuilt for messages, for example "--group healthy=^nsr --group chf=^chf".
        rule.text_ += (rule.text_.empty() ? "--group " : " --group ") + name + "=" + pattern;
    }
    return rule;
}

std::string group_rule::label(const std::string& file) const
{
    if (named_.empty())
        return group_label(expression_, file);
    std::string found;
    for (const auto& [name, pattern] : named_) {
        // Searched, not matched whole, so a pattern finds its text anywhere in the name unless it
        // is anchored with ^ or $.
        if (!std::regex_search(file, pattern))
            continue;
        if (!found.empty())
            throw plot_error(file + " matches both group " + found + " and group " + name +
                             ": make the patterns exclusive, for example with ^ and $");
        found = name;
    }
    return found;
}

bool split_named_group(const std::string& text, std::pair<std::string, std::string>* group)
{
    const std::size_t equals = text.find('=');
    // An '=' at the start ("=x") is no name; a character outside the allowed set before the first
    // '=' makes the whole text a plain expression, as with "(a=b)".
    if (equals == std::string::npos || equals == 0)
        return false;
    for (std::size_t i = 0; i < equals; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '_' && c != '.' && c != '-')
            return false;
    }
    *group = {text.substr(0, equals), text.substr(equals + 1)};
    return true;
}

}  // namespace velmora::plot
