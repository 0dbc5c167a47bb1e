// SPDX-License-Identifier: MIT
// How the dialogue writes its questions: the character set, and the way to the device.
#ifndef SUNCOORD_PROGRAM_DIALOGUE_PROMPT_STYLE_HPP
#define SUNCOORD_PROGRAM_DIALOGUE_PROMPT_STYLE_HPP

#include "program/dialogue/prompts.hpp"
#include "program/platform/terminal.hpp"

namespace suncoord::program {

// The character set of the user's locale as a prompt encoding (encoding_for_codeset of
// locale_codeset()).
PromptEncoding locale_prompt_encoding();

// How the prompts are written.
struct PromptStyle {
    PromptEncoding encoding;  // the prompts of this character set
    bool console;             // straight to the Windows console, not through the
                              // C stream (which is flushed first), so that no C
                              // runtime converts them on the way
    bool utf16;               // console: the UTF-8 prompts as UTF-16
                              // (write_console_utf16), else their bytes
                              // (write_console_bytes)
};

// The code page of a Windows console that shows the original bytes.
inline constexpr unsigned SHIFT_JIS_CODE_PAGE = 932;

// The choice of the prompts. --encoding given: the bytes of that character
// set, whatever the device. A Windows console: the original bytes when its
// code page is 932, which shows them as they are, else the text as UTF-16,
// which a console shows whatever its code page. Another terminal: the
// locale's character set (locale() is called only then). A file or a pipe:
// the original Shift-JIS bytes.
PromptStyle choose_prompt_style(bool encoding_given, PromptEncoding given,
                                const PromptDevice& device, PromptEncoding (*locale)());

}  // namespace suncoord::program

#endif
