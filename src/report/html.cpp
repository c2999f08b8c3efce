/*
 * Builds the fixed parts of a self-contained HTML page. pagestart opens the document with its
 * title escaped and the whole style sheet inline, pageend closes it, and a caller places the body
 * between the two calls. linktarget turns a file path into a relative link target by
 * percent-encoding it.
 */
#include "report/html.h"

#include <cstdio>

#include "report/svg.h"

namespace velmora {

namespace {

// One style sheet serves every page; its print rules shrink the numbers table, keep each heading
// with what follows and keep figures from being split.
const char* const page_style =
    "body{font:14px/1.45 sans-serif;color:#111;max-width:960px;margin:1.5em auto;padding:0 1em}"
    "h1{font-size:1.5em;margin-bottom:0.2em}h2{font-size:1.2em;border-bottom:1px solid #ccc;margin-top:1.6em}"
    "table{border-collapse:collapse;margin:0.5em 0}td,th{border:1px solid #ccc;padding:2px 6px;text-align:left;"
    "vertical-align:top}th{background:#f0f0f0}td.n{text-align:right;font-variant-numeric:tabular-nums}"
    "dl.kv{display:grid;grid-template-columns:max-content auto;gap:2px 14px}dl.kv dt{font-weight:bold}"
    "dl.kv dd{margin:0;overflow-wrap:anywhere}code{font-size:0.92em;overflow-wrap:anywhere}"
    "figure{margin:0.8em 0}figcaption{font-size:0.9em;color:#333}svg{max-width:100%;height:auto}"
    ".wide{overflow-x:auto}table.numbers{font-size:0.85em}.flag{color:#8a1f11}.note{color:#444;font-size:0.92em}"
    "@media print{body{max-width:none}.wide{overflow:visible}table.numbers{font-size:0.62em}"
    "table.numbers td{word-break:break-all}h2{break-after:avoid}figure{break-inside:avoid}}";

}  // namespace

std::string pagestart(const std::string& title)
{
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + escapexml(title) +
           "</title>\n<style>" + page_style + "</style>\n</head>\n<body>\n";
}

std::string pageend()
{
    return "</body>\n</html>\n";
}

std::string linktarget(const std::string& path)
{
    std::string target;
    for (const char c : path) {
        // The cast keeps bytes above 127 positive so each prints as exactly two hex digits: UTF-8
        // é, bytes C3 A9, becomes %C3%A9.
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            target += c;
        } else {
            // The buffer holds three characters and the terminator. A slash is escaped like any
            // other byte, so a/b becomes a%2Fb.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", u);
            target += escaped;
        }
    }
    return target;
}

}  // namespace velmora
