// SPDX-License-Identifier: MIT
// The prompts in each character set, and how the character set is chosen.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>
#endif

#include "program/dialogue/prompts.hpp"
#include "program/dialogue/prompt_style.hpp"
#include "support/table_text.hpp"

using suncoord::program::PromptEncoding;

namespace {

// The first member becomes a std::string so that each + joins text; two const char pointers cannot
// be added. The order is that of the questions in the dialogue, so one comparison covers all five
// prompts and their sequence.
std::string joined(const suncoord::program::PromptSet& prompts) {
    return std::string(prompts.start_year) + prompts.start_month + prompts.start_day +
           prompts.line_count + prompts.step;
}

}  // namespace

// The five questions as Japanese text, UTF-8 in this source file.
const char* const QUESTIONS_UTF8 =
    "計算開始年-----> "
    "月-----> "
    "日（dd.dddd････）-----> "
    "計算回数-----> "
    "計算間隔（日の小数で）-----> ";

// The Shift-JIS set is compared with the original bytes and the UTF-8 set with the literal above.
// Then the platform's own converter turns the original bytes into UTF-8 and EUC-JP, so a wrong
// byte in either set shows against a source that does not share the program's tables.
TEST(Prompts, EachEncodingHoldsTheSameText) {
    EXPECT_EQ(suncoord_test::prompt_bytes(), joined(suncoord::program::prompts_in(PromptEncoding::shift_jis)));
    EXPECT_EQ(QUESTIONS_UTF8, joined(suncoord::program::prompts_in(PromptEncoding::utf8)));
#if defined(_WIN32)
    // Windows's converters, from the original bytes (code page 932) through
    // UTF-16, as the oracle.
    const std::string source = suncoord_test::prompt_bytes();
    // With no buffer and size 0 the call only returns how many UTF-16 units are needed. The source
    // length is passed instead of -1, so no terminator is counted and wide holds exactly the text.
    // MB_ERR_INVALID_CHARS makes a malformed byte give 0, which the assertion below catches,
    // instead of a replacement character.
    const int length = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, source.data(),
                                           static_cast<int>(source.size()), nullptr, 0);
    ASSERT_GT(length, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, source.data(), static_cast<int>(source.size()),
                        wide.data(), length);
    for (const auto& [name, code_page, encoding] :
         {std::tuple{"UTF-8", 65001u, PromptEncoding::utf8},
          std::tuple{"EUC-JP", 20932u, PromptEncoding::euc_jp}}) {
        SCOPED_TRACE(name);
        // Again a call for the size first, now in bytes of the target code page. Since length is
        // explicit, converted gets no trailing NUL that would spoil the comparison.
        const int size = WideCharToMultiByte(code_page, 0, wide.data(), length, nullptr, 0,
                                             nullptr, nullptr);
        ASSERT_GT(size, 0);
        std::string converted(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(code_page, 0, wide.data(), length, converted.data(), size, nullptr,
                            nullptr);
        EXPECT_EQ(converted, joined(suncoord::program::prompts_in(encoding)));
    }
#else
    // The C library's converter, from the original bytes, as the oracle.
    for (const auto& [name, encoding] : {std::pair{"UTF-8", PromptEncoding::utf8},
                                         std::pair{"EUC-JP", PromptEncoding::euc_jp}}) {
        SCOPED_TRACE(name);
        // iconv_open takes the target first and the source second, so name is the set converted
        // to.
        iconv_t converter = iconv_open(name, "SHIFT_JIS");
        // A failed iconv_open returns -1 cast to iconv_t, not null.
        ASSERT_NE(reinterpret_cast<iconv_t>(-1), converter);
        std::string source = suncoord_test::prompt_bytes();
        // The result can be longer than the source: a half-width dot of the third question is one
        // byte in Shift-JIS and three in UTF-8. Four bytes for each source byte leave room for
        // that.
        std::string converted(4 * source.size(), '\0');
        // iconv moves these pointers forward and counts the two remainders down, so it works on
        // copies while the strings keep their own starts.
        char* in = source.data();
        std::size_t in_left = source.size();
        char* out = converted.data();
        std::size_t out_left = converted.size();
        // Only -1 means failure, as for a malformed sequence or a full buffer. Any other result is
        // a count of characters converted irreversibly.
        ASSERT_NE(static_cast<std::size_t>(-1), iconv(converter, &in, &in_left, &out, &out_left));
        // out_left is now the part not written. With a source of 80 bytes the buffer has 320; if
        // 200 are left, the text is the first 120. Without the cut the remaining NULs would make
        // the strings differ.
        converted.resize(converted.size() - out_left);
        iconv_close(converter);
        EXPECT_EQ(converted, joined(suncoord::program::prompts_in(encoding)));
    }
#endif
}

