#include "driver/options.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "input/readseries.h"
#include "numeric/runerror.h"

namespace velmora {

namespace {

// Whole-number option values as atoi reads them (leading white space, the
// longest valid prefix, 0 without one), except that a value beyond the range
// of an int stops the run instead of wrapping into a different setting.
int toint(const char* text, char letter)
{
    errno = 0;
    const long value = std::strtol(text, nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        char message[64];
        std::snprintf(message, sizeof message, "The value of option -%c is out of range!", letter);
        runerror(message);
    }
    return static_cast<int>(value);
}

// Real option values as atof reads them.
double toreal(const char* text)
{
    return std::strtod(text, nullptr);
}

[[noreturn]] void usagefailure()
{
    usage();
    std::exit(1);
}

}  // namespace

void usage()
{
    // Shift_JIS (code page 932) bytes; the comments give the text.
    static const char* const option_lines[] = {
        "\220\335\222\350\202\305\202\253\202\351OPTION:",  // 設定できるOPTION:
        " -d N             \221\275\215\200\216\256\202\314\216\237\220\224N",  // -d N  多項式の次数N
        " -s W             \221e\216\213\211\273\203X\203P\201[\203\213",  // -s W  粗視化スケール
        " -0               \203X\203e\203b\203v\225\342\212\324 (\203[\203\215)",  // -0  ステップ補間 (ゼロ)
        " -3               3\216\237\203X\203v\203\211\203C\203\223\225\342\212\324 (\203T\203\223)",  // -3  3次スプライン補間 (サン)
        " -1               \220\374\214`\225\342\212\324 (\203C\203`)",  // -1  線形補間 (イチ)
        " -t T             \203\212\203T\203\223\203v\203\212\203\223\203O\212\324\212u\202\360T\202\311\220\335\222\350",  // -t T  リサンプリング間隔をTに設定
        " -v               \225\252\216U\202\3601\202\311\225W\217\200\211\273",  // -v  分散を1に標準化
        // -m M  最小２乗フィティングアルゴリズム(M=1:正規方程式，M=2:特異値分解)
        " -m M             \215\305\217\254\202Q\217\346\203t\203B\203e\203B\203\223\203O\203A\203\213\203S\203\212\203Y\203\200"
        "(M=1:\220\263\213K\225\373\222\366\216\256\201CM=2:\223\301\210\331\222l\225\252\211\360)",
        " -h               \203I\203v\203V\203\207\203\223\202\314\210\352\227\227\202\360\225\134\216\246",  // -h  オプションの一覧を表示
    };
    // 使用法: %s [OPTIONS ...] データファイル名
    std::fprintf(stderr, "\216g\227p\226@: %s [OPTIONS ...] \203f\201[\203^\203t\203@\203C\203\213\226\274\n", program_name);
    for (const char* line : option_lines)
        std::fprintf(stderr, "%s\n", line);
}

void parseoptions(int argc, char** argv, run_settings* settings, run_names* names)
{
    program_name = argv[0];
    *settings = run_settings{};

    int position = 1;
    while (position < argc && argv[position][0] == '-') {
        const char letter = argv[position][1];
        const bool takes_value = letter == 'd' || letter == 's' || letter == 't' || letter == 'm' ||
                                 letter == 'n' || letter == 'q' || letter == 'r';
        if (takes_value && position + 1 >= argc)
            usagefailure();
        const char* value = takes_value ? argv[position + 1] : nullptr;

        switch (letter) {
        case '0': settings->interp_mode = 0; break;
        case '1': settings->interp_mode = 1; break;
        case '3': settings->interp_mode = 2; break;
        case 'v': settings->series_mode = 1; break;
        case 'a': settings->series_mode = 2; break;
        case 'd': setpolyorder(settings, toint(value, letter)); break;
        case 's': setscale(settings, toreal(value)); break;
        case 't': setinterval(settings, toreal(value)); break;
        case 'm': setfitmethod(settings, toint(value, letter)); break;
        case 'n': settings->bin_count = toint(value, letter); break;
        case 'q': settings->moment_order = toreal(value); break;
        case 'r': setdensitydivisor(settings, toreal(value)); break;
        default: usagefailure();
        }
        position += takes_value ? 2 : 1;
    }
    if (argc < 2)
        usagefailure();

    names->input_name = argv[argc - 1];
    names->tms_name = names->input_name + ".tms";
    names->dis_name = names->input_name + ".dis";
}

}  // namespace velmora
