#pragma once
// The limits of a help body text: 39 characters a line and 29 lines, a double-byte character
// or a picture code ("#P12.") counting one. The byte cap is set so high that only those two
// limits ever refuse a text.

#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "editor/framework/text_edit_rules.h"

#include <string>

constexpr int kHelpTextLineChars = 39;
constexpr int kHelpTextLines = 29;

// The edit's creation record, bound to `text`.
EDITSTR_PARAM HelpTextParam(WORD id, std::string* text);
// What the edit applies to every change, as the control derives it from HelpTextParam.
TextEditLimits HelpTextLimits();