// Letter case, '-' and '_' make no difference to a name, but the whole name has to match:
// "shift_jis2" is unknown although it begins with a known one.
TEST(Prompts, EncodingNames) {
    struct Case {
        const char* name;
        bool known;
        PromptEncoding encoding;
    };
    const Case cases[] = {
        {"shift_jis", true, PromptEncoding::shift_jis}, {"Shift-JIS", true, PromptEncoding::shift_jis},
        {"sjis", true, PromptEncoding::shift_jis},      {"CP932", true, PromptEncoding::shift_jis},
        {"utf-8", true, PromptEncoding::utf8},          {"UTF8", true, PromptEncoding::utf8},
        {"euc-jp", true, PromptEncoding::euc_jp},       {"eucJP", true, PromptEncoding::euc_jp},
        {"latin-1", false, PromptEncoding::utf8},       {"", false, PromptEncoding::utf8},
        {"utf-16", false, PromptEncoding::utf8},        {"shift_jis2", false, PromptEncoding::utf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set afresh for each case, since the unknown names expect this starting value. If it were
        // declared outside the loop, "latin-1" would be compared with the EUC-JP left by "eucJP".
        PromptEncoding encoding = PromptEncoding::utf8;
        EXPECT_EQ(c.known, suncoord::program::encoding_from_name(c.name, encoding));
        EXPECT_EQ(c.encoding, encoding);
    }
}

// Character sets as the C library names them for a locale.
TEST(Prompts, EncodingForTheLocalesCharacterSet) {
    // There is no result for "unknown" here: a set that is not recognised, ASCII and ISO-8859-1
    // among them, gives UTF-8. Near misses such as "Shift_JISX0213" and "EUC-KR" do so too.
    struct Case {
        const char* codeset;
        PromptEncoding encoding;
    };
    const Case cases[] = {
        {"SHIFT_JIS", PromptEncoding::shift_jis},   {"SJIS", PromptEncoding::shift_jis},
        {"CP932", PromptEncoding::shift_jis},       {"WINDOWS-31J", PromptEncoding::shift_jis},
        {"EUC-JP", PromptEncoding::euc_jp},         {"eucJP", PromptEncoding::euc_jp},
        {"UTF-8", PromptEncoding::utf8},            {"utf8", PromptEncoding::utf8},
        {"ANSI_X3.4-1968", PromptEncoding::utf8},   {"ISO-8859-1", PromptEncoding::utf8},
        {"", PromptEncoding::utf8},
        // Names in other letter cases and spellings, as C libraries and iconv give them:
        // compared upper-cased, without '-', '_' and blanks.
        {"MS_Kanji", PromptEncoding::shift_jis},    {"ms_kanji", PromptEncoding::shift_jis},
        {"Shift_JIS", PromptEncoding::shift_jis},   {"shift-jis", PromptEncoding::shift_jis},
        {"sjis", PromptEncoding::shift_jis},        {"cp932", PromptEncoding::shift_jis},
        {"Windows-31J", PromptEncoding::shift_jis}, {"IBM-943", PromptEncoding::shift_jis},
        {"ibm943", PromptEncoding::shift_jis},      {"euc-jp", PromptEncoding::euc_jp},
        {"eucJP-ms", PromptEncoding::euc_jp},       {"EUC_JP_MS", PromptEncoding::euc_jp},
        {"cp51932", PromptEncoding::euc_jp},        {"Shift_JISX0213", PromptEncoding::utf8},
        {"EUC-KR", PromptEncoding::utf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeset);
        EXPECT_EQ(c.encoding, suncoord::program::encoding_for_codeset(c.codeset));
    }
    EXPECT_EQ(PromptEncoding::utf8, suncoord::program::encoding_for_codeset(nullptr));
}

namespace {

// Counts the calls of euc_jp_locale, which has no parameter through which a counter could be
// passed.
int locale_calls = 0;

// Returns the one encoding that no case without --encoding expects from its device alone, so
// EUC-JP in such a case can only have come from this call.
suncoord::program::PromptEncoding euc_jp_locale() {
    ++locale_calls;
    return PromptEncoding::euc_jp;
}

}  // namespace

// How the prompts are written for each device: the original bytes into a
// file or a pipe and on a Windows console of code page 932, UTF-16 on any
// other console, the locale's character set at another terminal, and the
// bytes of --encoding wherever it is given. On a console they bypass the C
// stream.
TEST(Prompts, StyleForEachDevice) {
    struct Case {
        const char* what;
        // When false, encoding_given must be ignored: the plain terminal row passes Shift-JIS and
        // still expects EUC-JP from the locale.
        bool given;
        PromptEncoding encoding_given;
        suncoord::program::PromptDevice device;
        PromptEncoding encoding;
        bool console;
        // True only on a console whose code page is not 932 and without --encoding. With
        // --encoding=euc-jp on console 1252 the prompts still go to the console, but as EUC-JP
        // bytes.
        bool utf16;
        // The locale is asked only at a terminal that is no console and without --encoding; the
        // zeros check that it is left alone elsewhere.
        int locale_calls;
    };
    const PromptEncoding sjis = PromptEncoding::shift_jis;
    const PromptEncoding utf8 = PromptEncoding::utf8;
    const PromptEncoding euc = PromptEncoding::euc_jp;
    // In order: whether the device is a terminal, whether it is a Windows console, and the
    // console's code page, 0 where there is none.
    const suncoord::program::PromptDevice file{false, false, 0};
    const suncoord::program::PromptDevice terminal{true, false, 0};
    const Case cases[] = {
        {"file or pipe", false, sjis, file, sjis, false, false, 0},
        {"file or pipe, --encoding=utf-8", true, utf8, file, utf8, false, false, 0},
        {"terminal", false, sjis, terminal, euc, false, false, 1},
        {"terminal, --encoding=shift_jis", true, sjis, terminal, sjis, false, false, 0},
        {"console, code page 932", false, sjis, {true, true, 932}, sjis, true, false, 0},
        {"console, code page 437", false, sjis, {true, true, 437}, utf8, true, true, 0},
        {"console, code page 65001", false, sjis, {true, true, 65001}, utf8, true, true, 0},
        {"console, code page 1252", false, sjis, {true, true, 1252}, utf8, true, true, 0},
        {"console 1252, --encoding=euc-jp", true, euc, {true, true, 1252}, euc, true, false, 0},
        {"console 932, --encoding=utf-8", true, utf8, {true, true, 932}, utf8, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        locale_calls = 0;
        const suncoord::program::PromptStyle style =
            suncoord::program::choose_prompt_style(c.given, c.encoding_given, c.device, euc_jp_locale);
        EXPECT_EQ(c.encoding, style.encoding);
        EXPECT_EQ(c.console, style.console);
        EXPECT_EQ(c.utf16, style.utf16);
        EXPECT_EQ(c.locale_calls, locale_calls);
    }
}

// The UTF-16 that a Windows console is given for each question, against the
// text written here as wide literals.
TEST(Prompts, ConsoleTextIsTheUtf16OfEachQuestion) {
#if !defined(_WIN32)
    GTEST_SKIP() << "the UTF-16 of a Windows console (MultiByteToWideChar) is Windows's";
#else
    const suncoord::program::PromptSet utf8 = suncoord::program::prompts_in(PromptEncoding::utf8);
    const std::pair<const char*, const wchar_t*> questions[] = {
        {utf8.start_year, L"計算開始年-----> "},
        {utf8.start_month, L"月-----> "},
        {utf8.start_day, L"日（dd.dddd････）-----> "},
        {utf8.line_count, L"計算回数-----> "},
        {utf8.step, L"計算間隔（日の小数で）-----> "},
    };
    for (const auto& [prompt, expected] : questions) {
        SCOPED_TRACE(prompt);
        wchar_t text[64];
        // The room is counted in wchar_t units, not bytes, and so is the result, which leaves out
        // any terminator.
        const std::size_t units = suncoord::program::console_text(prompt, text, 64);
        // This has to stop the test at 0: units - 1 below is unsigned and would wrap to a huge
        // room, far beyond the 64 units of text.
        ASSERT_GT(units, 0u);
        EXPECT_EQ(std::wstring(expected), std::wstring(text, units));
        // Too little room converts nothing.
        EXPECT_EQ(0u, suncoord::program::console_text(prompt, text, units - 1));
    }
#endif
}
