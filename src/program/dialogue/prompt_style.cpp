// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include "program/dialogue/prompt_style.hpp"

namespace suncoord::program {

PromptEncoding locale_prompt_encoding() { return encoding_for_codeset(locale_codeset().c_str()); }

PromptStyle choose_prompt_style(bool encoding_given, PromptEncoding given,
                                const PromptDevice& device, PromptEncoding (*locale)()) {
    // An explicit encoding settles the bytes but not the route: on a console they still bypass the
    // C stream, unconverted to UTF-16.
    if (encoding_given) {
        return PromptStyle{given, device.console, false};
    }
    // Tested before `terminal`, so a console never consults the locale, even if both flags are
    // set.
    if (device.console) {
        if (device.code_page == SHIFT_JIS_CODE_PAGE) {
            return PromptStyle{PromptEncoding::shift_jis, true, false};
        }
        // UTF-8 is paired with the UTF-16 flag because that route converts from UTF-8 prompts.
        return PromptStyle{PromptEncoding::utf8, true, true};
    }
    if (device.terminal) {
        return PromptStyle{locale(), false, false};
    }
    return PromptStyle{PromptEncoding::shift_jis, false, false};
}

}  // namespace suncoord::program

#include "suncoord/unfused_end.hpp"
